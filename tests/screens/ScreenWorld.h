#pragma once

#include <string>

#include "game/TimerSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyEvent.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"
#include "support/TestWorld.h"

// A screen with a close button, an action button and a listener on "TEST_EVENT", counting each hook.
class TestScreen : public UIBase {
public:
    int inits = 0;
    int afterShows = 0;
    int afterHides = 0;
    int actions = 0;
    int events = 0;

protected:
    void BuildUI() override {
        AddCloseButton();
        auto* action = canvas().CreateChild("btnAction", &gameObject())->AddComponent<UiButton>();
        action->onClick().Connect([this] { ++actions; });
        hackObj = canvas().CreateChild("hackPanel", &gameObject());
        hackObj->AddComponent<UiImage>();
    }
    void InitUI() override {
        ++inits;
        Listen("TEST_EVENT", [this](const EventPayload&) { ++events; });
    }
    void ActionAfterShow() override { ++afterShows; }
    void AfterHideAction() override { ++afterHides; }
};

// The game scene as the application builds it, screens included; test screens are added on demand.
class ScreenWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = TestWorld::FRAME;

    TestScreen* Screen(const std::string& name, bool gameplay = true, bool controlsTime = false) {
        auto* screen = canvas->CreateChild(name)->AddComponent<TestScreen>();
        screen->IsGameplayUI = gameplay;
        screen->IsControllTimeScale = controlsTime;
        return screen;
    }
    // Launched, the loading screen gone and the consent popup answered, so pointers reach the screens
    // as they do for a person.
    void LaunchPastOverlays() {
        world.Launch();
        PassLaunchOverlays();
    }
    void PassLaunchOverlays() {
        Seconds(TimerSystem::LOADING_SECONDS);
        canvas->Press("GdprPopup/btnAccept");
        Seconds(UIBase::HIDE_SECONDS);
    }
    // Frames covering at least this many seconds of real time.
    void Seconds(float seconds) { world.Step(static_cast<int>(seconds / FRAME) + 2); }
    void OpenFully(UIBase& screen) {
        screen.Show();
        Seconds(UIBase::SHOW_SECONDS);
    }
    void CloseFully(UIBase& screen) {
        screen.Hide();
        Seconds(UIBase::HIDE_SECONDS);
    }
    // The back key held for exactly one frame.
    void Back() {
        world.engine().input().InjectKey(KeyPhase::Down, UIManager::BACK_KEY);
        world.Step();
        world.engine().input().InjectKey(KeyPhase::Up, UIManager::BACK_KEY);
        world.Step();
    }

    TestWorld world;
    UiCanvas* canvas = world.parts.canvas;
    UIManager* manager = world.parts.ui;
};
