/*
 * Builds the settings popup and keeps its three switches in step with the player's stored
 * settings. A press goes to the Player, and SetIcon then reads all three settings back, so the
 * screen holds no copy of its own. The switch handlers are connected on each showing and dropped
 * on disable, while the other buttons are connected once, when they are built. Those lead on to
 * the tutorial, the options and the controls page.
 */
#include "screens/UIHomeSetting.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "screens/UiHome.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{600.0f, 820.0f};
constexpr Vector2 ROW_SIZE{520.0f, 110.0f};
constexpr Vector2 SWITCH_SIZE{130.0f, 64.0f};
constexpr float ICON_SIZE = 60.0f;
constexpr float FIRST_ROW_Y = 180.0f;
constexpr float ROW_STEP = 130.0f;
// The switches stand at 180, 310 and 440 and the tutorial button at 570, which is 90 high and ends
// at 660. The last row starts at 676 and ends at 766, inside the panel's 820. Another switch means
// moving the tutorial button and this row by one more ROW_STEP.
constexpr float MORE_BUTTONS_Y = FIRST_ROW_Y + 3.0f * ROW_STEP + 106.0f;
constexpr Vector2 MORE_BUTTON_SIZE{250.0f, 90.0f};
// Distance of each button's middle from the panel's centre line. At 250 wide they reach from 10 to
// 260 on either side, which leaves a gap of 20 and matches the 520 of the rows above.
constexpr float MORE_BUTTON_X = 135.0f;

// A pill reading "ON" or "OFF" at the right end of a row.
GameObject* SwitchMark(UiCanvas& canvas, GameObject* row, const char* name, const std::string& text,
                       const Color& color) {
    // Anchor and pivot both sit at the right middle, so the pill stays 24 inside the row's end
    // whatever its width.
    UiImage* pill = ScreenStyle::Panel(
        canvas, row, name,
        {.anchor = {1.0f, 0.5f}, .position = {-24.0f, 0.0f}, .size = SWITCH_SIZE, .pivot = {1.0f, 0.5f}},
        color);
    ScreenStyle::Label(canvas, &pill->gameObject(), "label", text, UiPlace::Fill(6.0f),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    return &pill->gameObject();
}

}  // namespace

void UIHomeSetting::BuildUI() {
    IsGameplayUI = true;
    GameObject& root = gameObject();
    ScreenStyle::PopupPanel(canvas(), &root, PANEL_SIZE);
    ScreenStyle::Icon(canvas(), &root, "icon", "icon_gear",
                      ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 34.0f}, {64.0f, 64.0f}));
    ScreenStyle::Label(canvas(), &root, "title", Helper::GetTranslation("settings_title"),
                       ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 100.0f}, {440.0f, 56.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    // Row returns the button and fills the last two arguments with the "on" and "off" marks that
    // SetIcon switches later.
    SoundButton = Row(root, "toggleSound", Helper::GetTranslation("settings_sound"), "icon_sound", FIRST_ROW_Y, sbtnOn, sbtnOff);
    MusicButton = Row(root, "toggleMusic", Helper::GetTranslation("settings_music"), "icon_music", FIRST_ROW_Y + ROW_STEP, msBtnOn, msBtnOff);
    VibrateButton = Row(root, "toggleVibrate", Helper::GetTranslation("settings_vibration"), "icon_vibrate", FIRST_ROW_Y + 2.0f * ROW_STEP,
                        vbtnOn, vbtnOff);
    ScreenStyle::Button(canvas(), &root, "btnTutorial", Helper::GetTranslation("settings_play_tutorial"),
                        ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, FIRST_ROW_Y + 3.0f * ROW_STEP}, {400.0f, 90.0f}),
                        ScreenStyle::ACCENT)
        ->onClick()
        .Connect([this] { PlayTutorial(); });
    BuildOptionsButton();
    BuildControlsButton();
    AddCloseButton();
    // Needs AddCloseButton first, since it dereferences CloseButton. The position is measured from
    // the panel's centre: (280, -390) lies 20 in from the top right corner on both axes.
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - 20.0f, -PANEL_SIZE.y / 2.0f + 20.0f}, .size = {84.0f, 84.0f}});
}

