#include "screens/UiHome.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <utility>

#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "core/RunControl.h"
#include "data/DataSprite.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Template.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "screens/CharPortrait.h"
#include "screens/CharScroll.h"
#include "screens/GdprPopup.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/ScreenStyle.h"
#include "screens/TutorialController.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/PoolingObject.h"
#include "services/ResolutionManager.h"
#include "services/SpriteManager.h"
#include "stats/StatsController.h"

namespace {

constexpr float SIDE_BUTTON = 100.0f;
constexpr float DOT_SIZE = 30.0f;
constexpr Vector2 PORTRAIT_FEET{0.0f, 610.0f};
constexpr Vector2 INFO_PANEL{660.0f, 220.0f};
constexpr float INFO_TOP = 650.0f;
constexpr float STRIP_TOP = 892.0f;
constexpr float ACTION_TOP = 1046.0f;
constexpr float TIPS_TOP = 1196.0f;
constexpr Vector2 DESC_SIZE{560.0f, 460.0f};
constexpr Vector2 CONTINUE_PANEL{600.0f, 520.0f};
constexpr Vector2 BUBBLE_SIZE{400.0f, 78.0f};
constexpr Color BUBBLE{0.97f, 0.95f, 0.90f, 1.0f};
constexpr Color LEVEL_PILL{0.10f, 0.11f, 0.20f, 1.0f};
constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color WHITE_CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
// A locked character stands in the dark.
constexpr float LOCKED_TINT = 0.35f;

// Positions on the 720 x 1280 screen measured from its top-left corner.
UiPlace TopLeft(const Vector2& position, const Vector2& size, const Vector2& pivot = {0.0f, 0.0f}) {
    return {.anchor = {0.0f, 0.0f}, .position = position, .size = size, .pivot = pivot};
}

UiPlace TopCentre(float x, float top, const Vector2& size) {
    return {.anchor = {0.5f, 0.0f}, .position = {x, top}, .size = size, .pivot = {0.5f, 0.0f}};
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Hook(UiButton* button, std::function<void()> action) {
    button->onClick().Connect(std::move(action));
}

const std::vector<std::string>& DefaultTips() {
    static const std::vector<std::string> tips = {
        "Coins fly to you once you walk close enough to them.",
        "Two equal weapons merge into one with one more star.",
        "Lock a shop card to keep it for the next day.",
        "Coins left at the end of a day pay interest.",
        "Bosses join every fifth day from day 10 on.",
        "Food cans break into heals and coins.",
        "Every character has a bonus of its own: upgrade it with hero pieces.",
        "A run interrupted by closing the game can be continued from the day it was on.",
    };
    return tips;
}

}  // namespace

UiHome::UiHome() : lstTips(DefaultTips()) {}

void UiHome::BuildUI() {
    GameObject& root = gameObject();
    ScreenStyle::Child(canvas(), &root, "background", UiPlace::Fill())
        ->AddComponent<UiImage>(ScreenStyle::SCREEN);
    // The light that comes up behind the character while the player looks at it.
    whiteBG = ScreenStyle::Panel(canvas(), &root, "whiteBG", TopCentre(0.0f, 112.0f, {450.0f, 520.0f}),
                                 WHITE_CLEAR);
    BuildTopBar();
    BuildCharacter();
    BuildSideButtons();
    BuildInfoPanel();
    charScroll =
        ScreenStyle::Child(canvas(), &root, "charScroll",
                           TopCentre(0.0f, STRIP_TOP, {CharScroll::VIEW_WIDTH, CharScroll::VIEW_HEIGHT}))
            ->AddComponent<CharScroll>();
    charScroll->Build(canvas());
    BuildActions();
    BuildTips();
    BuildDescPanel();
    BuildContinuePanel();
    BuildHackPanel();
}

void UiHome::BuildTopBar() {
    GameObject* root = &gameObject();
    UiImage* pill = ScreenStyle::Panel(canvas(), root, "coinPanel", TopLeft({20.0f, 24.0f}, {210.0f, 76.0f}),
                                       ScreenStyle::PANEL_DARK);
    coinIcon_ = &ScreenStyle::Icon(canvas(), &pill->gameObject(), "icon", "icon_hero_piece",
                                   {.anchor = {0.0f, 0.5f},
                                    .position = {12.0f, 0.0f},
                                    .size = {56.0f, 56.0f},
                                    .pivot = {0.0f, 0.5f}})
                     ->rectTransform();
    textCoins = ScreenStyle::Label(
        canvas(), &pill->gameObject(), "textCoins", "0",
        {.anchor = {0.0f, 0.5f}, .position = {78.0f, 0.0f}, .size = {120.0f, 56.0f}, .pivot = {0.0f, 0.5f}},
        ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::COIN, true);
    ScreenStyle::Label(canvas(), root, "title", "MORVANE SURVIVAL", TopCentre(0.0f, 30.0f, {300.0f, 64.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    UiButton* gear = ScreenStyle::Button(
        canvas(), root, "btnSetting", "",
        {.anchor = {1.0f, 0.0f}, .position = {-20.0f, 20.0f}, .size = {84.0f, 84.0f}, .pivot = {1.0f, 0.0f}},
        ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Icon(canvas(), &gear->gameObject(), "icon", "icon_gear", UiPlace::Fill(14.0f));
    Hook(gear, [this] { OpenSetting(); });
}

UiButton* UiHome::SideButton(const char* name, const char* label, const char* icon, const Vector2& position,
                             GameObject** dot) {
    const bool right = position.x > 360.0f;
    UiButton* button = ScreenStyle::Button(canvas(), &gameObject(), name, "",
                                           TopLeft(position, {SIDE_BUTTON, SIDE_BUTTON}, {0.5f, 0.0f}),
                                           ScreenStyle::PANEL_LIGHT);
    GameObject* face = &button->gameObject();
    ScreenStyle::Icon(canvas(), face, "icon", icon, UiPlace::Fill(16.0f));
    ScreenStyle::Label(
        canvas(), face, "caption", label,
        {.anchor = {0.5f, 1.0f}, .position = {0.0f, 4.0f}, .size = {130.0f, 30.0f}, .pivot = {0.5f, 0.0f}},
        ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    if (dot != nullptr) {
        *dot = &ScreenStyle::NotificationDot(canvas(), face, "noti",
                                             {.anchor = {right ? 0.0f : 1.0f, 0.0f},
                                              .position = {0.0f, 2.0f},
                                              .size = {DOT_SIZE, DOT_SIZE}})
                    ->gameObject();
    }
    return button;
}

void UiHome::BuildSideButtons() {
    Hook(SideButton("btnLuckyWheel", "Lucky wheel", "icon_wheel", {80.0f, 150.0f}, &luckyWheelNoti),
         [this] { OpenLuckyWheel(); });
    Hook(SideButton("btnDailyLogin", "Daily gift", "icon_gift", {80.0f, 300.0f}, &dailyLoginNoti),
         [this] { OpenPopupdailyLogin(); });
    Hook(SideButton("btnEndless", "Endless", "icon_trophy", {640.0f, 150.0f}, nullptr),
         [this] { OpenPopupEndless(); });
    buttonMoreGame = SideButton("btnMoreGames", "More games", "icon_star", {640.0f, 300.0f}, nullptr);
    Hook(buttonMoreGame, [this] { OpenPopupMoreGame(); });
}

void UiHome::BuildCharacter() {
    GameObject* root = &gameObject();
    ScreenStyle::Icon(canvas(), root, "floor", std::string(ScreenStyle::CIRCLE_SPRITE),
                      TopCentre(0.0f, PORTRAIT_FEET.y - 26.0f, {260.0f, 52.0f}), SHADOW);
    GameObject* holder = ScreenStyle::Child(
        canvas(), root, "portrait",
        {.anchor = {0.5f, 0.0f}, .position = PORTRAIT_FEET, .size = {300.0f, 420.0f}, .pivot = {0.5f, 1.0f}});
    portrait_ = holder->AddComponent<CharPortrait>();
    portrait_->Build(canvas());
    UiImage* bubble =
        ScreenStyle::Panel(canvas(), root, "speechBubble", TopCentre(0.0f, 120.0f, BUBBLE_SIZE), BUBBLE);
    txtCharWord = ScreenStyle::Label(canvas(), &bubble->gameObject(), "txtCharWord", "", UiPlace::Fill(12.0f),
                                     ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center,
                                     ScreenStyle::TEXT_DARK, false, true);
    const struct {
        const char* name;
        const char* icon;
        float x;
        void (UiHome::*action)();
    } arrows[] = {{"btnPrev", "icon_arrow_left", 70.0f, &UiHome::OnPreviousChar},
                  {"btnNext", "icon_arrow_right", 650.0f, &UiHome::OnNextChar}};
    for (const auto& arrow : arrows) {
        UiButton* button = ScreenStyle::Button(canvas(), root, arrow.name, "",
                                               TopLeft({arrow.x, 470.0f}, {90.0f, 90.0f}, {0.5f, 0.0f}),
                                               ScreenStyle::ACCENT);
        ScreenStyle::Icon(canvas(), &button->gameObject(), "icon", arrow.icon, UiPlace::Fill(20.0f));
        Hook(button, [this, action = arrow.action] { (this->*action)(); });
    }
}

void UiHome::BuildInfoPanel() {
    GameObject* root = &gameObject();
    UiImage* panel = ScreenStyle::Panel(canvas(), root, "infoPanel", TopCentre(0.0f, INFO_TOP, INFO_PANEL),
                                        ScreenStyle::PANEL);
    GameObject* box = &panel->gameObject();
    txtCharName =
        ScreenStyle::Label(canvas(), box, "txtCharName", "", TopLeft({28.0f, 18.0f}, {380.0f, 50.0f}),
                           ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    UiImage* levelPill = ScreenStyle::Panel(
        canvas(), box, "levelPill",
        {.anchor = {1.0f, 0.0f}, .position = {-90.0f, 20.0f}, .size = {150.0f, 46.0f}, .pivot = {1.0f, 0.0f}},
        LEVEL_PILL);
    txtCharLevel =
        ScreenStyle::Label(canvas(), &levelPill->gameObject(), "txtCharLevel", "", UiPlace::Fill(6.0f),
                           ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    descButton = ScreenStyle::Button(
        canvas(), box, "descButton", "",
        {.anchor = {1.0f, 0.0f}, .position = {-20.0f, 16.0f}, .size = {56.0f, 56.0f}, .pivot = {1.0f, 0.0f}},
        ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Icon(canvas(), &descButton->gameObject(), "icon", "icon_info", UiPlace::Fill(10.0f));
    Hook(descButton, [this] { ShowDesc(); });
    txtCharDesc =
        ScreenStyle::Label(canvas(), box, "txtCharDesc", "", TopLeft({28.0f, 78.0f}, {604.0f, 96.0f}),
                           ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT_DIM, false, true);
    txtCondition =
        ScreenStyle::Label(canvas(), box, "txtCondition", "", TopLeft({28.0f, 174.0f}, {604.0f, 36.0f}),
                           ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::COIN, true);
}

UiButton* UiHome::Action(GameObject* parent, const char* name, const char* label, const Vector2& position,
                         const Vector2& size, const Color& color, float textSize) {
    return ScreenStyle::Button(canvas(), parent, name, label, TopLeft(position, size), color, textSize);
}

// The upgrade buttons carry their title in the upper part and share one cost line below it.
void UiHome::BuildActions() {
    GameObject* root = &gameObject();
    const Vector2 upgradeAt{30.0f, ACTION_TOP};
    const Vector2 upgradeSize{290.0f, 120.0f};
    const UiPlace title = TopCentre(0.0f, 14.0f, {upgradeSize.x - 20.0f, 50.0f});
    upgradeButton = Action(root, "btnUpgrade", "UPGRADE", upgradeAt, upgradeSize, ScreenStyle::POSITIVE,
                           ScreenStyle::HEADING_SIZE);
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*upgradeButton)->gameObject(), title);
    upgradeButton->onClick().Connect([this] { OnUpgradeChar(); });
    UiImage* off = ScreenStyle::Panel(canvas(), root, "btnUpgradeOff", TopLeft(upgradeAt, upgradeSize),
                                      ScreenStyle::DISABLED);
    ScreenStyle::Label(canvas(), &off->gameObject(), "label", "UPGRADE", title, ScreenStyle::HEADING_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT_DIM, true);
    upgradeButtonOff = &off->gameObject();
    UiImage* max =
        ScreenStyle::Panel(canvas(), root, "btnMaxLevel", TopLeft(upgradeAt, upgradeSize), ScreenStyle::COIN);
    ScreenStyle::Label(canvas(), &max->gameObject(), "label", "MAX LEVEL", UiPlace::Fill(10.0f),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT_DARK, true);
    buttonMaxLevel = &max->gameObject();
    GameObject* cost = ScreenStyle::Child(canvas(), root, "upgradeCost",
                                          TopLeft(upgradeAt + Vector2{0.0f, 66.0f}, {upgradeSize.x, 40.0f}));
    ScreenStyle::Icon(canvas(), cost, "icon", "icon_hero_piece",
                      {.anchor = {0.5f, 0.5f}, .position = {-62.0f, 0.0f}, .size = {34.0f, 34.0f}});
    txtUpgradeCost =
        ScreenStyle::Label(canvas(), cost, "txtUpgradeCost", "",
                           {.anchor = {0.5f, 0.5f}, .position = {20.0f, 0.0f}, .size = {120.0f, 34.0f}},
                           ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    const Vector2 playAt{340.0f, ACTION_TOP - 6.0f};
    const Vector2 playSize{350.0f, 132.0f};
    playButton =
        Action(root, "btnPlay", "PLAY", playAt, playSize, ScreenStyle::ACCENT, ScreenStyle::TITLE_SIZE);
    playButton->onClick().Connect([this] { StartCamapaign(); });
    unlockButton =
        Action(root, "btnUnlock", "UNLOCK", playAt, playSize, ScreenStyle::ACCENT, ScreenStyle::TITLE_SIZE);
    unlockButton->onClick().Connect([this] { OnUnlockClicked(); });
}

void UiHome::BuildTips() {
    GameObject* root = &gameObject();
    ScreenStyle::Child(canvas(), root, "tipsBar", TopLeft({0.0f, TIPS_TOP}, {720.0f, 56.0f}))
        ->AddComponent<UiImage>(ScreenStyle::PANEL_DARK);
    txtTips = ScreenStyle::Label(canvas(), root, "txtTips", "",
                                 {.anchor = {0.5f, 0.0f},
                                  .position = {0.0f, TIPS_TOP + 8.0f},
                                  .size = {900.0f, 40.0f},
                                  .pivot = {0.5f, 0.0f}},
                                 ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
}

void UiHome::BuildDescPanel() {
    GameObject* root = &gameObject();
    descAnchor = {0.0f, 150.0f};
    UiButton* panel = ScreenStyle::Button(canvas(), root, "descBG", "", TopCentre(0.0f, 0.0f, DESC_SIZE),
                                          ScreenStyle::PANEL_DARK);
    descBG = &panel->gameObject();
    descBG->GetComponent<RectTransform>()->SetAnchor({0.5f, 0.0f});
    Hook(panel, [this] { HideDesc(); });
    ScreenStyle::Label(canvas(), descBG, "title", "ABOUT", TopCentre(0.0f, 24.0f, {480.0f, 50.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    txtStory_ = ScreenStyle::Label(canvas(), descBG, "txtStory", "", TopCentre(0.0f, 84.0f, {480.0f, 100.0f}),
                                   ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, false, true);
    ScreenStyle::Label(canvas(), descBG, "maxTitle", "At level 10", TopCentre(0.0f, 196.0f, {480.0f, 36.0f}),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::POSITIVE, true);
    txtMaxBonus_ =
        ScreenStyle::Label(canvas(), descBG, "txtMaxBonus", "", TopCentre(0.0f, 236.0f, {480.0f, 110.0f}),
                           ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    txtRecord_ =
        ScreenStyle::Label(canvas(), descBG, "txtRecord", "", TopCentre(0.0f, 358.0f, {480.0f, 40.0f}),
                           ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    ScreenStyle::Label(canvas(), descBG, "hint", "Tap to close", TopCentre(0.0f, 410.0f, {480.0f, 32.0f}),
                       ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    descBG->SetActive(false);
}

void UiHome::BuildContinuePanel() {
    continuePanel = ScreenStyle::Child(canvas(), &gameObject(), "continuePanel", UiPlace::Fill());
    ScreenStyle::PopupPanel(canvas(), continuePanel, CONTINUE_PANEL);
    auto at = [](float top, const Vector2& size) {
        return ScreenStyle::OnPanel(CONTINUE_PANEL, {0.0f, top}, size);
    };
    ScreenStyle::Icon(canvas(), continuePanel, "icon", "icon_play", at(36.0f, {80.0f, 80.0f}));
    ScreenStyle::Label(canvas(), continuePanel, "title", "UNFINISHED RUN", at(126.0f, {520.0f, 50.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    txtContinue =
        ScreenStyle::Label(canvas(), continuePanel, "txtContinue", "", at(186.0f, {520.0f, 100.0f}),
                           ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    UiButton* resume =
        ScreenStyle::Button(canvas(), continuePanel, "btnContinue", "CONTINUE", at(300.0f, {500.0f, 96.0f}),
                            ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    Hook(resume, [this] { OnContinueLastGame(); });
    UiButton* skip = ScreenStyle::Button(canvas(), continuePanel, "btnNewGame", "End it and keep the rewards",
                                         at(406.0f, {500.0f, 80.0f}), ScreenStyle::PANEL_LIGHT);
    Hook(skip, [this] { OnSkipLastGame(); });
    continuePanel->SetActive(false);
}

void UiHome::BuildHackPanel() {
    hackObj =
        ScreenStyle::Child(canvas(), &gameObject(), "hackPanel", TopLeft({20.0f, 112.0f}, {120.0f, 60.0f}));
    Hook(
        ScreenStyle::Button(canvas(), hackObj, "btnHackCoin", "+100", UiPlace::Fill(), ScreenStyle::NEGATIVE),
        [this] { HackCoin(); });
    hackObj->SetActive(false);
}

void UiHome::InitUI() {
    const Player* player = Player::Instance();
    SetCoinText(player != nullptr ? player->currentHeroPiece() : 0);
    Listen(Constant::ON_COINS_CHANGE, [this](const EventPayload&) { OnChangeHeroPiece(); });
    Listen(Constant::TIMER_TICK_EVENT, [this](const EventPayload&) { OnTick(); });
    Listen(Constant::ON_CHANGE_CHAR, [this](const EventPayload&) { OnChangeCharacter(); });
    OnTick();
    OnChangeCharacter();
    // Start presses wait out the opening too, not only the two seconds after it.
    delay = true;
    // A profile that was lost is not a new player: the home screen tells them first, and the tutorial
    // waits in the settings.
    const bool lost = SavedDataLost();
    if (lost) engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    firstRunPending_ = Constant::IS_NEW_PLAYER() && !lost;
    if (!firstRunPending_) VisitHome();
    charScroll->InitUI(true);
    HideDesc();
}

bool UiHome::SavedDataLost() {
    const UIManager* screens = UIManager::Instance();
    const auto* popup = screens != nullptr ? dynamic_cast<const PopupDataKeptAside*>(screens->popupDataKeptAside)
                                           : nullptr;
    return popup != nullptr && popup->Pending();
}

void UiHome::VisitHome() {
    StatsController* stats = StatsController::Instance();
    const UIManager* screens = UIManager::Instance();
    if (stats != nullptr && screens != nullptr && stats->lastWave > RATE_AFTER_WAVE && !stats->CheckData() &&
        screens->CanShowRate()) {
        OpenPopupRate();
    }
    CheckSave();
    ShowTips();
    Player* player = Player::Instance();
    if (player != nullptr) player->UIMove();
    if (player != nullptr && player->PLayerData().ShowPopupDaily()) OpenPopupdailyLogin();
    engine().scheduler().KillTweens(whiteBG);
    whiteBG->SetColor(WHITE_CLEAR);
    engine().scheduler().TweenAlpha(*whiteBG, WHITE_BG_ALPHA, WHITE_BG_SECONDS);
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->ZoomInUiPanel();
}

void UiHome::Show() {
    UIBase::Show();
    if (firstRunPending_) StartFirstRun();
}

void UiHome::StartFirstRun() {
    firstRunPending_ = false;
    const Player* player = Player::Instance();
    if (player != nullptr && !player->IsPlayTut())
        StartTutorialRun();
    else
        StartTapToPlayRun();
    engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    engine().prefs().Flush();
}

void UiHome::StartTutorialRun() {
    StartTapToPlayRun();
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->StartTutorial();
}

void UiHome::StartTapToPlayRun() {
    if (Player* player = Player::Instance()) player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    if (RunControl* run = RunControl::Instance()) run->StartGame(true);
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->ZoomInGamePannel();
}

void UiHome::ActionAfterShow() {
    delay = true;
    delayTimer_.Dispose();
    delayTimer_ = engine().scheduler().After(
        DELAY_SECONDS, [this] { delay = false; }, TimeMode::Real);
}

void UiHome::AfterHideAction() {
    tween.Kill();
}

void UiHome::OnDisable() {
    UIBase::OnDisable();
    tipMove_.Kill();
    descMove_.Kill();
}

void UiHome::OnDestroy() {
    delayTimer_.Dispose();
}

void UiHome::OnTick() {
    if (hackObj != nullptr) hackObj->SetActive(Constant::IS_TESTER_TOVIK());
    Player* player = Player::Instance();
    if (player == nullptr) return;
    const DataPlayer& profile = player->PLayerData();
    luckyWheelNoti->SetActive(profile.IsFreeLuckyWheel());
    dailyLoginNoti->SetActive(!profile.IsReceivedToDayGift());
}

void UiHome::OnChangeCharacter() {
    const CharacterController* characters = CharacterController::Instance();
    const Player* player = Player::Instance();
    if (characters == nullptr || player == nullptr) return;
    const CharacterConfig& c = characters->CurrentConfig();
    const int32_t pieces = player->currentHeroPiece();
    txtCharDesc->SetText(c.GetVisualText());
    txtCharName->SetText(Upper(c.charName));
    txtCharWord->SetText(c.charWord);
    for (GameObject* object : {&upgradeButton->gameObject(), upgradeButtonOff, buttonMaxLevel,
                               &playButton->gameObject(), &unlockButton->gameObject()}) {
        object->SetActive(false);
    }
    const bool owned = characters->CharacterUnlocked(c.charID);
    if (owned) {
        const int32_t cost = characters->GetUpgradeCost(c);
        txtCondition->SetText("");
        txtCharLevel->SetText("Level " + std::to_string(c.charLevel));
        txtUpgradeCost->SetText(std::to_string(pieces) + "/" + std::to_string(cost));
        if (c.MaxLevel()) {
            buttonMaxLevel->SetActive(true);
        } else if (pieces >= cost) {
            upgradeButton->gameObject().SetActive(true);
        } else {
            upgradeButtonOff->SetActive(true);
        }
        playButton->gameObject().SetActive(true);
    } else {
        unlockButton->gameObject().SetActive(true);
        const bool opensSomething = characters->CanUnlock(c) ||
                                    c.unlockType == ECharacterUnlockType::Daily_Login ||
                                    c.unlockType == ECharacterUnlockType::Lucky_Wheel;
        unlockButton->gameObject().GetComponent<UiImage>()->SetColor(opensSomething ? ScreenStyle::ACCENT
                                                                                    : ScreenStyle::DISABLED);
        txtCondition->SetText(c.unlockDesc);
        txtCharDesc->SetText(c.charDesc);
        upgradeButtonOff->SetActive(true);
        txtUpgradeCost->SetText(std::to_string(pieces) + "/0");
        txtCharLevel->SetText("Level 1");
    }
    txtUpgradeCost->transform().parent()->gameObject().SetActive(!buttonMaxLevel->activeSelf());
    portrait_->Show(c.charID, PORTRAIT_SCALE);
    portrait_->SetTint(owned ? 1.0f : LOCKED_TINT);
    RefreshDescPanel();
    charScroll->InitUI(false);
}

void UiHome::RefreshDescPanel() {
    const CharacterController& characters = *CharacterController::Instance();
    const CharacterConfig& c = characters.CurrentConfig();
    txtStory_->SetText(c.charDesc);
    const std::optional<CharacterConfig> top =
        characters.BuildConfig(c.charID, CharacterDataConfig::MAX_LEVEL);
    txtMaxBonus_->SetText(top ? top->GetVisualText() : std::string());
    const Player* player = Player::Instance();
    const int32_t best = player != nullptr ? player->GetRecord(c.charID) : 0;
    txtRecord_->SetText("Best run: " + std::to_string(best) + (best == 1 ? " day" : " days"));
}

void UiHome::SetCoinText(int32_t value) {
    shownPieces_ = value;
    textCoins->SetText(std::to_string(value));
}

void UiHome::OnChangeHeroPiece() {
    tween.Kill();
    const Player* player = Player::Instance();
    const int32_t target = player != nullptr ? player->currentHeroPiece() : shownPieces_;
    tween = engine()
                .scheduler()
                .TweenInt(shownPieces_, target, COUNTER_SECONDS, [this](int value) { SetCoinText(value); })
                .SetEase(Ease::Linear)
                .SetLink(gameObject())
                .OnComplete([this, target] { SetCoinText(target); });
    OnChangeCharacter();
}

void UiHome::OnNextChar() {
    if (CharacterController* characters = CharacterController::Instance()) characters->UINextChar();
}

void UiHome::OnPreviousChar() {
    if (CharacterController* characters = CharacterController::Instance()) characters->UIPreviousChar();
}

void UiHome::OnUnlockClicked() {
    const CharacterController* characters = CharacterController::Instance();
    if (characters == nullptr) return;
    const CharacterConfig& c = characters->CurrentConfig();
    if (characters->CanUnlock(c)) {
        UnlockCharacter();
    } else if (c.unlockType == ECharacterUnlockType::Daily_Login) {
        OpenPopupdailyLogin();
    } else if (c.unlockType == ECharacterUnlockType::Lucky_Wheel) {
        OpenLuckyWheel();
    }
}

void UiHome::UnlockCharacter() {
    CharacterController* characters = CharacterController::Instance();
    Player* player = Player::Instance();
    if (characters == nullptr || player == nullptr) return;
    characters->UnlockCharacter(characters->CurrentConfig().charID);
    const SpriteManager* sprites = SpriteManager::Instance();
    const Template* fx = sprites != nullptr && sprites->dataSprite != nullptr
                             ? scene().FindTemplate(sprites->dataSprite->fxReviceSkill)
                             : nullptr;
    if (fx != nullptr) Helper::SpawnEffect(*fx, player->transform().position(), &player->transform(), 1.0f);
}

void UiHome::OnUpgradeChar() {
    if (CharacterController* characters = CharacterController::Instance()) characters->UpgradeCharacter();
}

bool UiHome::IsReachable() {
    const DeviceServices* device = DeviceServices::Instance();
    return device == nullptr || device->IsReachable();
}

// With a saved run waiting, a run started here would resume it rather than begin a new one, so play
// waits until the continue offer is answered.
void UiHome::StartCamapaign() {
    if (delay || continuePanel->activeSelf()) return;
    if (!IsReachable()) {
        UIManager::Instance()->OpenPopupNoInternet();
        return;
    }
    if (RunControl* run = RunControl::Instance()) run->StartGame(false);
}

void UiHome::OpenPopupEndless() {
    UIManager::Instance()->OpenPopupEndless();
}
void UiHome::OpenSetting() {
    UIManager::Instance()->OpenHomeSetting();
}
void UiHome::OpenLuckyWheel() {
    UIManager::Instance()->OpenPopupLuckyWheel();
}
void UiHome::OpenPopupdailyLogin() {
    UIManager::Instance()->OpenPopupDailyLogin();
}
void UiHome::OpenPopupRate() {
    UIManager::Instance()->OpenPopUpRate();
}
void UiHome::OpenPopupMoreGame() {
    UIManager::Instance()->OpenPopupMoreGames();
}

void UiHome::CheckSave() {
    StatsController* stats = StatsController::Instance();
    if (stats == nullptr || !stats->CheckData() || !stats->LoadData()) {
        continuePanel->SetActive(false);
        return;
    }
    continuePanel->SetActive(true);
    const CharacterConfig& c = CharacterController::Instance()->CurrentConfig();
    txtContinue->SetText("Do you want continue last game?\n(" + c.charName + ", Day" +
                         std::to_string(stats->CurrentWave() + 1) + ")");
}

void UiHome::OnContinueLastGame() {
    if (!IsReachable()) {
        UIManager::Instance()->OpenPopupNoInternet();
        return;
    }
    continuePanel->SetActive(false);
    if (RunControl* run = RunControl::Instance()) run->StartGame(false);
}

void UiHome::OnSkipLastGame() {
    StatsController* stats = StatsController::Instance();
    if (stats == nullptr) return;
    if (stats->CurrentHeroPiece() > 0) {
        UIManager::Instance()->PlayFxCoin(continuePanel->GetComponent<RectTransform>());
    }
    stats->BankRun();
    continuePanel->SetActive(false);
}

bool UiHome::IsDescOpen() const {
    return descBG->activeSelf();
}

void UiHome::ShowDesc() {
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SnapDescPos();
    descButton->gameObject().SetActive(false);
    descBG->SetActive(true);
    MoveDesc(descAnchor, 1.0f, false);
}

void UiHome::HideDesc() {
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SnapUIPos();
    const RectTransform& button = *descButton->gameObject().GetComponent<RectTransform>();
    const Vector2 from = button.rect().center();
    const Rect& screen = gameObject().GetComponent<RectTransform>()->rect();
    MoveDesc({from.x - screen.center().x, from.y - screen.y}, 0.0f, true);
}

// The panel grows out of its button and shrinks back into it.
void UiHome::MoveDesc(const Vector2& to, float scale, bool closing) {
    descMove_.Kill();
    engine().scheduler().KillTweens(&descBG->transform());
    RectTransform* rect = descBG->GetComponent<RectTransform>();
    const Vector2 from = rect->anchoredPosition();
    engine().scheduler().TweenScale(descBG->transform(), scale, DESC_SECONDS).SetUpdate(true);
    descMove_ =
        engine()
            .scheduler()
            .TweenFloat(0.0f, 1.0f, DESC_SECONDS,
                        [rect, from, to](float t) { rect->SetAnchoredPosition(Vector2::Lerp(from, to, t)); })
            .SetUpdate(true)
            .SetLink(*descBG)
            .OnComplete([this, closing] {
                if (!closing) return;
                descBG->SetActive(false);
                descButton->gameObject().SetActive(true);
            });
}

void UiHome::ShowTips() {
    tipMove_.Kill();
    StopRoutine(tipRoutine_);
    if (!IsShown() || lstTips.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(lstTips.size()));
    txtTips->SetText("Tips: " + lstTips[static_cast<size_t>(pick)]);
    tipRoutine_ = StartRoutine(ScrollTip());
}

Routine UiHome::ScrollTip() {
    co_await NextFrame();
    if (!IsShown()) co_return;
    RectTransform& rect = txtTips->rectTransform();
    const float travel = rect.size().x * 0.5f + TIP_TRAVEL;
    const float y = rect.anchoredPosition().y;
    rect.SetAnchoredPosition({travel, y});
    RectTransform* moving = &rect;
    tipMove_ = engine()
                   .scheduler()
                   .TweenFloat(travel, -travel, timeShowTips,
                               [moving, y](float x) {
                                   moving->SetAnchoredPosition({x, y});
                               })
                   .SetEase(Ease::Linear)
                   .SetLink(txtTips->gameObject())
                   .OnComplete([this] { ShowTips(); });
}

void UiHome::AnswerConsent(bool consent) {
    SDKZPManager::SetConsent(consent);
    engine().prefs().SetBool(Constant::CONSENT_SETUP, consent);
    engine().prefs().Flush();
    if (consentPopup_ != nullptr) consentPopup_->SetActive(false);
}

void UiHome::GDPRAccept() {
    AnswerConsent(true);
}

void UiHome::GDPRDeny() {
    AnswerConsent(false);
}

void UiHome::GDPRLink() {
    if (DeviceServices* device = DeviceServices::Instance()) device->OpenURL(PRIVACY_URL);
}

void UiHome::HookConsentPopup(GdprPopup& popup) {
    consentPopup_ = &popup.gameObject();
    popup.btnAccept->onClick().Connect([this] { GDPRAccept(); });
    popup.btnDeny->onClick().Connect([this] { GDPRDeny(); });
    popup.btnPolicy->onClick().Connect([this] { GDPRLink(); });
}

void UiHome::HookCoinEffect(UIManager& screens) {
    scene().RegisterTemplate(Template(FX_COIN_ICON, [](Scene& world) {
        GameObject* icon = world.CreateGameObject(FX_COIN_ICON);
        icon->AddComponent<RectTransform>()->SetSize({FX_COIN_SIZE, FX_COIN_SIZE});
        ScreenStyle::SetSprite(*icon->AddComponent<UiImage>(ScreenStyle::TEXT), "icon_hero_piece");
        icon->AddComponent<PoolingObject>();
        return icon;
    }));
    screens.coinPrfs = scene().FindTemplate(FX_COIN_ICON);
    screens.coinIconTransform = coinIcon_;
}

void UiHome::HackCoin() {
    if (Player* player = Player::Instance()) player->AddHeroPiece(HACK_COIN);
}
