#include "weapons/TimerBombBullet.h"

#include <algorithm>

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "weapons/TimerBomb.h"
#include "weapons/WeaponLook.h"

void TimerBombBullet::ApplyLook(const WeaponLook& look, const Scene& scene) {
    ExploseBullet::ApplyLook(look, scene);
    icon = gameObject().GetComponent<SpriteRenderer>();
    body_ = gameObject().GetComponent<Collider2D>();
    timeExplose = look.pref.timeExplose;
    animSprite = look.tickSprites;
    minAnimTime = look.pref.minAnimTime;
    animCurve = look.pref.tickCurve;
}

void TimerBombBullet::InitBullet(TimerBomb* bomb, bool crit) {
    disposable().Reset();
    if (bomb != nullptr) TakeValues(*bomb, bomb->Damage(), 0.0f, bomb->UnitRange() * FLIGHT_RANGE_FACTOR);
    Launch(crit);
}

void TimerBombBullet::SetBom(Enemy& target) {
    ForgetTarget();
    SetTouchable(false);
    targetE = &target;
    StartTicking();
    deathConnection_ = target.OnEnemyDie.Connect([this](Enemy*) { OnTargetDie(); });
}

void TimerBombBullet::SetBom(FoodCan& target) {
    ForgetTarget();
    SetTouchable(false);
    targetC = &target;
    StartTicking();
    deathConnection_ = target.OnCanFoodDie.Connect([this](FoodCan*) { OnTargetDie(); });
}

GameObject* TimerBombBullet::TargetObject() const {
    if (Enemy* enemy = targetE.get()) return &enemy->gameObject();
    if (FoodCan* can = targetC.get()) return &can->gameObject();
    return nullptr;
}

void TimerBombBullet::SitOnTarget() {
    if (const GameObject* target = TargetObject()) transform().SetPosition(target->transform().position());
}

// A target taken off the field without dying (the day's end) leaves the bomb ticking where it was: it
// must not ride along when the pool hands that object out again. Lying free, it blows up at a touch.
// While it rides its target the crowd around that target would set it off at once, and the fuse
// would never be seen, so it is out of reach of touches until then.
void TimerBombBullet::LateUpdate() {
    const GameObject* target = TargetObject();
    if (target == nullptr) return;
    if (target->activeInHierarchy()) {
        SitOnTarget();
    } else {
        ForgetTarget();
        SetTouchable(true);
    }
}

void TimerBombBullet::SetTouchable(bool touchable) {
    if (body_ != nullptr) body_->SetEnabled(touchable);
}

void TimerBombBullet::StartTicking() {
    ShowFrame(0);
    timeAlive = 0.0f;
    ScheduleTick();
}

// The bomb's timer group holds nothing but its next tick, so it never grows however long the fuse.
void TimerBombBullet::ScheduleTick() {
    const float share = timeExplose > 0.0f ? timeAlive / timeExplose : 1.0f;
    timer = std::max(animCurve.Evaluate(share) * timeExplose * TICK_SHARE, minAnimTime);
    DisposableGroup& group = disposable();
    group.Reset();
    group.Add(engine().scheduler().After(timer, [this] { Tick(); }));
}

void TimerBombBullet::Tick() {
    timeAlive += timer;
    if (!animSprite.empty()) ShowFrame((sprId + 1) % static_cast<int>(animSprite.size()));
    if (timeAlive >= timeExplose) {
        Explose();
    } else {
        ScheduleTick();
    }
}

void TimerBombBullet::ShowFrame(int frame) {
    sprId = frame;
    if (icon != nullptr && sprId < static_cast<int>(animSprite.size())) icon->SetSprite(animSprite[sprId]);
}

// The target is still where it died while its death is announced.
void TimerBombBullet::OnTargetDie() {
    SitOnTarget();
    Explose();
}

void TimerBombBullet::Explose() {
    ForgetTarget();
    ExploseBullet::Explose();
}

void TimerBombBullet::ForgetTarget() {
    if (deathConnection_ != 0) {
        if (Enemy* enemy = targetE.get()) enemy->OnEnemyDie.Disconnect(deathConnection_);
        if (FoodCan* can = targetC.get()) can->OnCanFoodDie.Disconnect(deathConnection_);
    }
    deathConnection_ = 0;
    targetE.Reset(nullptr);
    targetC.Reset(nullptr);
}

void TimerBombBullet::Despawn() {
    ForgetTarget();
    ExploseBullet::Despawn();
}
