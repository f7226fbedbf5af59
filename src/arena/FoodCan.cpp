/*
 * Gives a breakable can its health, burning and drops. Hits and burn ticks both go through
 * TakeDamage, which leads to Die once health runs out; Die hands out the rewards and then calls
 * Despawn. The end of the day calls Despawn directly and so skips the rewards. The burn timers and
 * the flame effect belong to the can and are ended on either path.
 */
#include "arena/FoodCan.h"

#include "arena/ArenaRewards.h"
#include "arena/IngameObject.h"
#include "core/Constant.h"
#include "core/RunControl.h"
#include "data/DataArena.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/SpriteManager.h"
#include "stats/StatsController.h"

void FoodCan::OnSpawn() {
    const RunControl* run = RunControl::Instance();
    // Scaled at each spawn, as the multiplier may differ between spawns. With no run it is 1, so a
    // base of 10 stays 10.
    maxHp = currentHP = (run != nullptr ? run->GetHPMultiple() : 1.0f) * baseHp;
    disposable().Add(engine().events().SubscribeDisposable(Constant::ON_END_DAY,
                                                           [this](const EventPayload&) { Despawn(); }));
    isAlive = true;
    // Every can standing drops a heal when it breaks, and heals lie on the ground until walked over:
    // the copy is made now, off the fight's frames.
    if (const ObjectPooler* pooler = ObjectPooler::Instance()) IngameObject::ReserveItems(pooler->ActiveCount(poolingKey));
}

void FoodCan::TakeDamage(float value, bool crit) {
    // A can that has broken ignores further hits, so several in one step yield a single drop.
    if (!isAlive) return;
    const StatsController* stats = StatsController::Instance();
    if (stats != nullptr && stats->OneHitFood.Value()) {
        Die();
    } else {
        // A critical hit of 6 takes 12 health.
        if (crit) value *= 2.0f;
        currentHP -= value;
        if (currentHP <= 0.0f) Die();
    }
    Helper::ShowTextDamage(value, transform().position(),
                           crit ? ETextDamageType::Crit : ETextDamageType::Hit);
}

void FoodCan::Die() {
    // Cleared before the rewards and listeners run, so damage they cause can't break the can a
    // second time.
    isAlive = false;
    const Vector3 position = transform().position();
    if (ArenaRewards* rewards = ArenaRewards::Instance()) rewards->DropCoin(position, coinDrop);
    IngameObject::SpawnItemIngame(position, HEAL_VALUE, EItemInGame::Heal);
    // Told before the despawn, while the can is still in place.
    OnCanFoodDie.Invoke(this);
    Despawn();
}

// A new burn replaces the old one and does not stack. Damage 8 gives ticks of 2 after one, two,
// three and four seconds, 8 in all, and a second burn starts that count again.
void FoodCan::AddBurning(float damage) {
    burningDispose.Dispose();
    burningDispose.Reset();
    Scheduler& scheduler = engine().scheduler();
    burningDispose.Add(
        scheduler.Every(BURN_TICK_INTERVAL, [this, damage] { TakeDamage(damage * BURN_TICK_SHARE, false); }));
    burningDispose.Add(scheduler.After(BURN_DURATION, [this] { StopBurn(); }));
    // A renewed burn keeps the flame that is already showing.
    if (burnFx) return;
    const SpriteManager* manager = SpriteManager::Instance();
    const Template* fx = manager != nullptr && manager->dataSprite != nullptr
                             ? scene().FindTemplate(manager->dataSprite->fxBurn)
                             : nullptr;
    if (fx != nullptr) burnFx.Reset(Helper::SpawnEffect(*fx, transform().position(), &transform(), 1.0f));
}

void FoodCan::StopBurn() {
    burningDispose.Dispose();
    // The effect may have gone by itself, in which case the reference gives null.
    if (PoolingObject* fx = burnFx.get()) fx->Despawn();
    burnFx.Reset(nullptr);
}

void FoodCan::Despawn() {
    // Ends the burn first, so no tick or flame carries over to the can's next use from the pool.
    StopBurn();
    PoolingObject::Despawn();
    isAlive = false;
}

Template FoodCan::MakeTemplate(const FoodCanConfig& config, const SpriteCache& sprites) {
    const Sprite* found = sprites.Find(config.sprite);
    // Copied into the template so that building a can later needs no sprite lookup. An unknown
    // name gives an empty sprite.
    const Sprite look = found != nullptr ? *found : Sprite();
    return Template(config.name, [config, look](Scene& scene) {
        GameObject* root = scene.CreateGameObject(config.name);
        // Player attacks and area damage look for their targets on the enemies' layer.
        root->SetLayer(Constant::CollisionLayerIndex("Enemy"));
        auto* can = root->AddComponent<FoodCan>();
        can->baseHp = config.baseHp;
        can->coinDrop = config.coinDrop;
        can->icon = root->AddComponent<SpriteRenderer>();
        can->icon->SetSprite(look);
        can->icon->SetSortingLayer(Constant::SortingLayerIndex("Object"));
        root->AddComponent<CircleCollider2D>(config.colliderRadius);
        return root;
    });
}
