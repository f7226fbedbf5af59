#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Signal.h"

class GameObject;
class SkillSlot;
class UiButton;
class UiCanvas;
class UiText;

// After some skill choices, offers an advert for more: the chosen skill once again (double), or the two
// skills that were not chosen (take all). Declining, or the reward, reopens the end-of-day screen.
class SkillRewardPannel : public Behaviour {
public:
    static constexpr float FLY_SECONDS = 0.3f;

    GameObject* pos1 = nullptr;
    std::vector<GameObject*> lstPos;
    UiButton* btnX2 = nullptr;
    UiButton* btnTakeAll = nullptr;
    UiButton* btnNoThanks = nullptr;
    UiText* txtTitle = nullptr;
    SkillSlot* cardToDouble = nullptr;
    std::vector<SkillSlot*> lstSlot;
    // Raised when the panel is declined or its reward is done: the end-of-day screen starts over.
    Signal<> onFinished;

    // The cards' markers are centred on a screen this wide.
    void Build(UiCanvas& canvas, float screenWidth, int32_t takeAllCount);

    void InitUI(SkillSlot& card);
    void InitUI(const std::vector<SkillSlot*>& cards);
    void OnX2();
    void OnTakeAll();
    void OnNoThank();
    void Close();
    bool IsOpen() const;

private:
    void Open(const char* title);
    void Fly(SkillSlot& card, const GameObject& marker, std::function<void()> arrived);
    void Reveal(UiButton* reward, GameObject* marker);

    // Each opening has its own number, so an advert reward arriving late cannot grant twice.
    int32_t opening_ = 0;
};
