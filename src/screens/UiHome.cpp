/*
 * Builds the home screen from its panels, keeps pointers to the widgets it refreshes, and refills
 * them when coin, timer and character events arrive. BuildUI creates and hooks the widgets; InitUI
 * subscribes, fills them and chooses between a normal visit and a first run; Show starts a pending
 * first run; ActionAfterShow begins the wait that ends with play being accepted. Profile,
 * character and run data stay in the singletons, which are asked anew at each refresh, while the
 * screen itself keeps the piece count on display, the running tweens and a few flags.
 */
#include "screens/UiHome.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>
#include <cctype>
#include <functional>
#include <optional>
#include <utility>

#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "core/RunControl.h"
#include "data/CompositeFormat.h"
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
#include "screens/HomePlace.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/ScreenStyle.h"
#include "screens/TipsTicker.h"
#include "screens/TutorialController.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/PoolingObject.h"
#include "services/ResolutionManager.h"
#include "services/SpriteManager.h"
#include "stats/StatsController.h"

namespace {

constexpr Color WHITE_CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
// A locked character stands in the dark.
constexpr float LOCKED_TINT = 0.35f;

// The lambda takes an unsigned char because std::toupper is undefined for negative values, which a
// plain char holding a non-ASCII byte can have.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Hook(UiButton* button, std::function<void()> action) {
    button->onClick().Connect(std::move(action));
}

// The key is translated first and the values then fill the translated pattern. They are views, so
// a caller may pass a temporary such as std::to_string(5): it lives until the end of the calling
// expression, and the result is a string of its own.
std::string Formatted(const char* key, std::initializer_list<std::string_view> values) {
    std::vector<FormatArg> args(values.begin(), values.end());
    return CompositeFormat::Format(Helper::GetTranslation(key), args);
}

}  // namespace

UiHome::UiHome() : lstTips(TipsTicker::ShippedTips()) {}

void UiHome::BuildUI() {
    GameObject& root = gameObject();
    ScreenStyle::Child(canvas(), &root, "background", UiPlace::Fill())->AddComponent<UiImage>(ScreenStyle::SCREEN);
    // The light that comes up behind the character while the player looks at it.
    whiteBG = ScreenStyle::Panel(canvas(), &root, "whiteBG", HomePlace::TopCentre(0.0f, WHITE_BG_TOP, WHITE_BG_SIZE),
                                 WHITE_CLEAR);
    // ConnectPanels comes last because it reads the button pointers that BuildPanels stores.
    BuildPanels();
    BuildHackPanel();
    ConnectPanels();
}

// Built in drawing order: the description and the continue offer cover the rest.
void UiHome::BuildPanels() {
    GameObject* root = &gameObject();
    topBar_.Build(canvas(), root);
    // The panels make their widgets in Build, so the pointers here and below are copied after that
    // call, not before it.
    textCoins = topBar_.textCoins;
    character_.Build(canvas(), root);
    txtCharWord = character_.txtCharWord;
    sideButtons_.Build(canvas(), root);
    luckyWheelNoti = sideButtons_.luckyWheelNoti;
    dailyLoginNoti = sideButtons_.dailyLoginNoti;
    buttonMoreGame = sideButtons_.btnMoreGames;
    info_.Build(canvas(), root);
    txtCharName = info_.txtCharName;
    txtCharLevel = info_.txtCharLevel;
    txtCharDesc = info_.txtCharDesc;
    txtCondition = info_.txtCondition;
    descButton = info_.descButton;
    charScroll = ScreenStyle::Child(canvas(), root, "charScroll",
                                    HomePlace::TopCentre(0.0f, STRIP_TOP, {CharScroll::VIEW_WIDTH, CharScroll::VIEW_HEIGHT}))
                     ->AddComponent<CharScroll>();
    charScroll->Build(canvas());
    actions_.Build(canvas(), root);
    upgradeButton = actions_.upgradeButton;
    upgradeButtonOff = actions_.upgradeButtonOff;
    buttonMaxLevel = actions_.buttonMaxLevel;
    txtUpgradeCost = actions_.txtUpgradeCost;
    playButton = actions_.playButton;
    unlockButton = actions_.unlockButton;
    tipsBar_.Build(canvas(), root);
    txtTips = tipsBar_.txtTips;
    desc_.Build(canvas(), root);
    descBG = desc_.descBG;
    // The place ShowDesc moves the panel to. HideDesc works out its own target from the button
    // instead.
    descAnchor = HomeDescPanel::OPEN_AT;
    continue_.Build(canvas(), root);
    continuePanel = continue_.continuePanel;
    txtContinue = continue_.txtContinue;
}