UiButton* UIHomeSetting::Row(GameObject& parent, const char* name, const std::string& label, const char* icon,
                             float y, GameObject*& on, GameObject*& off) {
    GameObject* row =
        ScreenStyle::Child(canvas(), &parent, name, ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, y}, ROW_SIZE));
    ScreenStyle::SetSprite(*row->AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT), ScreenStyle::PANEL_SPRITE);
    auto* button = row->AddComponent<UiButton>();
    row->AddComponent<CommonButton>();
    ScreenStyle::Icon(canvas(), row, "icon", icon,
                      {.anchor = {0.0f, 0.5f},
                       .position = {28.0f, 0.0f},
                       .size = {ICON_SIZE, ICON_SIZE},
                       .pivot = {0.0f, 0.5f}});
    ScreenStyle::Label(
        canvas(), row, "label", label,
        {.anchor = {0.0f, 0.5f}, .position = {110.0f, 0.0f}, .size = {230.0f, 60.0f}, .pivot = {0.0f, 0.5f}},
        ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    // Both marks share one place and start out visible; SetIcon has to run before the row shows a
    // single state.
    on = SwitchMark(canvas(), row, "on", Helper::GetTranslation("settings_on"), ScreenStyle::POSITIVE);
    off = SwitchMark(canvas(), row, "off", Helper::GetTranslation("settings_off"), ScreenStyle::DISABLED);
    return button;
}

void UIHomeSetting::InitUI() {
    // InitUI can run again without a disable in between. With the old connections still in place,
    // one press would toggle twice and leave the setting as it was.
    hooks_.Dispose();
    hooks_.Reset();
    hooks_.Add(SoundButton->onClick().ConnectDisposable([this] { ToggleSound(); }));
    hooks_.Add(VibrateButton->onClick().ConnectDisposable([this] { ToggleVibratrion(); }));
    hooks_.Add(MusicButton->onClick().ConnectDisposable([this] { ToggleMusic(); }));
    SetIcon();
}

void UIHomeSetting::OnDisable() {
    UIBase::OnDisable();
    hooks_.Dispose();
    hooks_.Reset();
}

void UIHomeSetting::SetIcon() {
    const Player* player = Player::Instance();
    // Without a player the marks stay as they were.
    if (player == nullptr) return;
    const bool music = player->GetMusicSetting();
    const bool sound = player->GetSoundSetting();
    const bool vibrate = player->GetVibrateSetting();
    msBtnOn->SetActive(music);
    msBtnOff->SetActive(!music);
    sbtnOn->SetActive(sound);
    sbtnOff->SetActive(!sound);
    vbtnOn->SetActive(vibrate);
    vbtnOff->SetActive(!vibrate);
}

void UIHomeSetting::ToggleSound() {
    // The new state is not assumed but read back by SetIcon, so the mark shows what the player
    // object really holds.
    if (Player* player = Player::Instance()) player->ToggleSoundSetting();
    SetIcon();
}

void UIHomeSetting::ToggleVibratrion() {
    if (Player* player = Player::Instance()) player->ToggVibrateSetting();
    SetIcon();
}

void UIHomeSetting::ToggleMusic() {
    if (Player* player = Player::Instance()) player->ToggleMusicSetting();
    SetIcon();
}

void UIHomeSetting::BuildOptionsButton() {
    ScreenStyle::Button(canvas(), &gameObject(), "btnOptions", Helper::GetTranslation("settings_options"),
                        ScreenStyle::OnPanel(PANEL_SIZE, {-MORE_BUTTON_X, MORE_BUTTONS_Y}, MORE_BUTTON_SIZE),
                        ScreenStyle::PANEL_LIGHT)
        ->onClick()
        .Connect([this] { OpenOptions(); });
}

// The controls page sits beside the options, on the same row.
void UIHomeSetting::BuildControlsButton() {
    ScreenStyle::Button(canvas(), &gameObject(), "btnControls", Helper::GetTranslation("settings_controls"),
                        ScreenStyle::OnPanel(PANEL_SIZE, {MORE_BUTTON_X, MORE_BUTTONS_Y}, MORE_BUTTON_SIZE),
                        ScreenStyle::PANEL_LIGHT)
        ->onClick()
        .Connect([this] {
            // The pointer is read at the press and not at build time, so the page may be assigned
            // after this popup is built. While it is null, the button does nothing.
            if (controlsScreen != nullptr) controlsScreen->Show();
        });
}

void UIHomeSetting::OpenOptions() {
    if (optionsScreen != nullptr) optionsScreen->Show();
}

void UIHomeSetting::PlayTutorial() {
    Hide();
    const UIManager* manager = UIManager::Instance();
    // The cast gives null when there is no manager or when uiHome is of another type; the popup
    // then just closes.
    if (auto* home = dynamic_cast<UiHome*>(manager != nullptr ? manager->uiHome : nullptr)) home->StartTutorialRun();
}
