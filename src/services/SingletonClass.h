#pragma once

// A plain object created once, by default construction, the first time it is used.
template <class T>
class SingletonClass {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    SingletonClass() = default;
};
