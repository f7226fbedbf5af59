/*
 * Builds a skill card and plays its draw: random previews flick past, then the card settles on the
 * offer it was given and can be chosen. Build comes first, since the other methods use its widgets
 * without checking them. InitUI stores the offer in cachedSkill and starts the roll, whose ticks
 * go to ShowRandomPreview and whose end goes to FinishRoll. Previews and the final offer are both
 * drawn by Display, which leaves cachedSkill alone, so the previews cannot alter what is offered.
 * A press on the settled card goes through OnSelect to the listeners of onSelected.
 */
#include "screens/SkillSlot.h"

#include "data/EnumInfo.h"
#include "data/TextKey.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/SkillController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "screens/UIBase.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "services/SpriteManager.h"

namespace {

constexpr float FRAME = 6.0f;
constexpr float BADGE_SIDE = 88.0f;
constexpr float ICON_SIDE = 60.0f;
constexpr float BUTTON_HEIGHT = 80.0f;
constexpr float BUTTON_MARGIN = 12.0f;
// The description takes what the badge, the title and the value leave above the button: room for four
// lines, so that large text can grow it instead of shrinking it back.
constexpr float DESC_TOP = 206.0f;
// With a card 396 high this gives 396 - 12 - 80 - 6 - 206 = 92, where the 6 is the gap between
// description and button.
constexpr float DESC_HEIGHT = SkillSlot::SIZE.y - BUTTON_MARGIN - BUTTON_HEIGHT - 6.0f - DESC_TOP;
constexpr float MARK_SIDE = 30.0f;

// Null when the controller is missing and also when it has no skill data yet, so callers need a
// single check before they read names, values or descriptions.
const DataSkill* Skills() {
    const SkillController* skills = SkillController::Instance();
    return skills != nullptr ? skills->dataSkill : nullptr;
}

// An attribute without a config entry gives an empty description rather than an error.
std::string SkillDesc(EBaseAttribute attribute) {
    const DataSkill* skills = Skills();
    if (skills == nullptr) return {};
    const auto config = skills->dicSkillConfig.find(attribute);
    return config != skills->dicSkillConfig.end() ? Helper::GetTranslation(config->second.skillDesc)
                                                  : std::string();
}

}  // namespace

