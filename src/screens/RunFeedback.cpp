/*
 * Turns damage and level-up events into a camera shake, a glow along the screen edges and a burst
 * over the player. The event handlers only set timers and strengths; Update then counts these down
 * each frame and writes the result to the camera, the canvas group and the burst. Build creates
 * the objects once, and OnDisable drops the subscriptions and puts the picture back to rest.
 */
#include "screens/RunFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/Constant.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "player/Player.h"
#include "screens/ScreenStyle.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"

namespace {

constexpr Color HURT_RED{0.85f, 0.02f, 0.04f, 1.0f};
constexpr float SHAKE_TURNS = 5.0f;
constexpr float TWO_PI = 6.2831853f;
constexpr float LEVEL_UP_LIFT = 1.3f;
constexpr float LEVEL_UP_RISE = 0.6f;
constexpr float LEVEL_TEXT_SIZE = 0.42f;
constexpr float RING_START_SCALE = 0.4f;
constexpr float RING_END_SCALE = 2.4f;
constexpr Color LEVEL_UP_GOLD{1.0f, 0.84f, 0.25f, 1.0f};

// Falls from 1 to 0 over the last part of a time span.
float FadeTail(float age, float span) {
    const float t = std::clamp(age / span, 0.0f, 1.0f);
    // The value stays at 1 for the first 60 percent of the span. For a span of 1.2 and an age of
    // 0.96, t is 0.8 and the result is 1 - 0.2 / 0.4 = 0.5.
    return t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
}

}  // namespace

void RunFeedback::Build(UiCanvas& canvas, Scene& scene) {
    BuildVignette(canvas);
    BuildLevelUp(scene);
}

// Bands of growing depth laid over each other along the four edges: where they all overlap, at the very
// edge, the red is deepest, and it thins out toward the middle of the screen.
void RunFeedback::BuildVignette(UiCanvas& canvas) {
    GameObject* root = ScreenStyle::Child(canvas, &gameObject(), "hurtVignette", UiPlace::Fill());
    vignette_ = root->AddComponent<CanvasGroup>();
    vignette_->SetAlpha(0.0f);
    // The group fills the canvas, so it has to let presses through to the screens below.
    vignette_->SetBlocksRaycasts(false);
    const Color band = HURT_RED.WithAlpha(0.18f);
    for (int i = 1; i <= VIGNETTE_BANDS; ++i) {
        // Depths run from 110 / 6, about 18, up to 110. At the very edge all six bands overlap,
        // which with ordinary alpha blending covers 1 - 0.82^6, about 0.70, before the group's own
        // alpha is applied.
        const float depth = VIGNETTE_DEPTH * static_cast<float>(i) / VIGNETTE_BANDS;
        const float tall = CanvasFit::CANVAS_HEIGHT;
        const float wide = CanvasFit::CANVAS_WIDTH;
        ScreenStyle::Child(canvas, root, "top", {{0.5f, 0.0f}, {}, {wide, depth}, {0.5f, 0.0f}})
            ->AddComponent<UiImage>(band);
        ScreenStyle::Child(canvas, root, "bottom", {{0.5f, 1.0f}, {}, {wide, depth}, {0.5f, 1.0f}})
            ->AddComponent<UiImage>(band);
        ScreenStyle::Child(canvas, root, "left", {{0.0f, 0.5f}, {}, {depth, tall}, {0.0f, 0.5f}})
            ->AddComponent<UiImage>(band);
        ScreenStyle::Child(canvas, root, "right", {{1.0f, 0.5f}, {}, {depth, tall}, {1.0f, 0.5f}})
            ->AddComponent<UiImage>(band);
    }
}

