/*
 * Drives one sprite renderer with two separate tweens: the walk squash, which StepWalk advances by
 * hand, and the hit flash, which runs on the scheduler. Init must come first, because sprites and
 * timings are read through Owner; it connects TakeDamage to the owner's damage signal and starts
 * the walk. OnDisable undoes both, so a later Init starts from a clean state.
 */
#include "enemies/EnemySpriteController.h"

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/LoopType.h"
#include "platform/Prefetch.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"
#include "services/SpriteManager.h"

float EnemySpriteController::animLoopInterval() const {
    return Owner->animFrameRate;
}

float EnemySpriteController::flashTime() const {
    return Owner->flashTime;
}

const Sprite& EnemySpriteController::animSprite() const {
    return Owner->spriteViual;
}

const Sprite& EnemySpriteController::flashSprite() const {
    return Owner->spriteFlash;
}

void EnemySpriteController::Init(Enemy* _owner) {
    // The old connection goes before Owner is overwritten; otherwise a repeated Init would leave
    // two, and each hit would run TakeDamage twice.
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    Owner = _owner;
    damageConnection_ =
        Owner->OnTakeDamage.Connect([this](bool shocked, bool crit) { TakeDamage(shocked, crit); });
    RunAnimRun();
}

void EnemySpriteController::RunAnimRun() {
    spr->SetColor(Color::White());
    spr->SetSprite(animSprite());
    Scheduler& scheduler = engine().scheduler();
    Transform& body = spr->transform();
    body_ = &body;
    // Ends scheduler tweens on the body, which would fight the walk over its scale; walk_ is not
    // among them and is set up anew below.
    scheduler.KillTweens(&body);
    body.SetLocalScale({1.0f, 1.0f, 0.0f});
    // One loop is one leg of the yoyo: an animFrameRate of 0.25 takes 0.5 seconds to squash and
    // another 0.5 to return.
    walk_.InitTransform(Tween::Kind::Scale, body, {SQUASH_X, SQUASH_Y, 0.0f}, animLoopInterval() * 2.0f);
    walk_.SetLoops(-1, LoopType::Yoyo);
    walking_ = true;
    walkStartFrame_ = Time::frameCount();
}

void EnemySpriteController::PrefetchSelf() const {
    // Covers one range, from the start of the controller to the first WALK_STEP_BYTES of walk_.
    PrefetchUpTo(this, reinterpret_cast<const char*>(&walk_) + WALK_STEP_BYTES);
}

void EnemySpriteController::PrefetchSprite() const {
    ::Prefetch(spr, sizeof(SpriteRenderer));
    // Null until the first RunAnimRun.
    if (body_ != nullptr) body_->Prefetch();
}

void EnemySpriteController::StepWalk(float t) {
    if (walking_ && Time::frameCount() > walkStartFrame_) walk_.Step(t, t);
}

void EnemySpriteController::OnUpdate(const Vector3& position) {
    spr->SetSortingOrder(Helper::GetSorting(position));
}

void EnemySpriteController::TakeDamage(bool shocked, bool /*showHit*/) {
    if (Owner->IgnoreFlashHit()) return;
    // The shock's frame is drawn whatever is shown, so the option never changes the run's numbers.
    const Sprite* shock = shocked ? RandomShockSprite() : nullptr;
    if (!DisplaySettings::Current().reducedFlashes) spr->SetSprite(shock != nullptr ? *shock : flashSprite());
    // A hit during a flash restarts its full length: with a flashTime of 0.1, a second hit 0.06
    // seconds in keeps the flash until 0.16. The walking sprite is looked up only on completion.
    flash_.Stop();
    flash_.tween().InitFloat(0.0f, 1.0f, flashTime(), nullptr);
    flash_.tween().SetOnComplete([this] { spr->SetSprite(animSprite()); });
    flash_.Run(engine().scheduler());
}

const Sprite* EnemySpriteController::RandomShockSprite() const {
    const SpriteManager* manager = SpriteManager::Instance();
    const DataSprite* data = manager != nullptr ? manager->dataSprite : nullptr;
    if (data == nullptr || data->ElectricShockSprite.empty()) return nullptr;
    const int count = static_cast<int>(data->ElectricShockSprite.size());
    const std::string& name =
        data->ElectricShockSprite[static_cast<size_t>(engine().random().Range(0, count))];
    return engine().renderer().sprites().Find(name);
}

// Leaves the sprite at whatever scale it had reached; Resume starts over from full scale instead
// of continuing.
void EnemySpriteController::Pause() {
    engine().scheduler().KillTweens(&spr->transform());
    walking_ = false;
}

void EnemySpriteController::Resume() {
    RunAnimRun();
}

void EnemySpriteController::FlipX(bool flip) {
    spr->SetFlipX(flip);
}

void EnemySpriteController::EnableSprite(bool end) {
    spr->SetEnabled(end);
}

void EnemySpriteController::OnDisable() {
    Scheduler& scheduler = engine().scheduler();
    // Colour tweens and transform tweens have different targets, so each needs its own call.
    scheduler.KillTweens(static_cast<const ColorTarget*>(spr));
    scheduler.KillTweens(&spr->transform());
    walking_ = false;
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    // Zeroed so that the next Init does not disconnect an id that is already gone.
    damageConnection_ = 0;
    flash_.Stop();
}