void UiHome::BuildHackPanel() {
    hackObj = ScreenStyle::Child(canvas(), &gameObject(), "hackPanel", HomePlace::TopLeft(HACK_AT, HACK_SIZE));
    Hook(ScreenStyle::Button(canvas(), hackObj, "btnHackCoin", Helper::GetTranslation("home_hack_coin"), UiPlace::Fill(), ScreenStyle::NEGATIVE),
         [this] { HackCoin(); });
    // Hidden until OnTick finds the tester flag set; OnTick also hides it again once the flag is
    // gone.
    hackObj->SetActive(false);
}

// The actions capture this screen, so the buttons must not outlive it. The greyed upgrade button
// and the max-level mark are plain objects and get no action.
void UiHome::ConnectPanels() {
    Hook(topBar_.btnSetting, [this] { OpenSetting(); });
    Hook(character_.btnPrev, [this] { OnPreviousChar(); });
    Hook(character_.btnNext, [this] { OnNextChar(); });
    Hook(sideButtons_.btnLuckyWheel, [this] { OpenLuckyWheel(); });
    Hook(sideButtons_.btnDailyLogin, [this] { OpenPopupdailyLogin(); });
    Hook(sideButtons_.btnEndless, [this] { OpenPopupEndless(); });
    Hook(buttonMoreGame, [this] { OpenPopupMoreGame(); });
    Hook(descButton, [this] { ShowDesc(); });
    Hook(upgradeButton, [this] { OnUpgradeChar(); });
    Hook(playButton, [this] { StartCamapaign(); });
    Hook(unlockButton, [this] { OnUnlockClicked(); });
    Hook(desc_.button, [this] { HideDesc(); });
    Hook(continue_.btnContinue, [this] { OnContinueLastGame(); });
    Hook(continue_.btnNewGame, [this] { OnSkipLastGame(); });
}

void UiHome::InitUI() {
    const Player* player = Player::Instance();
    SetCoinText(player != nullptr ? player->currentHeroPiece() : 0);
    Listen(Constant::ON_COINS_CHANGE, [this](const EventPayload&) { OnChangeHeroPiece(); });
    Listen(Constant::TIMER_TICK_EVENT, [this](const EventPayload&) { OnTick(); });
    Listen(Constant::ON_CHANGE_CHAR, [this](const EventPayload&) { OnChangeCharacter(); });
    // The events report later changes, so both handlers are called once by hand to show the
    // present state.
    OnTick();
    OnChangeCharacter();
    // Start presses wait out the opening too, not only the two seconds after it.
    delay = true;
    // A profile that was lost is not a new player: the home screen tells them first, and the tutorial
    // waits in the settings.
    const bool lost = SavedDataLost();
    if (lost) engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    // The first run is only noted here and started by Show. Until then the visit is skipped, so no
    // rating, daily gift or continue offer gets in front of it.
    firstRunPending_ = Constant::IS_NEW_PLAYER() && !lost;
    if (!firstRunPending_) VisitHome();
    charScroll->InitUI(true);
    // Closing the panel through the usual path leaves it shrunk at its button, so the first
    // ShowDesc grows from there.
    HideDesc();
}

// A missing manager, a missing popup and a popup of another type all count as nothing lost,
// because dynamic_cast gives null for the last two.
bool UiHome::SavedDataLost() {
    const UIManager* screens = UIManager::Instance();
    const auto* popup = screens != nullptr ? dynamic_cast<const PopupDataKeptAside*>(screens->popupDataKeptAside)
                                           : nullptr;
    return popup != nullptr && popup->Pending();
}

