#pragma once

#include <functional>

#include "platform/Behaviour.h"

// Buttons that open scene 0, 1 or 2 by build index. The host decides what a scene index means and
// hands the loader in; without one the request is only logged.
class SceneSelector : public Behaviour {
public:
    std::function<void(int)> sceneLoader;

    void LoadScene0() { LoadScene(0); }
    void LoadScene1() { LoadScene(1); }
    void LoadScene2() { LoadScene(2); }

private:
    void LoadScene(int index) const;
};
