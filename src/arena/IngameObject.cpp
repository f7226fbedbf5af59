/*
 * Handles pickups from spawning to collection. SpawnCoin and SpawnItemIngame take one from the
 * pool and set its type and value. It then waits until a touch or the collector's range calls
 * Recevied, after which OnUpdate flies it to the collector and hands it to ArenaRewards on a later
 * update. Coins are also listed in the pooler to limit how many lie about, and Despawn takes them
 * off that list.
 */
#include "arena/IngameObject.h"

#include "arena/ArenaRewards.h"
#include "arena/PickupCollector.h"
#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "data/PickupConfig.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LoopType.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"
#include "services/SpriteManager.h"

namespace {

// Null when either the manager or its data is absent, so a result that isn't null also proves that
// the manager exists.
const DataSprite* Catalogue() {
    const SpriteManager* manager = SpriteManager::Instance();
    return manager != nullptr ? manager->dataSprite : nullptr;
}

const Template* FindTemplate(const std::string& name) {
    return name.empty() ? nullptr : Engine::Instance()->scene().FindTemplate(name);
}

}  // namespace

void IngameObject::OnSpawn() {
    // Both flags and the speed are reset because a pooled pickup still holds the state of its last
    // flight.
    reviced = false;
    revicedFrame = false;
    const DataSprite* catalogue = Catalogue();
    reviceSpeed = catalogue != nullptr ? catalogue->itemFlySpeed : 0.0f;
    if (runAnim && !spriteSet.empty() && animPlayTime > 0.0f) {
        // Spreads the play time over the frames: 0.5 s with 5 sprites changes every 0.1 s. The
        // test above keeps out empty sets, which would divide by zero.
        const float frameTime = animPlayTime / static_cast<float>(spriteSet.size());
        disposable().Add(engine().scheduler().Every(frameTime, [this] { NextFrame(); }));
    }
}

void IngameObject::NextFrame() {
    spId += 1;
    if (spId >= static_cast<int>(spriteSet.size())) spId = 0;
    icon->SetSprite(spriteSet[static_cast<size_t>(spId)]);
}

void IngameObject::SetSprite(const Sprite* _icon, int _sortingOder) {
    icon->SetSprite(_icon);
    icon->SetSortingOrder(_sortingOder);
}

// Gives heals and chests their bobbing and glow. Type and position must be set before the call, as
// both are read here once.
void IngameObject::CheckType() {
    if (type != EItemInGame::Heal && type != EItemInGame::Chest) return;
    Transform& iconTransform = icon->transform();
    // A bob killed halfway leaves the icon off centre, so it is put back before the new one
    // starts.
    iconTransform.SetLocalPosition(Vector3::Zero());
    // The tween moves the icon in world space, so the top is worked out from the pickup's own
    // position.
    const Vector3 top = transform().position() + transform().up() * BOB_HEIGHT;
    idleTween = engine()
                    .scheduler()
                    .TweenMove(iconTransform, top, BOB_TIME)
                    .SetEase(Ease::InOutQuad)
                    .SetLoops(BOB_LOOPS, LoopType::Yoyo);
    const DataSprite* catalogue = Catalogue();
    const Template* glow = catalogue != nullptr ? scene().FindTemplate(catalogue->fxItem) : nullptr;
    if (glow != nullptr) fxItem.Reset(Helper::SpawnEffect(*glow, transform().position(), nullptr, 1.0f));
}

// Starts the flight and does not yet grant anything. Later calls return at once, so a touch during
// the flight changes nothing.
void IngameObject::Recevied(bool /*fly*/) {
    if (reviced) return;
    // The bob has to stop, or it would keep pulling the icon to a fixed place while the pickup
    // flies off.
    idleTween.Kill();
    reviced = true;
    if (PoolingObject* glow = fxItem.get()) glow->Despawn();
    fxItem.Reset(nullptr);
}

void IngameObject::OnTriggerEnter2D(Collider2D& /*other*/) {
    Recevied(false);
}

bool IngameObject::OnScreen(const Vector3& position) const {
    const ResolutionManager* screen = ResolutionManager::Instance();
    // With no screen manager this is false, so pickups are hidden and range doesn't draw them in,
    // though a touch still does.
    return screen != nullptr && screen->IsPointInScreen(position, SCREEN_MARGIN, SCREEN_MARGIN);
}

void IngameObject::OnUpdate(float t) {
    const PickupCollector* collector = PickupCollector::Instance();
    if (collector == nullptr) return;
    const Vector3 position = transform().position();
    const bool onScreen = OnScreen(position);
    // Pickups out of view are not drawn but go on updating, so one already in flight still
    // arrives.
    if (icon->enabled() != onScreen) icon->SetEnabled(onScreen);
    const Vector3 target = collector->CollectPosition();
    if (reviced) {
        if (revicedFrame) {
            // A pickup that has arrived waits where it landed until the collector can take it, and
            // tries again on each update.
            if (!collector->CanCollect()) return;
            // Comes before the despawn so that the receiver can still read type and value.
            if (ArenaRewards* rewards = ArenaRewards::Instance()) rewards->ReceiveItem(this);
            Despawn();
            return;
        }
        Fly(position, target, t);
        return;
    }
    const float range = collector->AbsorbRange();
    // Squared lengths avoid a root: with range 3, an offset of (2, 2) gives 8, which is within 9.
    // The flight itself begins on the next update.
    if (onScreen && (target - position).SqrMagnitude() <= range * range) Recevied(false);
}

