/*
 * Builds the pause screen of a run, with three tabs sharing one content area, setting buttons and
 * a hidden give-up confirmation, and refreshes it from the player, the stats and the run. Tab
 * clicks go through the Init methods, which select a tab and reload its content. Giving up takes
 * two steps: the quit click sets giveUp and hides the screen, then AfterHideAction reads the flag
 * and ends the run. Resuming hides the screen with the flag clear, so the run goes on. BuildUI has
 * to come first, as the other methods use its widgets unchecked.
 */
#include "screens/UIPauseInGame.h"

#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GridLayout.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/DamageBreakdownView.h"
#include "screens/InventoryView.h"
#include "screens/PopupInfoItem.h"
#include "screens/RunHeader.h"
#include "screens/ScreenStyle.h"
#include "screens/StatsComponent.h"
#include "services/Helper.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"

namespace {

constexpr float TITLE_Y = 160.0f;
constexpr float TAB_Y = 232.0f;
// The tabs start at 232 and are 80 high, so they end at 312, 20 above the content.
constexpr float CONTENT_Y = 332.0f;
constexpr Vector2 ROW_CELL{330.0f, 84.0f};
constexpr float TAB_WIDTH = 220.0f;
constexpr float TAB_STEP = 230.0f;
constexpr Vector2 ROW_SPACING{20.0f, 12.0f};
// The setting buttons reach from 870 to 982 and their captions from 990 to 1020, which leaves 80
// before the buttons at 1100.
constexpr float SETTINGS_Y = 870.0f;
constexpr float SETTING_SIDE = 112.0f;
constexpr float BUTTONS_Y = 1100.0f;
constexpr float CONFIRM_SECONDS = 0.15f;
constexpr float CONFIRM_FROM_SCALE = 0.85f;
constexpr Color TAB_IDLE = ScreenStyle::PANEL_LIGHT;

// Takes a member pointer so that one helper serves all three switches. Without a player a setting
// counts as on, which keeps its off mark hidden.
bool SettingOn(bool (Player::*setting)() const) {
    const Player* player = Player::Instance();
    return player == nullptr || (player->*setting)();
}

}  // namespace

