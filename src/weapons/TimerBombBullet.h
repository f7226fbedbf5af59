#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "weapons/ExploseBullet.h"

class Collider2D;
class SpriteRenderer;
class TimerBomb;

// A bomb planted on an enemy or food can. It rides on its target and ticks ever faster until it blows
// up after timeExplose seconds, or at once when its target dies. One left lying where its target
// vanished also blows up when an enemy or can touches it.
class TimerBombBullet : public ExploseBullet {
public:
    // A tick lasts at most this share of the whole fuse.
    static constexpr float TICK_SHARE = 1.0f / 3.0f;

    using WeaponBullet::InitBullet;
    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void InitBullet(TimerBomb* bomb, bool crit);
    void SetBom(Enemy& target);
    void SetBom(FoodCan& target);
    void ShotBullet() override {}
    void Explose() override;
    void LateUpdate() override;
    void Despawn() override;

    Ref<Enemy> targetE;
    Ref<FoodCan> targetC;
    float timeExplose = 0.0f;
    SpriteRenderer* icon = nullptr;
    std::vector<Sprite> animSprite;
    float minAnimTime = 0.1f;
    // Over the share of the fuse gone, the share of a third of the fuse the next tick lasts.
    AnimationCurve animCurve;
    float timeAlive = 0.0f;
    // Seconds of the tick under way.
    float timer = 0.0f;
    int sprId = 0;

private:
    GameObject* TargetObject() const;
    void SitOnTarget();
    void StartTicking();
    void ScheduleTick();
    void Tick();
    void ShowFrame(int frame);
    void OnTargetDie();
    void ForgetTarget();
    void SetTouchable(bool touchable);

    uint64_t deathConnection_ = 0;
    Collider2D* body_ = nullptr;
};