void UiHome::VisitHome() {
    StatsController* stats = StatsController::Instance();
    const UIManager* screens = UIManager::Instance();
    // A last wave of 3 is not enough, 4 is. With saved data present the rating is left out, as
    // CheckSave may then put up the continue offer.
    if (stats != nullptr && screens != nullptr && stats->lastWave > RATE_AFTER_WAVE && !stats->CheckData() &&
        screens->CanShowRate()) {
        OpenPopupRate();
    }
    CheckSave();
    ShowTips();
    Player* player = Player::Instance();
    if (player != nullptr) player->UIMove();
    if (player != nullptr && player->PLayerData().ShowPopupDaily()) OpenPopupdailyLogin();
    // The old fade is killed and the light set back to clear, so that each visit rises from 0 to
    // 0.3 over three seconds. A fade left over from an earlier visit would write to the same
    // alpha.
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
    // Cleared before anything starts, so that another Show, even one caused by the start itself,
    // does not begin a second run.
    firstRunPending_ = false;
    const Player* player = Player::Instance();
    // The tutorial needs a player to ask; without one the run starts plain.
    if (player != nullptr && !player->IsPlayTut())
        StartTutorialRun();
    else
        StartTapToPlayRun();
    // Saved and flushed once the run has been started, so the next launch takes the normal visit.
    engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    engine().prefs().Flush();
}

void UiHome::StartTutorialRun() {
    StartTapToPlayRun();
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->StartTutorial();
}

// This start passes true to StartGame, while play and continue pass false. Each singleton is
// tested on its own, so a missing one skips just its own step.
void UiHome::StartTapToPlayRun() {
    if (Player* player = Player::Instance()) player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    if (RunControl* run = RunControl::Instance()) run->StartGame(true);
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->ZoomInGamePannel();
}

void UiHome::ActionAfterShow() {
    delay = true;
    // A timer from an earlier showing must go first. Shown at 0 s and again at 1.5 s, the old
    // timer would let presses through at 2 s instead of 3.5 s.
    delayTimer_.Dispose();
    delayTimer_ = engine().scheduler().After(
        DELAY_SECONDS, [this] { delay = false; }, TimeMode::Real);
}

void UiHome::AfterHideAction() {
    // The count stops at the number on display, which shownPieces_ also holds, so a later count
    // can go on from it.
    tween.Kill();
}

void UiHome::OnDisable() {
    UIBase::OnDisable();
    // Both tweens move widgets of this screen and call back into it when they complete, so they
    // end when it is disabled.
    tipMove_.Kill();
    descMove_.Kill();
}

void UiHome::OnDestroy() {
    // The timer's action writes to this object, so it must not fire after the object is gone.
    delayTimer_.Dispose();
}

void UiHome::OnTick() {
    // Done before the player test, so the tester panel follows its flag even while there is no
    // player.
    if (hackObj != nullptr) hackObj->SetActive(Constant::IS_TESTER_TOVIK());
    Player* player = Player::Instance();
    if (player == nullptr) return;
    const DataPlayer& profile = player->PLayerData();
    luckyWheelNoti->SetActive(profile.IsFreeLuckyWheel());
    dailyLoginNoti->SetActive(!profile.IsReceivedToDayGift());
}

// Refills everything that depends on the current character or the piece balance. It runs on a
// character change, on a balance change and once from InitUI, so it has to give the same result
// when repeated. Without a controller or a player the screen stays as it was.
void UiHome::OnChangeCharacter() {
    const CharacterController* characters = CharacterController::Instance();
    const Player* player = Player::Instance();
    if (characters == nullptr || player == nullptr) return;
    const CharacterConfig& c = characters->CurrentConfig();
    const int32_t pieces = player->currentHeroPiece();
    txtCharDesc->SetText(c.GetVisualText());
    txtCharName->SetText(Upper(Helper::GetTranslation(c.charName)));
    txtCharWord->SetText(Helper::GetTranslation(c.charWord));
    // All five are switched off first and the branches below switch on what fits, so no case has
    // to undo what another one showed.
    for (GameObject* object : {&upgradeButton->gameObject(), upgradeButtonOff, buttonMaxLevel,
                               &playButton->gameObject(), &unlockButton->gameObject()}) {
        object->SetActive(false);
    }
    const bool owned = characters->CharacterUnlocked(c.charID);
    if (owned) {
        const int32_t cost = characters->GetUpgradeCost(c);
        txtCondition->SetText("");
        txtCharLevel->SetText(Formatted("home_level", {std::to_string(c.charLevel)}));
        txtUpgradeCost->SetText(std::to_string(pieces) + "/" + std::to_string(cost));
        // The level limit is tested before the price, so a character at the top shows the
        // max-level mark however many pieces there are. Below the top, 30 pieces against a cost of
        // 50 read "30/50" with the grey button, and 50 read "50/50" with the live one.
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
        // The same three cases in which OnUnlockClicked does something. A new way to unlock has to
        // be added in both places, or the colour and the press will disagree. The grey button
        // stays active, but pressing it has no effect.
        const bool opensSomething = characters->CanUnlock(c) ||
                                    c.unlockType == ECharacterUnlockType::Daily_Login ||
                                    c.unlockType == ECharacterUnlockType::Lucky_Wheel;
        unlockButton->gameObject().GetComponent<UiImage>()->SetColor(opensSomething ? ScreenStyle::ACCENT
                                                                                    : ScreenStyle::DISABLED);
        txtCondition->SetText(c.unlockDesc);
        // Replaces the bonus text set above: a locked character shows its description instead.
        txtCharDesc->SetText(Helper::GetTranslation(c.charDesc));
        upgradeButtonOff->SetActive(true);
        txtUpgradeCost->SetText(std::to_string(pieces) + "/0");
        txtCharLevel->SetText(Formatted("home_level", {"1"}));
    }
    // Hides the whole price block at the top level. It reads the mark's state, so it has to follow
    // the branches that set it.
    txtUpgradeCost->transform().parent()->gameObject().SetActive(!buttonMaxLevel->activeSelf());
    character_.portrait->Show(c.charID, PORTRAIT_SCALE);
    character_.portrait->SetTint(owned ? 1.0f : LOCKED_TINT);
    RefreshDescPanel();
    charScroll->InitUI(false);
}

