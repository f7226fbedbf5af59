/*
 * Runs a chest from the closed lid to the list of skills it gave. InitUI resets the widgets and
 * shows the chest, which UpgareChest may raise by one type before OnOpenClick opens it. The
 * chest's OnOpenChest event then leads to OnChestOpened, which first draws and grants the skills
 * and then starts the Reveal routine that displays them. currentChestType has to be set before
 * InitUI runs, because the chest and both captions are derived from it. CloseButton stays hidden
 * until the reveal, and CanBack follows its state.
 */
#include "screens/UIPopupOpenChest.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/EnumInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "screens/SkillSlot.h"
#include "screens/UIChest.h"
#include "services/Helper.h"
#include "services/SpriteManager.h"

namespace {

// Number of chips built, which must not be lower than the largest SkillCount. ShowSkills walks the
// chips, so a sixth skill would be granted but never displayed.
constexpr int32_t MAX_SKILLS = 5;
constexpr Vector2 PANEL_SIZE{640.0f, 980.0f};
// Offsets from the panel's centre, growing downwards. The skill list is 5 * (52 + 6) = 290 high
// and so spans 15 to 305 around 160, clear of the buttons, which start at 345.
constexpr float CHEST_Y = -200.0f;
constexpr float SKILLS_Y = 160.0f;
constexpr float BUTTONS_Y = 395.0f;

// One skill has its own translation key without a number; larger counts are inserted into the
// other text.
std::string CountText(TypeChest type) {
    const int32_t count = UIPopupOpenChest::SkillCount(type);
    return count == 1 ? Helper::GetTranslation("chest_get_one") : Helper::FormatTranslation("chest_get_many", std::to_string(count));
}

UiButton* ChestButton(UiCanvas& canvas, GameObject* parent, const char* name, float x, const Color& color) {
    return ScreenStyle::Button(canvas, parent, name, "", UiPlace{{0.5f, 0.5f}, {x, BUTTONS_Y}, {280.0f, 100.0f}}, color,
                               ScreenStyle::BODY_SIZE + 4.0f);
}

}  // namespace

int32_t UIPopupOpenChest::SkillCount(TypeChest type) {
    switch (type) {
        case TypeChest::Wooden:
            return 1;
        case TypeChest::Silver:
            return 3;
        case TypeChest::Golden:
            return 5;
    }
    // Reached only by a value outside the three chest types, which then counts like a wooden
    // chest.
    return 1;
}

