#pragma once

#include <cstdint>
#include <vector>

#include "data/LevelUpSkill.h"
#include "platform/Disposable.h"
#include "platform/Routine.h"
#include "screens/TypeChest.h"
#include "screens/UIBase.h"

class GameObject;
class UIChest;
class UiText;

// A treasure chest that opens into skills: a wooden chest gives 1, silver 3, golden 5. Before opening
// it can be raised one type; the skills it reveals are the player's at once, whatever closes the popup.
class UIPopupOpenChest : public UIBase {
public:
    static constexpr float REVEAL_DELAY = 0.3f;
    static constexpr float CHIP_HEIGHT = 52.0f;

    TypeChest currentChestType = TypeChest::Wooden;
    UIChest* currentChest = nullptr;
    UiButton* btnUpgrade = nullptr;
    UiButton* btnOpen = nullptr;
    GameObject* skillPanel = nullptr;
    UiText* textCountOpen = nullptr;
    UiText* textCountUpgrade = nullptr;
    float scaleDuration = 1.5f;

    bool CanBack() const override;
    void UpgareChest();
    void OnOpenClick();
    const std::vector<LevelUpSkill>& Revealed() const { return revealed_; }

    // How many skills a chest of this type gives.
    static int32_t SkillCount(TypeChest type);

protected:
    void BuildUI() override;
    void InitUI() override;
    void AfterHideAction() override;

private:
    void ShowChest();
    void OnChestOpened();
    Routine Reveal();
    void DrawSkills();
    void ShowSkills();

    Disposable openHook_;
    std::vector<LevelUpSkill> revealed_;
    std::vector<GameObject*> chips_;
};