void IngameObject::Fly(const Vector3& position, const Vector3& target, float t) {
    const float step = reviceSpeed * t;
    // Snaps to the target when this step would reach it: speed 10 over 0.02 s covers 0.2, enough
    // for a distance of 0.15. A step of zero never counts as arriving, even right on the target.
    if (step > 0.0f && (target - position).SqrMagnitude() <= step * step) {
        transform().SetPosition(target);
        // Only notes the arrival; OnUpdate gives the reward from the next update on.
        revicedFrame = true;
    } else {
        transform().SetPosition(Vector3::MoveTowards(position, target, step));
    }
    const DataSprite* catalogue = Catalogue();
    // The speed grows during the flight, so the pickup can catch a collector that moves away.
    if (catalogue != nullptr) reviceSpeed += catalogue->itemFlySpeedIncrease * t;
}

void IngameObject::Despawn() {
    idleTween.Kill();
    if (type == EItemInGame::coin) {
        // Frees the coin's place under the limit. Relies on the type that SpawnCoin sets.
        if (ObjectPooler* pooler = ObjectPooler::Instance()) std::erase(pooler->lstCoin, this);
    }
    PoolingObject::Despawn();
}

Template IngameObject::MakeTemplate(const PickupConfig& config, const SpriteCache& sprites) {
    std::vector<Sprite> frames;
    for (const std::string& name : config.frames) {
        // Names without a sprite are skipped, so the animation may have fewer frames than the
        // configuration lists.
        if (const Sprite* frame = sprites.Find(name)) frames.push_back(*frame);
    }
    const Sprite* look = sprites.Find(config.sprite);
    const Sprite still = look != nullptr ? *look : Sprite();
    return Template(config.name, [frames, still, config](Scene& scene) {
        GameObject* root = scene.CreateGameObject(config.name);
        root->SetLayer(PhysicsLayers::PICKUP);
        auto* pickup = root->AddComponent<IngameObject>();
        // The icon is a child object so that it can bob while the collider on the root stays put.
        GameObject* iconObject = scene.CreateGameObject("icon", &root->transform());
        pickup->icon = iconObject->AddComponent<SpriteRenderer>();
        pickup->icon->SetSprite(still);
        pickup->icon->SetSortingLayer(Constant::SortingLayerIndex("Object"));
        pickup->_collider = root->AddComponent<CircleCollider2D>(config.colliderRadius);
        pickup->_collider->SetIsTrigger(true);
        pickup->runAnim = config.runAnim;
        pickup->spriteSet = frames;
        pickup->animPlayTime = config.animPlayTime;
        return root;
    });
}

void IngameObject::SpawnCoin(const Vector3& position, int32_t value) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    const DataSprite* catalogue = Catalogue();
    if (pooler == nullptr || catalogue == nullptr) return;
    // At the limit the value goes straight to the pooler and no coin object appears. With a limit
    // of 50, the coin after the fiftieth is handled this way.
    if (static_cast<int>(pooler->lstCoin.size()) >= pooler->maxCoinInGame) {
        pooler->AddCoin(value);
        return;
    }
    const Template* coinTemplate = FindTemplate(catalogue->coinItemPrfabs);
    IngameObject* coin = coinTemplate != nullptr ? Helper::Spawn<IngameObject>(*coinTemplate, position, nullptr) : nullptr;
    if (coin == nullptr) return;
    // Type and value are set after the spawn, so OnSpawn must not depend on them.
    coin->type = EItemInGame::coin;
    coin->value = value;
    pooler->lstCoin.push_back(coin);
}

// Asks the pooler for copies of the item template ahead of need; does nothing if the pooler,
// catalogue or template is absent.
void IngameObject::ReserveItems(size_t count) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    const DataSprite* catalogue = Catalogue();
    if (pooler == nullptr || catalogue == nullptr) return;
    if (const Template* itemTemplate = FindTemplate(catalogue->ingameItemPrefabs)) pooler->Reserve(*itemTemplate, count);
}

// Returns the new pickup, or null when something it needs is absent, so callers must allow for
// getting none.
IngameObject* IngameObject::SpawnItemIngame(const Vector3& position, int32_t value, EItemInGame type) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    const SpriteManager* manager = SpriteManager::Instance();
    const DataSprite* catalogue = Catalogue();
    if (pooler == nullptr || catalogue == nullptr) return nullptr;
    const Template* itemTemplate = FindTemplate(catalogue->ingameItemPrefabs);
    IngameObject* item = itemTemplate != nullptr ? Helper::Spawn<IngameObject>(*itemTemplate, position, nullptr) : nullptr;
    if (item == nullptr) return nullptr;
    item->type = type;
    item->value = value;
    // The manager needs no null test of its own, since the catalogue found above came from it.
    const Sprite* icon = Engine::Instance()->renderer().sprites().Find(manager->GetSpriteItemInGame(type));
    item->SetSprite(icon, manager->GetSortingOder(type));
    pooler->listItemInGames.push_back(item);
    // Comes last because it depends on the type and position set by now.
    item->CheckType();
    return item;
}