// Top-anchored parts are stacked by fixed offsets: badge from 50 to 138, title from 142, value
// from 172, description from 206. Moving one means moving those below it, and DESC_TOP with them.
// The button hangs from the bottom edge instead.
void SkillSlot::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    background = self.AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT);
    ScreenStyle::SetSprite(*background, ScreenStyle::PANEL_SPRITE);
    idle = self.AddComponent<UiAnimator>();
    // The inner panel is inset by FRAME, so a 6-unit border of the background stays visible around
    // it; Display tints that background with the rarity colour.
    ScreenStyle::Panel(canvas, &self, "inner", UiPlace::Fill(FRAME), ScreenStyle::PANEL_DARK);
    txtRarity = ScreenStyle::Label(canvas, &self, "txtRarity", "",
                                   UiPlace{{0.5f, 0.0f}, {0.0f, 14.0f}, {SIZE.x - 24.0f, 30.0f}, {0.5f, 0.0f}},
                                   ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    rarityMark = ScreenStyle::RarityMark(canvas, &self,
                                         UiPlace{{0.0f, 0.0f}, {14.0f, 14.0f}, {MARK_SIDE, MARK_SIDE}, {0.0f, 0.0f}});
    UiImage* badge = ScreenStyle::Icon(canvas, &self, "badge", std::string(ScreenStyle::CIRCLE_SPRITE),
                                       UiPlace{{0.5f, 0.0f}, {0.0f, 50.0f}, {BADGE_SIDE, BADGE_SIDE}, {0.5f, 0.0f}},
                                       ScreenStyle::PANEL);
    icon = ScreenStyle::Icon(canvas, &badge->gameObject(), "icon", "",
                             UiPlace{{0.5f, 0.5f}, {}, {ICON_SIDE, ICON_SIDE}});
    txtTile = ScreenStyle::Label(canvas, &self, "txtTile", "",
                                 UiPlace{{0.5f, 0.0f}, {0.0f, 142.0f}, {SIZE.x - 24.0f, 30.0f}, {0.5f, 0.0f}},
                                 ScreenStyle::BODY_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    txtCount = ScreenStyle::Label(canvas, &self, "txtCount", "",
                                  UiPlace{{0.5f, 0.0f}, {0.0f, 172.0f}, {SIZE.x - 24.0f, 30.0f}, {0.5f, 0.0f}},
                                  ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::POSITIVE, true);
    txtDesc = ScreenStyle::Label(canvas, &self, "txtDesc", "",
                                 UiPlace{{0.5f, 0.0f}, {0.0f, DESC_TOP}, {SIZE.x - 20.0f, DESC_HEIGHT}, {0.5f, 0.0f}},
                                 ScreenStyle::SMALL_SIZE - 2.0f, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    btnSelect = ScreenStyle::Button(canvas, &self, "btnSelect", Helper::GetTranslation("shop_skill_choose"),
                                    UiPlace{{0.5f, 1.0f}, {0.0f, -BUTTON_MARGIN}, {SIZE.x - 28.0f, BUTTON_HEIGHT}, {0.5f, 1.0f}},
                                    ScreenStyle::ACCENT);
    // Of the cards shown together the first in order takes the focus.
    btnSelect->SetFocusDefault(true);
    btnSelect->onClick().Connect([this] { OnSelect(); });
}

void SkillSlot::OnDisable() {
    StopRoll();
}

// Stops an earlier roll before starting over, so two rolls cannot drive the same card. The button
// is shown again because it may have been hidden since the last offer, and it stays locked until
// FinishRoll. At the default 2 seconds and 0.2 second interval there is time for about ten
// previews.
void SkillSlot::InitUI(const LevelUpSkill& skill) {
    StopRoll();
    btnSelect->gameObject().SetActive(true);
    SetSelectable(false);
    idle->Play(UIBase::normalAnim);
    cachedSkill = skill;
    roll_.Start(engine().scheduler(), intervalRoll, timeRoll, [this] { ShowRandomPreview(); },
                [this] { FinishRoll(); });
}

// Picks rarity and attribute independently and looks up the value belonging to that pair, so a
// preview reads like a real offer. The array sizes are passed as upper bounds, which relies on the
// integer Range excluding its upper bound. Without skill data the card keeps its present face.
void SkillSlot::ShowRandomPreview() {
    const DataSkill* skills = Skills();
    if (skills == nullptr) return;
    Random& random = engine().random();
    constexpr auto rarities = EnumValues<EItemRarity>();
    constexpr auto attributes = EnumValues<EBaseAttribute>();
    const EItemRarity rarity = rarities[static_cast<size_t>(random.Range(0, static_cast<int>(rarities.size())))];
    const EBaseAttribute attribute =
        attributes[static_cast<size_t>(random.Range(0, static_cast<int>(attributes.size())))];
    Display(LevelUpSkill(attribute, rarity, skills->GetSkillValue(attribute, rarity)));
}

// The roll is stopped before the button is unlocked because OnSelect refuses a press while roll_
// still counts as rolling. Display then replaces the last preview with the real offer.
void SkillSlot::FinishRoll() {
    StopRoll();
    idle->Play("Idle");
    SetSelectable(true);
    Display(cachedSkill);
    SoundManager::Play(&SoundManager::revicedItemSfx);
}

void SkillSlot::StopRoll() {
    roll_.Stop();
}

// Tints the button's own image along with the lock, so the button object must carry a UiImage.
void SkillSlot::SetSelectable(bool selectable) {
    btnSelect->SetInteractable(selectable);
    btnSelect->gameObject().GetComponent<UiImage>()->SetColor(selectable ? ScreenStyle::ACCENT
                                                                          : ScreenStyle::DISABLED);
}

// The rolling check stands beside the disabled button, since this method is public and can be
// called without a press. Listeners receive the card itself and can read the offer from
// cachedSkill.
void SkillSlot::OnSelect() {
    if (roll_.rolling()) return;
    SoundManager::Play(&SoundManager::upgradeSfx);
    onSelected.Invoke(*this);
}

void SkillSlot::Display(const LevelUpSkill& skill) {
    const Color color = ScreenStyle::RarityColor(skill.rarity);
    background->SetColor(color);
    txtRarity->SetText(Helper::GetTranslation(TextKey::OfMember("rarity", skill.rarity)));
    txtRarity->SetColor(color);
    ScreenStyle::ShowRarityMark(*rarityMark, &skill.rarity);
    const DataSkill* skills = Skills();
    txtTile->SetText(skills != nullptr
                         ? Helper::GetTranslation(std::string(skills->GetSkillName(skill.attributeType)))
                         : std::string());
    txtCount->SetText(ValueText(skill));
    txtDesc->SetText(SkillDesc(skill.attributeType));
    // The icon is fitted anew for each skill shown, within a square of ICON_SIDE, as sprites
    // differ from one attribute to the next.
    ItemSlot::FitIcon(*icon, IconSprite(skill.attributeType), ICON_SIDE);
}

std::string SkillSlot::ValueText(const LevelUpSkill& skill) {
    const DataSkill* skills = Skills();
    const std::string title =
        skills != nullptr ? Helper::GetTranslation(std::string(skills->GetSkillName(skill.attributeType)))
                          : "";
    // The argument holds a view of title, not a copy, so title has to stay a named local that
    // lives until the formatting is done.
    const FormatArg args[] = {skill.valueIncrease, std::string_view(title)};
    return Helper::FormatTranslation("skill_value", args);
}

std::string SkillSlot::IconSprite(EBaseAttribute attribute) {
    const SpriteManager* sprites = SpriteManager::Instance();
    if (sprites != nullptr && sprites->dataSprite != nullptr) {
        const auto authored = sprites->dataSprite->skillIcon.find(attribute);
        // An authored entry with an empty name counts as no entry and falls through to the
        // built-in icons below.
        if (authored != sprites->dataSprite->skillIcon.end() && !authored->second.empty()) return authored->second;
    }
    switch (attribute) {
        case EBaseAttribute::Hp:
            return "icon_heart";
        case EBaseAttribute::HpRegen:
            return "icon_plus";
        case EBaseAttribute::LifeLeech:
            return "icon_kill";
        case EBaseAttribute::Damage:
            return "icon_sword";
        case EBaseAttribute::AttackSpeed:
            return "icon_timer";
        case EBaseAttribute::CritChance:
            return "icon_star";
        case EBaseAttribute::MoveSpeed:
            return "icon_arrow_right";
        case EBaseAttribute::Evasion:
            return "icon_vibrate";
        case EBaseAttribute::Armor:
            return "icon_shield";
        case EBaseAttribute::AttackRange:
            return "icon_stats";
    }
    // Reached for an attribute value that has no case above.
    return "icon_info";
}