void UIPopupOpenChest::BuildUI() {
    IsGameplayUI = true;
    IsControllTimeScale = true;
    UiCanvas& ui = canvas();
    GameObject& self = gameObject();
    ScreenStyle::Backdrop(ui, &self);
    GameObject* panel = &ScreenStyle::Panel(ui, &self, "panel", UiPlace{{0.5f, 0.5f}, {}, PANEL_SIZE}, ScreenStyle::PANEL)->gameObject();
    ScreenStyle::Label(ui, panel, "txtTitle", Helper::GetTranslation("chest_title"), UiPlace{{0.5f, 0.0f}, {0.0f, 36.0f}, {560.0f, 64.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    GameObject* chest = ScreenStyle::Child(ui, panel, "Chest", UiPlace{{0.5f, 0.5f}, {0.0f, CHEST_Y}, {300.0f, 260.0f}});
    currentChest = chest->AddComponent<UIChest>();
    currentChest->Build(ui);
    skillPanel = ScreenStyle::Child(ui, panel, "SkillPanel", UiPlace{{0.5f, 0.5f}, {0.0f, SKILLS_Y}, {520.0f, MAX_SKILLS * (CHIP_HEIGHT + 6.0f)}});
    // The chips are created once and reused by every opening. Their children must keep the order
    // icon, text, rarity mark, since ShowSkills fetches them by the indices 0, 1 and 2.
    for (int32_t i = 0; i < MAX_SKILLS; ++i) {
        GameObject* chip = &ScreenStyle::Panel(ui, skillPanel, "Skill" + std::to_string(i),
                                               UiPlace{{0.5f, 0.0f}, {0.0f, i * (CHIP_HEIGHT + 6.0f)}, {520.0f, CHIP_HEIGHT}, {0.5f, 0.0f}},
                                               ScreenStyle::PANEL_LIGHT)
                                ->gameObject();
        ScreenStyle::Icon(ui, chip, "icon", "", UiPlace{{0.0f, 0.5f}, {40.0f, 0.0f}, {40.0f, 40.0f}});
        ScreenStyle::Label(ui, chip, "txtSkill", "", UiPlace{{0.0f, 0.5f}, {76.0f, 0.0f}, {420.0f, 44.0f}, {0.0f, 0.5f}},
                           ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
        ScreenStyle::RarityMark(ui, chip, UiPlace{{1.0f, 0.5f}, {-30.0f, 0.0f}, {32.0f, 32.0f}});
        chips_.push_back(chip);
    }
    btnUpgrade = ChestButton(ui, panel, "btnUpgrade", -150.0f, ScreenStyle::ADVERT);
    btnOpen = ChestButton(ui, panel, "btnOpen", 150.0f, ScreenStyle::ACCENT);
    textCountUpgrade = ScreenStyle::ButtonLabel(*btnUpgrade);
    textCountOpen = ScreenStyle::ButtonLabel(*btnOpen);
    btnUpgrade->onClick().Connect([this] { UpgareChest(); });
    btnOpen->onClick().Connect([this] { OnOpenClick(); });
    AddCloseButton();
    // Shares the row of the two chest buttons and overlaps both. That works because they are
    // hidden when the chest is opened and this one appears only in Reveal.
    ScreenStyle::Place(CloseButton->gameObject(), UiPlace{{0.5f, 0.5f}, {0.0f, BUTTONS_Y}, {320.0f, 100.0f}});
    CloseButton->SetFocusDefault(true);
    ScreenStyle::SetSprite(*CloseButton->gameObject().AddComponent<UiImage>(ScreenStyle::POSITIVE), ScreenStyle::PANEL_SPRITE);
    ScreenStyle::Label(ui, &CloseButton->gameObject(), "label", Helper::GetTranslation("chest_collect"), UiPlace::Fill(10.0f), ScreenStyle::HEADING_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT, true);
}

// Undoes what an earlier opening left behind: the hook, the revealed skills and the visibility of
// the buttons and the list. The upgrade button must be active again before ShowChest, which hides
// it for a golden chest and otherwise writes its caption only while it is active.
void UIPopupOpenChest::InitUI() {
    openHook_.Dispose();
    revealed_.clear();
    btnUpgrade->gameObject().SetActive(true);
    btnOpen->gameObject().SetActive(true);
    CloseButton->gameObject().SetActive(false);
    skillPanel->SetActive(false);
    textCountOpen->SetText("");
    textCountUpgrade->SetText("");
    ShowChest();
}

// Serves both the first display and the one after an upgrade. A golden chest has no higher type,
// so it returns before the cast below could step past the enum.
void UIPopupOpenChest::ShowChest() {
    currentChest->Init(currentChestType);
    textCountOpen->SetText(CountText(currentChestType));
    if (currentChestType == TypeChest::Golden) {
        btnUpgrade->gameObject().SetActive(false);
        return;
    }
    // The upgrade caption previews the next type: a wooden chest shows the count 1 on the open
    // button and 3 here. After an upgrade the button is already hidden, and its caption stays
    // empty.
    if (btnUpgrade->gameObject().activeSelf())
        textCountUpgrade->SetText(CountText(static_cast<TypeChest>(static_cast<int32_t>(currentChestType) + 1)));
}

// Raises the type by one step, for example from Silver to Golden, which relies on the enum values
// being consecutive and ascending. The button is hidden first and only InitUI shows it again, so
// the player gets one upgrade per opening.
void UIPopupOpenChest::UpgareChest() {
    if (currentChest->IsOpen() || currentChestType == TypeChest::Golden) return;
    btnUpgrade->gameObject().SetActive(false);
    textCountUpgrade->SetText("");
    currentChestType = static_cast<TypeChest>(static_cast<int32_t>(currentChestType) + 1);
    ShowChest();
}

void UIPopupOpenChest::OnOpenClick() {
    if (currentChest->IsOpen()) return;
    btnOpen->gameObject().SetActive(false);
    btnUpgrade->gameObject().SetActive(false);
    // Blocks the screen until Reveal lifts it, so nothing can be pressed while the lid opens.
    blockPanel->SetActive(true);
    // Connected before Open, so the event can't be missed even if it fires during that call.
    openHook_ = currentChest->OnOpenChest.ConnectDisposable([this] { OnChestOpened(); });
    currentChest->Open();
}

void UIPopupOpenChest::OnChestOpened() {
    DrawSkills();
    StartRoutine(Reveal());
}

// The skills are the player's from the moment the lid comes off, however the popup is closed later.
void UIPopupOpenChest::DrawSkills() {
    SkillController* skills = SkillController::Instance();
    // Without the controller or its tables no skill is granted. Reveal still runs afterwards,
    // hides every chip and shows CloseButton, so the popup can be left.
    if (skills == nullptr || skills->dataRate == nullptr || skills->dataSkill == nullptr) return;
    Helper::WeightMap<EItemRarity> weights;
    // The rarity weights depend on the player's level, and levels below 1 use the entry of level
    // 1.
    for (const auto& [rarity, weight] : skills->dataRate->GetLevelSkillRate(std::max(1, skills->CurrentLevel())).dicRate)
        weights.emplace_back(rarity, weight);
    auto attributes = EnumValues<EBaseAttribute>();
    size_t left = attributes.size();
    Random& random = engine().random();
    // Draws without repeating an attribute, while the rarity is drawn afresh each time and may
    // recur. The loop also ends when the attributes run out, so a chest can give fewer than
    // SkillCount.
    for (int32_t i = 0; i < SkillCount(currentChestType) && left > 0; ++i) {
        const EItemRarity rarity = Helper::From(weights);
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(left)));
        const EBaseAttribute attribute = attributes[pick];
        // Overwrites the picked slot with the last unused attribute and shrinks the range. With 10
        // left and slot 2 picked, slot 9 is copied to slot 2 and the next draw covers slots 0 to
        // 8.
        attributes[pick] = attributes[--left];
        const LevelUpSkill skill(attribute, rarity, skills->dataSkill->GetSkillValue(attribute, rarity));
        skills->AddSkill(skill, true);
        revealed_.push_back(skill);
    }
}

Routine UIPopupOpenChest::Reveal() {
    co_await WaitReal(REVEAL_DELAY);
    openHook_.Dispose();
    ShowSkills();
    skillPanel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    engine().scheduler().TweenScale(skillPanel->transform(), 1.0f, scaleDuration).SetEase(Ease::OutBack).SetUpdate(true);
    blockPanel->SetActive(false);
    CloseButton->gameObject().SetActive(true);
}

void UIPopupOpenChest::ShowSkills() {
    skillPanel->SetActive(true);
    for (size_t i = 0; i < chips_.size(); ++i) {
        GameObject& chip = *chips_[i];
        chip.SetActive(i < revealed_.size());
        // Chips beyond the drawn skills stay hidden and keep their old content, which the next use
        // overwrites.
        if (i >= revealed_.size()) continue;
        const LevelUpSkill& skill = revealed_[i];
        chip.GetComponent<UiImage>()->SetColor(ScreenStyle::Darker(ScreenStyle::RarityColor(skill.rarity), 0.7f));
        ItemSlot::FitIcon(*chip.transform().GetChild(0)->gameObject().GetComponent<UiImage>(),
                          SkillSlot::IconSprite(skill.attributeType), 40.0f);
        chip.transform().GetChild(1)->gameObject().GetComponent<UiText>()->SetText(SkillSlot::ValueText(skill));
        ScreenStyle::ShowRarityMark(*chip.transform().GetChild(2)->gameObject().GetComponent<UiImage>(), &skill.rarity);
    }
}

// Going back is possible only once the skills are revealed, so an unopened chest can't be
// dismissed that way. The null test covers calls made before BuildUI has created the button.
bool UIPopupOpenChest::CanBack() const {
    return CloseButton != nullptr && CloseButton->gameObject().activeSelf() && !isClosing;
}

// Releases the hook in case the popup closes before Reveal got to it, then spawns an effect at the
// player's position. The effect is skipped when the sprites, the player or the template are
// missing.
void UIPopupOpenChest::AfterHideAction() {
    openHook_.Dispose();
    currentChest->gameObject().SetActive(false);
    const SpriteManager* sprites = SpriteManager::Instance();
    const Player* player = Player::Instance();
    if (sprites == nullptr || sprites->dataSprite == nullptr || player == nullptr) return;
    if (const Template* effect = scene().FindTemplate(sprites->dataSprite->fxReviceSkill)) {
        Helper::SpawnEffect(*effect, player->transform().position(), nullptr, 1.0f);
    }
}