// Made once here and only moved and shown later, so a level-up creates no object during the fight.
void RunFeedback::BuildLevelUp(Scene& scene) {
    GameObject* burst = scene.CreateGameObject("LevelUpBurst");
    // The ring and the text are children of this object and are held by plain pointers, so
    // levelUp_ must be checked before either is used.
    levelUp_ = burst;
    GameObject* ring = scene.CreateGameObject("ring", &burst->transform());
    ring_ = ring->AddComponent<SpriteRenderer>();
    if (const Sprite* sprite = engine().renderer().sprites().Find("fx_levelup_ring"))
        ring_->SetSprite(*sprite);
    ring_->SetSortingLayer(Constant::SortingLayerIndex("FxFlying"));
    GameObject* text = scene.CreateGameObject("text", &burst->transform());
    levelText_ = text->AddComponent<TextRenderer>();
    levelText_->SetText(Helper::GetTranslation("hud_level_up"));
    levelText_->SetFont(FontStyle::Bold);
    levelText_->SetAlign(TextAlign::Center);
    levelText_->SetPivot({0.5f, 0.5f});
    levelText_->SetSize(LEVEL_TEXT_SIZE);
    levelText_->SetShadow(Color::Black().WithAlpha(0.7f));
    levelText_->SetSortingLayer(Constant::SortingLayerIndex("UI"));
    burst->SetActive(false);
}

void RunFeedback::OnEnable() {
    // Both handlers capture this, so the subscriptions must not outlive the enabled time;
    // OnDisable disposes of them.
    EventBus& events = engine().events();
    hurt_ = events.SubscribeDisposable(Constant::ON_PLAYER_TAKE_DAMAGE,
                                       [this](const EventPayload& payload) { OnPlayerHurt(payload.value); });
    levelUpEvent_ =
        events.SubscribeDisposable(Constant::ON_LEVEL_UP, [this](const EventPayload&) { OnLevelUp(); });
}

void RunFeedback::OnDisable() {
    hurt_.Dispose();
    levelUpEvent_.Dispose();
    StopAll();
}

float RunFeedback::HurtStrength(float damage, float maxHp) {
    // Written as negated comparisons so that a NaN also ends here with strength 0, as do zero and
    // negative values.
    if (!(damage > 0.0f) || !(maxHp > 0.0f)) return 0.0f;
    // A blow of 10 against 100 hit points is a share of 0.1, and 0.1 / 0.2 gives strength 0.5.
    // From 20 points up the result stays at 1.
    return std::clamp(damage / maxHp / FULL_STRENGTH_SHARE, 0.0f, 1.0f);
}

Vector2 RunFeedback::ShakeOffset(float elapsed, float strength) {
    const float t = std::clamp(elapsed / SHAKE_SECONDS, 0.0f, 1.0f);
    // The amplitude falls in a straight line and is exactly 0 at the end, so the picture comes to
    // rest without a jump. Halfway through a full-strength shake it is 16 * 0.5 = 8.
    const float amplitude = SHAKE_RANGE * strength * (1.0f - t);
    const float angle = t * SHAKE_TURNS * TWO_PI;
    // Unequal rates on the two axes keep the wobble from tracing a line.
    return {amplitude * std::sin(angle), amplitude * std::sin(angle * 1.5f + 1.0f) * 0.6f};
}

void RunFeedback::OnPlayerHurt(float damage) {
    const Player* player = Player::Instance();
    // Without a player the maximum is 0, which makes the strength 0, and the blow is ignored.
    const float strength = HurtStrength(damage, player != nullptr ? player->MaxHp() : 0.0f);
    if (strength < MIN_STRENGTH) return;
    const DisplayOptions& options = DisplaySettings::Current();
    // A running shake counts with half its strength: an old 1.0 and a new 0.2 restart the shake at
    // 0.5. Once it has run out, only the new blow counts.
    if (options.screenShake) {
        // A blow during a strong shake does not cut it short.
        shakeStrength_ = std::max(strength, shakeLeft_ > 0.0f ? shakeStrength_ * 0.5f : 0.0f);
        shakeLeft_ = SHAKE_SECONDS;
    }
    if (!options.reducedFlashes) {
        vignetteLeft_ = VIGNETTE_SECONDS;
        vignetteStrength_ = std::max(strength, vignetteAlpha() / VIGNETTE_MAX_ALPHA);
    }
}

void RunFeedback::OnLevelUp() {
    GameObject* burst = levelUp_.get();
    if (burst == nullptr) return;
    levelUpAge_ = 0.0f;
    burst->SetActive(true);
    // A step of zero places, scales and colours the burst at once, so it is not shown where the
    // last one ended. A level-up during a running burst starts it again from age 0.
    StepLevelUp(0.0f);
}

