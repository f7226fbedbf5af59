#pragma once

#include <string>

#include "data/LevelUpSkill.h"
#include "platform/Behaviour.h"
#include "platform/Signal.h"
#include "platform/Vector2.h"
#include "screens/CardRoll.h"

class UiAnimator;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

// One of the three level-up skill offers. It rolls through random skills before it settles on its
// offer, and only then can it be chosen.
class SkillSlot : public Behaviour {
public:
    static constexpr Vector2 SIZE{212.0f, 396.0f};

    LevelUpSkill cachedSkill;
    float timeRoll = 2.0f;
    float intervalRoll = 0.2f;

    UiButton* btnSelect = nullptr;
    UiImage* background = nullptr;
    UiImage* icon = nullptr;
    UiImage* rarityMark = nullptr;
    UiText* txtTile = nullptr;
    UiText* txtCount = nullptr;
    UiText* txtRarity = nullptr;
    UiText* txtDesc = nullptr;
    UiAnimator* idle = nullptr;
    // Raised when the settled card is chosen, after the upgrade sound.
    Signal<SkillSlot&> onSelected;

    void Build(UiCanvas& canvas);
    void OnDisable() override;

    void InitUI(const LevelUpSkill& skill);
    void OnSelect();
    // The reward panel takes the card's button away while it shows the card.
    void SetSelectable(bool selectable);
    bool IsRolling() const { return roll_.rolling(); }

    // "+" the value in its shortest form, a space and the stat's name: "+2.5 Damage".
    static std::string ValueText(const LevelUpSkill& skill);
    // The stat's icon: the authored skill icon, or the closest interface icon.
    static std::string IconSprite(EBaseAttribute attribute);

private:
    void Display(const LevelUpSkill& skill);
    void ShowRandomPreview();
    void FinishRoll();
    void StopRoll();

    CardRoll roll_;
};
