/*
 * Lays out one button row for each entry of a fixed table and flips the display option that the
 * entry points at. The table, the built marks and the click handlers share one index, so BuildUI
 * has to fill marks_ before InitUI or Toggle uses it. A click copies the player's options, flips
 * one flag, hands the whole copy back to the player and then redraws the marks from
 * DisplaySettings.
 */
#include "screens/UIOptions.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{640.0f, 1000.0f};
constexpr Vector2 ROW_SIZE{580.0f, 112.0f};
constexpr Vector2 SWITCH_SIZE{120.0f, 60.0f};
// Within a row the label runs from 28 to 28 + 400 = 428 and the switch starts at 580 - 20 - 120 =
// 440, so only 12 units are left before they overlap.
constexpr float LABEL_WIDTH = 400.0f;
constexpr float FIRST_ROW_Y = 150.0f;
// Rows are 112 high and 128 apart, which leaves a gap of 16; the sixth sits at 150 + 5 * 128 =
// 790.
constexpr float ROW_STEP = 128.0f;

GameObject* SwitchMark(UiCanvas& canvas, GameObject* row, const char* name, const std::string& text,
                       const Color& color) {
    UiImage* pill = ScreenStyle::Panel(
        canvas, row, name,
        {.anchor = {1.0f, 0.5f}, .position = {-20.0f, 0.0f}, .size = SWITCH_SIZE, .pivot = {1.0f, 0.5f}},
        color);
    ScreenStyle::Label(canvas, &pill->gameObject(), "label", text, UiPlace::Fill(6.0f),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    return &pill->gameObject();
}

}  // namespace

// Built on the first call and kept. With fewer entries than ROW_COUNT the remaining member
// pointers would be null, and SetMarks dereferences each one.
const std::array<UIOptions::Row, UIOptions::ROW_COUNT>& UIOptions::Rows() {
    static const std::array<Row, ROW_COUNT> ROWS{{
        {&DisplayOptions::damageNumbers, "toggleDamageNumbers", "options_damage_numbers"},
        {&DisplayOptions::screenShake, "toggleScreenShake", "options_screen_shake"},
        {&DisplayOptions::reducedFlashes, "toggleReducedFlashes", "options_reduced_flashes"},
        {&DisplayOptions::colourBlindRarity, "toggleColourBlind", "options_colour_blind"},
        {&DisplayOptions::largeText, "toggleLargeText", "options_large_text"},
        {&DisplayOptions::weatherEffects, "toggleWeather", "options_weather"},
    }};
    return ROWS;
}

void UIOptions::BuildUI() {
    IsGameplayUI = true;
    GameObject& root = gameObject();
    ScreenStyle::PopupPanel(canvas(), &root, PANEL_SIZE);
    ScreenStyle::Label(canvas(), &root, "title", Helper::GetTranslation("options_title"),
                       ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 50.0f}, {460.0f, 60.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        marks_[i] = BuildRow(root, Rows()[i], FIRST_ROW_Y + ROW_STEP * static_cast<float>(i));
        // The index is captured by value, so each handler keeps its own row after the loop ends.
        marks_[i].button->onClick().Connect([this, i] { Toggle(i); });
    }
    // Has to come before DressCloseButton, which is given the dereferenced CloseButton.
    AddCloseButton();
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - 20.0f, -PANEL_SIZE.y / 2.0f + 20.0f}, .size = {84.0f, 84.0f}});
}

UIOptions::Marks UIOptions::BuildRow(GameObject& parent, const Row& row, float y) {
    GameObject* object = ScreenStyle::Child(canvas(), &parent, row.name,
                                            ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, y}, ROW_SIZE));
    ScreenStyle::SetSprite(*object->AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT),
                           ScreenStyle::PANEL_SPRITE);
    Marks marks;
    marks.button = object->AddComponent<UiButton>();
    object->AddComponent<CommonButton>();
    ScreenStyle::Label(canvas(), object, "label", Helper::GetTranslation(row.label),
                       {.anchor = {0.0f, 0.5f},
                        .position = {28.0f, 0.0f},
                        .size = {LABEL_WIDTH, 92.0f},
                        .pivot = {0.0f, 0.5f}},
                       ScreenStyle::BODY_SIZE + 4.0f, TextAlign::Left, ScreenStyle::TEXT, true, true);
    // Both marks take the same place at the row's right edge; SetMarks later leaves one of them
    // active.
    marks.on =
        SwitchMark(canvas(), object, "on", Helper::GetTranslation("settings_on"), ScreenStyle::POSITIVE);
    marks.off =
        SwitchMark(canvas(), object, "off", Helper::GetTranslation("settings_off"), ScreenStyle::DISABLED);
    return marks;
}

void UIOptions::InitUI() {
    SetMarks();
}

void UIOptions::Toggle(size_t row) {
    Player* player = Player::Instance();
    if (player == nullptr || row >= ROW_COUNT) return;
    DisplayOptions options = player->GetDisplayOptions();
    bool& value = options.*(Rows()[row].option);
    value = !value;
    player->SetDisplayOptions(options);
    // Must follow SetDisplayOptions, because the marks are read from DisplaySettings and not from
    // the copy flipped above.
    SetMarks();
}

void UIOptions::SetMarks() {
    const DisplayOptions& options = DisplaySettings::Current();
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        const bool on = options.*(Rows()[i].option);
        marks_[i].on->SetActive(on);
        marks_[i].off->SetActive(!on);
    }
}