void UIPauseInGame::BuildUI() {
    IsGameplayUI = true;
    IsActiveBackButton = true;
    IsControllTimeScale = true;
    ScreenStyle::Child(canvas(), &gameObject(), "bg", UiPlace::Fill())->AddComponent<UiImage>(ScreenStyle::SCREEN)->SetRaycastTarget(true);
    header = canvas().CreateChild("Header", &gameObject())->AddComponent<RunHeader>();
    header->Build(canvas());
    ScreenStyle::Label(canvas(), &gameObject(), "txtTitle", Helper::GetTranslation("pause_title"), UiPlace{{0.5f, 0.0f}, {0.0f, TITLE_Y}, {400.0f, 62.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    BuildTabs();
    BuildSettings();
    BuildButtons();
    BuildConfirm();
    popupInfoItem = canvas().CreateChild("PopupInfoItem", &gameObject())->AddComponent<PopupInfoItem>();
    // Weapons sold mid-day would stay in the player's hands until the day ends: selling is for the shop.
    popupInfoItem->canSell = false;
}

// The tab buttons call the Init methods and not SelectTab, so a click also reloads the content.
// BuildDamageTab has to run before the first SelectTab, which goes through all three tabs.
void UIPauseInGame::BuildTabs() {
    itemTabButton = ScreenStyle::Button(canvas(), &gameObject(), "tabItem", Helper::GetTranslation("pause_tab_items"),
                                        UiPlace{{0.5f, 0.0f}, {-TAB_STEP, TAB_Y}, {TAB_WIDTH, 80.0f}, {0.5f, 0.0f}}, TAB_IDLE,
                                        ScreenStyle::HEADING_SIZE - 6.0f);
    statsTabButton = ScreenStyle::Button(canvas(), &gameObject(), "tabStats", Helper::GetTranslation("pause_tab_stats"),
                                         UiPlace{{0.5f, 0.0f}, {0.0f, TAB_Y}, {TAB_WIDTH, 80.0f}, {0.5f, 0.0f}}, TAB_IDLE,
                                         ScreenStyle::HEADING_SIZE - 6.0f);
    itemTabButton->onClick().Connect([this] { InitItem(); });
    statsTabButton->onClick().Connect([this] { InitStats(); });
    itemPanel = ScreenStyle::Child(canvas(), &gameObject(), "ItemPanel",
                                   UiPlace{{0.5f, 0.0f}, {0.0f, CONTENT_Y}, {720.0f, InventoryView::HEIGHT}, {0.5f, 0.0f}});
    inventory = itemPanel->AddComponent<InventoryView>();
    inventory->Build(canvas(), ItemIngame::MAX_WEAPON);
    statsPanel = ScreenStyle::Child(canvas(), &gameObject(), "StatsPanel",
                                    UiPlace{{0.5f, 0.0f}, {0.0f, CONTENT_Y}, {720.0f, InventoryView::HEIGHT}, {0.5f, 0.0f}});
    auto* grid = statsPanel->AddComponent<GridLayout>();
    grid->SetColumns(2);
    grid->SetCellSize(ROW_CELL);
    grid->SetSpacing(ROW_SPACING);
    // Centres the two columns: (720 - 2 * 330 - 20) * 0.5 = 20. The 720 repeats the panel width
    // above, so the two have to change together.
    grid->SetPadding({(720.0f - 2.0f * ROW_CELL.x - ROW_SPACING.x) * 0.5f, 0.0f});
    lstStatsComponents = StatsComponent::BuildRows(canvas(), statsPanel);
    BuildDamageTab();
}

// The third panel starts at the same CONTENT_Y as the other two, so it relies on SelectTab to
// leave only one of them active.
void UIPauseInGame::BuildDamageTab() {
    damageTabButton = ScreenStyle::Button(canvas(), &gameObject(), "tabDamage", Helper::GetTranslation("pause_tab_damage"),
                                          UiPlace{{0.5f, 0.0f}, {TAB_STEP, TAB_Y}, {TAB_WIDTH, 80.0f}, {0.5f, 0.0f}}, TAB_IDLE,
                                          ScreenStyle::HEADING_SIZE - 6.0f);
    damageTabButton->onClick().Connect([this] { InitDamage(); });
    damagePanel = ScreenStyle::Child(canvas(), &gameObject(), "DamagePanel",
                                     UiPlace{{0.5f, 0.0f}, {0.0f, CONTENT_Y}, {DamageBreakdownView::WIDTH, DamageBreakdownView::HEIGHT}, {0.5f, 0.0f}});
    damageView = damagePanel->AddComponent<DamageBreakdownView>();
    damageView->Build(canvas());
}

// Returns the off mark and not the button, since the mark is the part that changes with the
// setting. The button's own text stays empty; the label goes into a caption below it.
GameObject* UIPauseInGame::SettingButton(const char* name, const char* iconSprite, const std::string& label, float x,
                                         std::function<void()> onClick) {
    UiButton* button = ScreenStyle::Button(canvas(), &gameObject(), name, "",
                                           UiPlace{{0.5f, 0.0f}, {x, SETTINGS_Y}, {SETTING_SIDE, SETTING_SIDE}, {0.5f, 0.0f}},
                                           ScreenStyle::PANEL_LIGHT);
    button->onClick().Connect(std::move(onClick));
    ScreenStyle::SetSprite(*button->gameObject().GetComponent<UiImage>(), ScreenStyle::CIRCLE_SPRITE);
    ScreenStyle::Icon(canvas(), &button->gameObject(), "icon", iconSprite, UiPlace{{0.5f, 0.5f}, {}, {60.0f, 60.0f}});
    GameObject* off = &ScreenStyle::Icon(canvas(), &button->gameObject(), "iconOff", "icon_close",
                                         UiPlace{{1.0f, 1.0f}, {-4.0f, -4.0f}, {40.0f, 40.0f}, {1.0f, 1.0f}}, ScreenStyle::NEGATIVE)
                           ->gameObject();
    UiText* caption = ScreenStyle::Label(canvas(), &gameObject(), std::string(name) + "Label", label,
                                         UiPlace{{0.5f, 0.0f}, {x, SETTINGS_Y + SETTING_SIDE + 8.0f}, {160.0f, 30.0f}, {0.5f, 0.0f}},
                                         ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, true);
    // The caption is a sibling of the button, not its child, so both are listed for SelectTab to
    // hide.
    settingWidgets.push_back(&button->gameObject());
    settingWidgets.push_back(&caption->gameObject());
    return off;
}

// The four buttons are centred 170 apart, which leaves 10 between their 160 wide captions. The
// first three marks are kept for InitSound to switch.
void UIPauseInGame::BuildSettings() {
    IconSoundOff = SettingButton("btnSound", "icon_sound", Helper::GetTranslation("pause_sound"), -255.0f, [this] { ToggleSound(); });
    IconMusicOff = SettingButton("btnMusic", "icon_music", Helper::GetTranslation("pause_music"), -85.0f, [this] { ToggleMusic(); });
    IconVibrationOff = SettingButton("btnVibrate", "icon_vibrate", Helper::GetTranslation("pause_vibration"), 85.0f, [this] { ToggVibration(); });
    // The options page is a door, not a switch: its "off" mark never shows.
    SettingButton("btnOptions", "icon_gear", Helper::GetTranslation("pause_options"), 255.0f, [this] {
        // Read at the click and not at build time, so the screen can be assigned after BuildUI;
        // while it is null the button does nothing.
        if (optionsScreen != nullptr) optionsScreen->Show();
    })->SetActive(false);
}

void UIPauseInGame::BuildButtons() {
    UiButton* giveUpButton = ScreenStyle::Button(canvas(), &gameObject(), "btnGiveUp", Helper::GetTranslation("pause_give_up"),
                                                 UiPlace{{0.5f, 0.0f}, {-170.0f, BUTTONS_Y}, {300.0f, 100.0f}, {0.5f, 0.0f}},
                                                 ScreenStyle::NEGATIVE, ScreenStyle::HEADING_SIZE);
    UiButton* resume = ScreenStyle::Button(canvas(), &gameObject(), "btnContinue", Helper::GetTranslation("pause_resume"),
                                           UiPlace{{0.5f, 0.0f}, {170.0f, BUTTONS_Y}, {300.0f, 100.0f}, {0.5f, 0.0f}},
                                           ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    resume->SetFocusDefault(true);
    // Giving up only opens the confirmation here, while resume closes the screen at once.
    giveUpButton->onClick().Connect([this] { GoHomeClicked(); });
    resume->onClick().Connect([this] { Continute(); });
}

void UIPauseInGame::BuildConfirm() {
    popupConfirm = ScreenStyle::Child(canvas(), &gameObject(), "PopupConfirm", UiPlace::Fill());
    ScreenStyle::Backdrop(canvas(), popupConfirm);
    GameObject* panel =
        &ScreenStyle::Panel(canvas(), popupConfirm, "panel", UiPlace{{0.5f, 0.5f}, {}, {600.0f, 440.0f}}, ScreenStyle::PANEL)->gameObject();
    ScreenStyle::Label(canvas(), panel, "txtTitle", Helper::GetTranslation("pause_confirm_title"), UiPlace{{0.5f, 0.0f}, {0.0f, 40.0f}, {520.0f, 64.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(canvas(), panel, "txtInfo", Helper::GetTranslation("pause_confirm_info"),
                       UiPlace{{0.5f, 0.0f}, {0.0f, 124.0f}, {520.0f, 110.0f}, {0.5f, 0.0f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    UiButton* back = ScreenStyle::Button(canvas(), panel, "btnReturn", Helper::GetTranslation("pause_cancel"),
                                         UiPlace{{0.5f, 1.0f}, {-135.0f, -40.0f}, {240.0f, 96.0f}, {0.5f, 1.0f}},
                                         ScreenStyle::PANEL_LIGHT, ScreenStyle::HEADING_SIZE - 4.0f);
    UiButton* quit = ScreenStyle::Button(canvas(), panel, "btnQuit", Helper::GetTranslation("pause_give_up"),
                                         UiPlace{{0.5f, 1.0f}, {135.0f, -40.0f}, {240.0f, 96.0f}, {0.5f, 1.0f}},
                                         ScreenStyle::NEGATIVE, ScreenStyle::HEADING_SIZE - 4.0f);
    back->onClick().Connect([this] { OnReturnClicked(); });
    quit->onClick().Connect([this] { OnQuitClicked(); });
    // Starts hidden, which also makes OnQuitClicked ignore calls until GoHomeClicked has opened
    // the popup.
    popupConfirm->SetActive(false);
}

void UIPauseInGame::InitUI() {
    // Cleared so that a choice left from earlier cannot end the run at the next hide.
    giveUp = false;
    popupInfoItem->Hide();
    popupConfirm->SetActive(false);
    header->Refresh();
    InitItem();
    InitSound();
    // The toggle handlers leave the marks alone; this event is what redraws them after a change.
    Listen(Constant::ON_SOUND_SETTING_CHANGE, [this](const EventPayload&) { InitSound(); });
}

// Keeps tab colours and panels in step: the chosen tab gets the accent colour and an active panel,
// the other two the idle colour and a hidden one. Loading the content is left to the caller.
void UIPauseInGame::SelectTab(Tab tab) {
    const auto show = [tab](UiButton& button, GameObject& panel, Tab own) {
        button.gameObject().GetComponent<UiImage>()->SetColor(tab == own ? ScreenStyle::ACCENT : TAB_IDLE);
        panel.SetActive(tab == own);
    };
    show(*itemTabButton, *itemPanel, Tab::Items);
    show(*statsTabButton, *statsPanel, Tab::Stats);
    show(*damageTabButton, *damagePanel, Tab::Damage);
    // The damage tab hides the setting buttons and captions; either of the other tabs brings them
    // back.
    for (GameObject* widget : settingWidgets) widget->SetActive(tab != Tab::Damage);
}

// Also closes the item information, so details opened earlier do not stay up over the reloaded
// inventory.
void UIPauseInGame::InitItem() {
    SelectTab(Tab::Items);
    popupInfoItem->Hide();
    inventory->Refresh();
}

void UIPauseInGame::InitStats() {
    SelectTab(Tab::Stats);
    for (StatsComponent* row : lstStatsComponents) row->InitUI();
}

// Damage per second is over the seconds of this day played so far.
void UIPauseInGame::InitDamage() {
    SelectTab(Tab::Damage);
    const StatsController* stats = StatsController::Instance();
    const RunControl* run = RunControl::Instance();
    const float dayLength = stats != nullptr ? static_cast<float>(stats->WaveTime()) : 0.0f;
    // With a day of 60 seconds and 45 left this passes 15. Without a run the day length is
    // subtracted from itself, which gives 0.
    damageView->Refresh(dayLength - (run != nullptr ? run->TimeLeft() : dayLength));
}

// Each mark means off, hence the negation: a setting that is on hides its mark.
void UIPauseInGame::InitSound() {
    IconSoundOff->SetActive(!SettingOn(&Player::GetSoundSetting));
    IconMusicOff->SetActive(!SettingOn(&Player::GetMusicSetting));
    IconVibrationOff->SetActive(!SettingOn(&Player::GetVibrateSetting));
}

// Changes the setting only; the icon follows through the listener set in InitUI. Without a player
// nothing happens, and the other two toggles work the same way.
void UIPauseInGame::ToggleSound() {
    if (Player* player = Player::Instance()) player->ToggleSoundSetting();
}

void UIPauseInGame::ToggleMusic() {
    if (Player* player = Player::Instance()) player->ToggleMusicSetting();
}

void UIPauseInGame::ToggVibration() {
    if (Player* player = Player::Instance()) player->ToggVibrateSetting();
}

void UIPauseInGame::Continute() {
    Hide();
}

// The confirmation animates on real time: game time stands still while the pause screen is open.
void UIPauseInGame::GoHomeClicked() {
    popupConfirm->SetActive(true);
    // Set at each opening, so the popup grows from 0.85 to 1 even if an earlier tween was cut
    // short.
    popupConfirm->transform().SetLocalScale({CONFIRM_FROM_SCALE, CONFIRM_FROM_SCALE, 1.0f});
    engine().scheduler().TweenScale(popupConfirm->transform(), 1.0f, CONFIRM_SECONDS).SetEase(Ease::OutBack).SetUpdate(true);
}

void UIPauseInGame::OnReturnClicked() {
    // Stops the opening tween, so a quick cancel does not leave it running on a hidden popup. The
    // scale may stay partway, which GoHomeClicked resets.
    engine().scheduler().KillTweens(&popupConfirm->transform());
    popupConfirm->SetActive(false);
}

void UIPauseInGame::OnQuitClicked() {
    if (!popupConfirm->activeSelf()) return;
    // Set before Hide, because AfterHideAction reads it and would otherwise take the hide for a
    // resume.
    giveUp = true;
    Hide();
}

void UIPauseInGame::AfterHideAction() {
    popupConfirm->SetActive(false);
    if (!giveUp) return;
    // Cleared before EndGame, so that another hide, even one set off by that call, does not end
    // the run again.
    giveUp = false;
    if (RunControl* run = RunControl::Instance()) run->EndGame();
}

// Uses the popup from BuildUI, where selling was switched off; InitItem hides it again.
void UIPauseInGame::ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned) {
    popupInfoItem->InitUI(weapon, owned);
}

void UIPauseInGame::ShowInfoItem(const std::shared_ptr<Item>& item, bool owned) {
    popupInfoItem->InitUI(item, owned);
}
