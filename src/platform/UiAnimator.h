#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/LoopType.h"

class CanvasGroup;

// Plays named states as tweens of the object's scale and of a canvas group's alpha (added when the
// object has none). Comes with "Open" (grow and fade in), "Normal" (at rest, at once), "Close" (shrink
// and fade out) and "Idle" (a gentle endless pulse). Playing a state cuts the running one short
// without its callback; a looping state never completes.
class UiAnimator : public Component {
public:
    struct State {
        std::string name;
        float fromScale = 1.0f;
        float toScale = 1.0f;
        float fromAlpha = 1.0f;
        float toAlpha = 1.0f;
        float duration = 0.0f;
        Ease ease = Ease::OutQuad;
        // -1 loops until another state plays.
        int loops = 1;
        LoopType loopType = LoopType::Restart;
    };

    UiAnimator();

    // Replaces the state of the same name, or adds it.
    void SetState(State state);
    const State* FindState(std::string_view name) const;

    // False for an unknown state. A zero-length state applies and completes at once.
    bool Play(std::string_view name, std::function<void()> onComplete = {});
    const std::string& currentState() const { return current_; }
    bool playing() const { return playing_; }

    void OnDisable() override;

private:
    CanvasGroup& Group();
    void Stop();
    void Finish(const std::function<void()>& onComplete);

    std::vector<State> states_;
    std::string current_;
    bool playing_ = false;
};
