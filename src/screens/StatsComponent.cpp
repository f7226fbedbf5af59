/*
 * Fills the rows of a stats list, each with an icon, a name and a coloured figure. BuildRows
 * creates a row per attribute, sets which stat it stands for and then calls Build, which reads
 * that choice for the icon and name. The figure stays at "0" until InitUI is called, and it is a
 * snapshot: InitUI has to be called again after stats change. Compute does the arithmetic and
 * takes its inputs from the stats controller and the player.
 */
#include "screens/StatsComponent.h"

#include <fmt/format.h>

#include <string>

#include "data/EnumInfo.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "screens/SkillSlot.h"
#include "services/Helper.h"
#include "stats/StatsController.h"

namespace {

constexpr float ICON_SIDE = 40.0f;
// The name and the value share the row without overlapping, so larger text shrinks instead of running
// into its neighbour.
constexpr float NAME_WIDTH = 158.0f;
// In a row 330 wide the name spans 64 to 222 and the value 224 to 312, which leaves 2 units
// between them. Widening either one makes them overlap.
constexpr float COUNT_WIDTH = 88.0f;

// Drops the fraction towards zero, so 2.9 becomes 2 and -0.9 becomes 0. Compute compares the
// truncated numbers, which keeps the colour in step with the digits on the row.
int32_t Trunc(float value) {
    return static_cast<int32_t>(value);
}

}  // namespace

void StatsComponent::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    ScreenStyle::SetSprite(*self.AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT), ScreenStyle::PANEL_SPRITE);
    UiImage* icon = ScreenStyle::Icon(canvas, &self, "icon", "", UiPlace{{0.0f, 0.5f}, {34.0f, 0.0f}, {ICON_SIDE, ICON_SIDE}});
    ItemSlot::FitIcon(*icon, SkillSlot::IconSprite(statsType), ICON_SIDE);
    const SkillController* skills = SkillController::Instance();
    // Without skill data the enumerator's own name is used as the translation key.
    const std::string name =
        Helper::GetTranslation(skills != nullptr && skills->dataSkill != nullptr
                                   ? std::string(skills->dataSkill->GetSkillName(statsType))
                                   : std::string(EnumName(statsType)));
    txtName = ScreenStyle::Label(canvas, &self, "txtName", name, UiPlace{{0.0f, 0.5f}, {64.0f, 0.0f}, {NAME_WIDTH, 40.0f}, {0.0f, 0.5f}},
                                 ScreenStyle::BODY_SIZE - 2.0f, TextAlign::Left, ScreenStyle::TEXT_DIM);
    txtCount = ScreenStyle::Label(canvas, &self, "txtCount", "0", UiPlace{{1.0f, 0.5f}, {-18.0f, 0.0f}, {COUNT_WIDTH, 44.0f}, {1.0f, 0.5f}},
                                  ScreenStyle::BODY_SIZE + 2.0f, TextAlign::Right, EQUAL, true);
}

void StatsComponent::InitUI() {
    const Shown shown = Compute(static_cast<int>(statsType), percentStats);
    txtCount->SetText(shown.text);
    txtCount->SetColor(shown.color);
}

// Takes a plain int, so the value is checked before the cast; an unknown stat or a missing
// controller gives a white "0". Stats other than Hp and AttackRange are measured against a base of
// 0.
StatsComponent::Shown StatsComponent::Compute(int statsType, bool percent) {
    const StatsController* stats = StatsController::Instance();
    if (!IsEnumValue<EBaseAttribute>(statsType) || stats == nullptr) return {"0", EQUAL};
    const auto attribute = static_cast<EBaseAttribute>(statsType);
    const Player* player = Player::Instance();
    int32_t base = 0;
    int32_t shown = Trunc(stats->GetBaseAttribute(attribute));
    if (attribute == EBaseAttribute::Hp) {
        base = player != nullptr ? Trunc(player->baseMaxHp) : 0;
    } else if (attribute == EBaseAttribute::AttackRange) {
        base = player != nullptr ? Trunc(player->baseRange * player->rangeRatio) : 0;
        // Base and bonus are truncated separately: a base of 4.5 and a bonus of 2.7 show as 4 + 2
        // = 6, not 7. A bonus of 0.9 adds nothing and the row stays white.
        shown = base + Trunc(stats->AttackRange.Value());
    }
    if (shown == base) return {std::to_string(shown), EQUAL};
    const Color color = shown > base ? HIGHER : LOWER;
    if (!percent) return {std::to_string(shown), color};
    // The plus is added by hand while a minus comes with the number, giving "+12%" or "-5%". A
    // stat equal to its base has already returned above, without a percent sign.
    return {fmt::format("{}{}%", shown > base ? "+" : "", shown), color};
}

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// stat.
bool StatsComponent::IsPercent(EBaseAttribute attribute) {
    switch (attribute) {
        case EBaseAttribute::LifeLeech:
        case EBaseAttribute::Damage:
        case EBaseAttribute::AttackSpeed:
        case EBaseAttribute::CritChance:
        case EBaseAttribute::MoveSpeed:
        case EBaseAttribute::Evasion:
            return true;
        case EBaseAttribute::Hp:
        case EBaseAttribute::HpRegen:
        case EBaseAttribute::Armor:
        case EBaseAttribute::AttackRange:
            return false;
    }
    return false;
}

std::vector<StatsComponent*> StatsComponent::BuildRows(UiCanvas& canvas, GameObject* parent) {
    std::vector<StatsComponent*> rows;
    for (EBaseAttribute attribute : EnumValues<EBaseAttribute>()) {
        GameObject* row = canvas.CreateChild("Stat" + std::string(EnumName(attribute)), parent);
        row->GetComponent<RectTransform>()->SetSize(ROW_SIZE);
        auto* component = row->AddComponent<StatsComponent>();
        // These two fields must be set before they are read: statsType by Build, percentStats by
        // InitUI.
        component->statsType = attribute;
        component->percentStats = IsPercent(attribute);
        component->Build(canvas);
        rows.push_back(component);
    }
    return rows;
}
