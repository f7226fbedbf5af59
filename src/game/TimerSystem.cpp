/*
 * Drives the frame in two halves: Update advances the clock and the systems that depend on it, and
 * LateUpdate runs the callbacks queued for the end of the frame. The first Update also launches a
 * coroutine that initialises one manager per frame, skipping those that do not exist. Pausing
 * works through the time scale together with the GameManager's state, which is remembered in
 * cachedGS for ReturnTimeScale. The loading screen and the delayed stop use tweens that ignore the
 * time scale.
 */
#include "game/TimerSystem.h"

#include <utility>

#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/TimeMode.h"
#include "platform/Transform.h"
#include "platform/TweenHandle.h"
#include "player/Player.h"
#include "screens/UIManager.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"

void TimerSystem::OnAwake() {
    engine().registry().Set<GameClock>(this);
    tcount = 0.0f;
    engine().SetTargetFrameRate(TARGET_FRAME_RATE);
}

void TimerSystem::OnDestroyed() {
    engine().registry().Release<GameClock>(this);
}

// Sound joins the sequence on its third frame once it exists; the screens and the loading screen of
// the first opening take the fourth.
Routine TimerSystem::StartupSequence() {
    if (Player* player = Player::Instance()) player->Init();
    co_await NextFrame();
    if (GameManager* run = GameManager::Instance()) {
        run->Init();
        if (!run->PlayFirstLogin) {
            engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
            engine().prefs().Flush();
        }
    }
    co_await NextFrame();
    if (SoundManager* sound = SoundManager::Instance()) sound->Init();
    co_await NextFrame();
    if (UIManager* screens = UIManager::Instance()) screens->Init();
    if (firstOpen) {
        firstOpen = false;
        ShowLoadingScreen();
    }
    LogLoginDay();
    // The loading screen may still be filling here: ShowLoadingScreen only starts its tween, so
    // StartupDone does not mean the overlay has gone.
    startupDone_ = true;
}

void TimerSystem::ShowLoadingScreen() {
    if (startScene != nullptr) startScene->SetActive(true);
    Scheduler& scheduler = engine().scheduler();
    TweenHandle fill;
    if (loadingBar != nullptr) {
        loadingBar->SetLocalScale({0.0f, 1.0f, 1.0f});
        fill = scheduler.TweenScale(*loadingBar, {1.0f, 1.0f, 1.0f}, LOADING_SECONDS);
    } else {
        // Without a bar, an empty tween of the same length keeps the wait, so OnLoadingDone still
        // follows after LOADING_SECONDS.
        fill = scheduler.TweenFloat(0.0f, 1.0f, LOADING_SECONDS, [](float) {});
    }
    // The link ties the tween to this object, because the completion callback captures `this`.
    fill.SetEase(Ease::Linear).SetUpdate(true).SetLink(gameObject()).OnComplete([this] { OnLoadingDone(); });
}

// Consent is asked once per installation, whatever the answer: the flag is stored as the popup opens.
void TimerSystem::OnLoadingDone() {
    if (startScene != nullptr) startScene->SetActive(false);
    if (SDKZPManager* sdk = SDKZPManager::Instance()) sdk->appOpenAd().ShowAdIfAvailable();
    PrefStore& prefs = engine().prefs();
    // The presence of the key decides, not its value, so a stored false would also suppress the
    // popup.
    if (prefs.HasKey(Constant::GDPR_SHOWED)) return;
    if (gdprPopup != nullptr) gdprPopup->SetActive(true);
    prefs.SetBool(Constant::GDPR_SHOWED, true);
    prefs.Flush();
}

void TimerSystem::LogLoginDay() {
    Player* player = Player::Instance();
    SDKZPManager* sdk = SDKZPManager::Instance();
    if (player == nullptr || sdk == nullptr) return;
    // The day number becomes part of the event name: day 3 is logged as "player_login_day_3".
    sdk->analytics().LogEvent(std::string(LOGIN_DAY_EVENT) +
                              std::to_string(player->PLayerData().dailyLoginToDay));
}

// The sequence starts on the object's first frame, once every manager of the scene exists.
void TimerSystem::Update() {
    if (!startupStarted_) {
        startupStarted_ = true;
        StartRoutine(StartupSequence());
    }
    const float dt = Time::deltaTime();
    tcount += dt;
    // Summed frame steps fall a few ulps short of a whole second; the scheduler's tolerance keeps the
    // tick on the sixtieth frame.
    if (tcount + static_cast<float>(TIME_TOLERANCE) >= TICK_SECONDS) {
        Tick();
        // Subtracting keeps the remainder, so 1.02 carries 0.02 into the next second, and a tick
        // taken slightly early leaves a tiny negative that evens out. At most one tick happens per
        // frame: a 2.5 second step ticks once, leaves 1.5 and ticks again on the next frame.
        tcount -= TICK_SECONDS;
    }
    TimerUpdate(dt);
}

// The event goes out with or without a player, and before the check for a new day.
void TimerSystem::Tick() {
    engine().events().Emit(Constant::TIMER_TICK_EVENT);
    if (Player* player = Player::Instance()) player->PLayerData().CheckNewDay();
}

void TimerSystem::TimerUpdate(float t) {
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->OnUpdate(t);
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->OnUpdate(t);
}

void TimerSystem::StopTimeScale() {
    Time::SetTimeScale(0.0f);
    GameManager* run = GameManager::Instance();
    if (run == nullptr) return;
    cachedGS = run->State;
    run->SetState(GameState::Pause);
}

// The tween's value is ignored; it serves as a timer of `t` real seconds. The callback runs before
// the stop, so it still sees time running, and a state it sets on the GameManager is the one that
// gets cached.
void TimerSystem::StopTimeScale(float t, std::function<void()> cb) {
    engine()
        .scheduler()
        .TweenInt(1, 0, t, [](int) {})
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([this, callback = std::move(cb)] {
            if (callback) callback();
            StopTimeScale();
        });
}

void TimerSystem::ReturnTimeScale() {
    Time::SetTimeScale(1.0f);
    GameManager* run = GameManager::Instance();
    // Gameplay is the one state put back; with another cached state only the time scale changes.
    if (run != nullptr && cachedGS == GameState::Gameplay) run->SetState(GameState::Gameplay);
}

bool TimerSystem::IsNormalGame() const {
    const GameManager* run = GameManager::Instance();
    // The exact comparison holds because ReturnTimeScale assigns the literal 1.0f. A slowed scale
    // such as 0.5 does not count as normal.
    return run != nullptr && run->State == GameState::Gameplay && Time::timeScale() == 1.0f;
}

void TimerSystem::WaitOneFrame(std::function<void()> cb) {
    // Empty callbacks are dropped here, which lets LateUpdate call each entry unchecked.
    if (cb) endOfFrame_.push_back(std::move(cb));
}

// Callbacks queued while these run wait for the end of the next frame.
void TimerSystem::LateUpdate() {
    // running_ is empty at this point, so the swap empties endOfFrame_. A callback that calls
    // WaitOneFrame then grows that list and not the one being walked.
    running_.swap(endOfFrame_);
    for (const auto& cb : running_) cb();
    running_.clear();
}