void UiHome::RefreshDescPanel() {
    // Used without a null test because OnChangeCharacter, the caller, has already made one.
    const CharacterController& characters = *CharacterController::Instance();
    const CharacterConfig& c = characters.CurrentConfig();
    desc_.txtStory->SetText(Helper::GetTranslation(c.charDesc));
    // A second configuration of the same character, built at the highest level, so the panel can
    // show what upgrading leads to. If none can be built, the text is left empty.
    const std::optional<CharacterConfig> top =
        characters.BuildConfig(c.charID, CharacterDataConfig::MAX_LEVEL);
    desc_.txtMaxBonus->SetText(top ? top->GetVisualText() : std::string());
    const Player* player = Player::Instance();
    const int32_t best = player != nullptr ? player->GetRecord(c.charID) : 0;
    // A record of 1 takes the singular text; 0 and the other values take the plural one.
    desc_.txtRecord->SetText(Formatted(best == 1 ? "home_best_run_one" : "home_best_run_many", {std::to_string(best)}));
}

void UiHome::SetCoinText(int32_t value) {
    // The number is kept beside its text because the next count starts from it.
    shownPieces_ = value;
    textCoins->SetText(std::to_string(value));
}

// Counts from the number on display, not from the old balance. If a count from 100 to 150 is at
// 125 when 50 more pieces arrive, it is killed and a new one runs from 125 to 200. Without a
// player the target is the number already shown, so nothing moves.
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
    // Called at once rather than after the count, because the new balance decides which upgrade
    // button fits.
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
    // Tested first, so a daily-login or lucky-wheel character that can already be unlocked is
    // unlocked here instead of sending the player to its popup.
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
    // The effect is optional: without the sprite data or the template it is skipped, and the
    // unlock above still stands.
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
    // Without device services the device counts as online, so their absence does not block play.
    return device == nullptr || device->IsReachable();
}

// With a saved run waiting, a run started here would resume it rather than begin a new one, so play
// waits until the continue offer is answered.
void UiHome::StartCamapaign() {
    // Comes before the connection test, so a press made too early does not bring up the
    // no-internet popup.
    if (delay || continuePanel->activeSelf()) return;
    if (!IsReachable()) {
        UIManager::Instance()->OpenPopupNoInternet();
        return;
    }
    if (RunControl* run = RunControl::Instance()) run->StartGame(false);
}

// This and the openers below hand over to the UIManager without a null test, so it has to exist
// before they are called.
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
    // The order matters: LoadData is tried only when CheckData reports a save, and the wave and
    // character below are read after it has succeeded. If either fails, the offer is hidden and
    // play is free.
    if (stats == nullptr || !stats->CheckData() || !stats->LoadData()) {
        continuePanel->SetActive(false);
        return;
    }
    continuePanel->SetActive(true);
    const CharacterConfig& c = CharacterController::Instance()->CurrentConfig();
    // The wave is shown counted from one, so a current wave of 4 reads as 5.
    txtContinue->SetText(Formatted("home_continue_question", {Helper::GetTranslation(c.charName),
                                                              std::to_string(stats->CurrentWave() + 1)}));
}