// Real time: a blow taken just before a pause still settles, and the pause shows a still picture.
void RunFeedback::Update() {
    const float dt = Time::unscaledDeltaTime();
    StepShake(dt);
    StepVignette(dt);
    // The burst uses game time, unlike the two steps above, so it stands still while the game's
    // time is stopped.
    StepLevelUp(Time::deltaTime());
}

void RunFeedback::StepShake(float dt) {
    Camera* camera = Camera::main();
    if (camera == nullptr) return;
    // The option is read every frame, so switching it off in the middle of a shake removes the
    // shift on the next step.
    if (shakeLeft_ <= 0.0f || !DisplaySettings::Current().screenShake) {
        shakeLeft_ = 0.0f;
        camera->SetDrawShift({});
        return;
    }
    // The time is taken off before the offset is worked out, so the last step lands on the full
    // duration and gives a zero shift.
    shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
    camera->SetDrawShift(ShakeOffset(SHAKE_SECONDS - shakeLeft_, shakeStrength_));
}

void RunFeedback::StepVignette(float dt) {
    if (vignette_ == nullptr) return;
    vignetteLeft_ = std::max(vignetteLeft_ - dt, 0.0f);
    if (DisplaySettings::Current().reducedFlashes) vignetteLeft_ = 0.0f;
    vignette_->SetAlpha(vignetteAlpha());
}

float RunFeedback::vignetteAlpha() const {
    // With strength 0.5 and 0.3 of the 0.6 seconds left, this gives 0.6 * 0.5 * 0.5 = 0.15.
    return VIGNETTE_MAX_ALPHA * vignetteStrength_ * (vignetteLeft_ / VIGNETTE_SECONDS);
}

bool RunFeedback::levelUpShown() const {
    const GameObject* burst = levelUp_.get();
    return burst != nullptr && burst->activeSelf();
}

void RunFeedback::StepLevelUp(float dt) {
    GameObject* burst = levelUp_.get();
    // A negative age means that no burst is running.
    if (levelUpAge_ < 0.0f || burst == nullptr) return;
    levelUpAge_ += dt;
    if (levelUpAge_ >= LEVEL_UP_SECONDS) {
        levelUpAge_ = -1.0f;
        burst->SetActive(false);
        return;
    }
    const Player* player = Player::Instance();
    // The position is read anew each step, so the burst follows a moving player; without one it
    // sits at the world's origin.
    const Vector3 base = player != nullptr ? player->transform().position() : Vector3::Zero();
    burst->transform().SetPosition(base);
    const float t = levelUpAge_ / LEVEL_UP_SECONDS;
    const float fade = FadeTail(levelUpAge_, LEVEL_UP_SECONDS);
    // The ring runs at double speed and is gone at half time, while the text stays. At 0.3 seconds
    // t is 0.25 and ringT 0.5, so the scale is 0.4 + 2.0 * 0.5 = 1.4 and the alpha 0.5.
    const float ringT = std::min(t * 2.0f, 1.0f);
    ring_->transform().SetLocalScale(Vector3::One() *
                                     (RING_START_SCALE + (RING_END_SCALE - RING_START_SCALE) * ringT));
    ring_->SetColor(LEVEL_UP_GOLD.WithAlpha(1.0f - ringT));
    levelText_->transform().SetLocalPosition({0.0f, LEVEL_UP_LIFT + LEVEL_UP_RISE * t, 0.0f});
    levelText_->SetColor(LEVEL_UP_GOLD.WithAlpha(fade));
}

void RunFeedback::StopAll() {
    shakeLeft_ = 0.0f;
    vignetteLeft_ = 0.0f;
    // The shift and the alpha are cleared directly here, because they would keep their last values
    // if no further Update came.
    if (Camera* camera = Camera::main()) camera->SetDrawShift({});
    if (vignette_ != nullptr) vignette_->SetAlpha(0.0f);
    levelUpAge_ = -1.0f;
    if (GameObject* burst = levelUp_.get()) burst->SetActive(false);
}
