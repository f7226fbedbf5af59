#pragma once

class NamedValues;

// Publishes the run's managers to the console by name: the values testers read and set, and the
// operations the screens call (choosing a skill, buying, continuing).
class GameValues {
public:
    static void Register(NamedValues& values);

private:
    static void RegisterRun(NamedValues& values);
    static void RegisterPlayer(NamedValues& values);
    static void RegisterProgression(NamedValues& values);
    static void RegisterCalls(NamedValues& values);
    static void RegisterSpawnCalls(NamedValues& values);
    static void RegisterScreens(NamedValues& values);
    static void RegisterScreenCalls(NamedValues& values);
    static void RegisterHomeCalls(NamedValues& values);
    static void RegisterDamage(NamedValues& values);
};