void UiHome::OnContinueLastGame() {
    // Tested before the offer is hidden, so that offline the offer stays up and can be pressed
    // again.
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
    // The count is read before BankRun takes the run over, and the effect gets the panel's
    // rectangle while the panel is still up. With no pieces there is nothing to fly.
    if (stats->CurrentHeroPiece() > 0) {
        UIManager::Instance()->PlayFxCoin(continuePanel->GetComponent<RectTransform>());
    }
    stats->BankRun();
    continuePanel->SetActive(false);
}

bool UiHome::IsDescOpen() const {
    // Stays true while the panel shrinks, because it is switched off only when that move
    // completes.
    return descBG->activeSelf();
}

void UiHome::ShowDesc() {
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SnapDescPos();
    // The button gives way to the panel and returns when a closing move has completed.
    descButton->gameObject().SetActive(false);
    descBG->SetActive(true);
    MoveDesc(descAnchor, 1.0f, false);
}

void UiHome::HideDesc() {
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SnapUIPos();
    const RectTransform& button = *descButton->gameObject().GetComponent<RectTransform>();
    const Vector2 from = button.rect().center();
    const Rect& screen = gameObject().GetComponent<RectTransform>()->rect();
    // Turns the button's centre into an offset from the middle of the screen's width and from its
    // y edge. With the screen's middle at x 360 and the button at x 600, the panel heads for x
    // 240.
    MoveDesc({from.x - screen.center().x, from.y - screen.y}, 0.0f, true);
}

// The panel grows out of its button and shrinks back into it.
void UiHome::MoveDesc(const Vector2& to, float scale, bool closing) {
    // Move and scale are separate tweens, so both are stopped. A closing move left running would
    // switch the panel off at its end even if it had been opened again meanwhile. The new move
    // starts from wherever the panel is now, so turning round halfway does not make it jump.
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
    // Stops the tip on the move and any routine still waiting to start one, so that a single chain
    // of tips runs however often this is called. The chain ends when the screen is not shown or
    // the list is empty.
    tipMove_.Kill();
    StopRoutine(tipRoutine_);
    if (!IsShown() || lstTips.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(lstTips.size()));
    txtTips->SetText(TipsTicker::Line(lstTips[static_cast<size_t>(pick)]));
    tipRoutine_ = StartRoutine(ScrollTip());
}

Routine UiHome::ScrollTip() {
    co_await NextFrame();
    // The screen may have been hidden during the frame just waited, so this is asked again.
    if (!IsShown()) co_return;
    RectTransform& rect = txtTips->rectTransform();
    // Half the tip's width is added so that long tips also begin and end fully past the same
    // point. A tip 400 wide goes from 700 to -700, one 800 wide from 900 to -900. Both take
    // timeShowTips, so the longer one moves faster.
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

// Both answers take this path: the SDK is told, then the choice is stored and flushed, then the
// popup is closed if one was hooked.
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
    // Kept so that AnswerConsent can close the popup. The policy button opens a page and leaves
    // the question standing.
    consentPopup_ = &popup.gameObject();
    popup.btnAccept->onClick().Connect([this] { GDPRAccept(); });
    popup.btnDeny->onClick().Connect([this] { GDPRDeny(); });
    popup.btnPolicy->onClick().Connect([this] { GDPRLink(); });
}

void UiHome::HookCoinEffect(UIManager& screens) {
    // The factory captures nothing and uses constants alone, so the template does not depend on
    // this screen staying alive.
    scene().RegisterTemplate(Template(FX_COIN_ICON, [](Scene& world) {
        GameObject* icon = world.CreateGameObject(FX_COIN_ICON);
        icon->AddComponent<RectTransform>()->SetSize({FX_COIN_SIZE, FX_COIN_SIZE});
        ScreenStyle::SetSprite(*icon->AddComponent<UiImage>(ScreenStyle::TEXT), "icon_hero_piece");
        icon->AddComponent<PoolingObject>();
        return icon;
    }));
    // The template is looked up by name, so it must be registered first. The icon on the next line
    // comes from the top bar, so BuildPanels must have run before this call.
    screens.coinPrfs = scene().FindTemplate(FX_COIN_ICON);
    screens.coinIconTransform = topBar_.coinIcon;
}

void UiHome::HackCoin() {
    // Changes the balance alone; the number on screen moves when ON_COINS_CHANGE reaches
    // OnChangeHeroPiece.
    if (Player* player = Player::Instance()) player->AddHeroPiece(HACK_COIN);
}
