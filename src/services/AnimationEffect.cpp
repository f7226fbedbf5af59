/*
 * Plays pooled visual effects and hands them back to the pool when their time is up. OnSpawn
 * resets the run state and calls PlayFx, which puts the bursts, frame steps, fade or timeout into
 * the object's disposable group. Whichever ending applies calls Despawn, which stops everything
 * before the pool takes the object. KeepPlaying sets kept_, which suppresses these endings until
 * the next spawn. MakeTemplate turns an authored record into the factory that builds such objects.
 */
#include "services/AnimationEffect.h"

#include "core/Constant.h"
#include "data/EffectConfig.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "services/Helper.h"

namespace {

// Asks the owner again after disposing, so callers add to the group in force now, even if the
// owner replaces a disposed one.
DisposableGroup& FreshGroup(PoolingObject& owner) {
    DisposableGroup& group = owner.disposable();
    group.Dispose();
    return owner.disposable();
}

ParticleSystem::Settings ParticleSettings(const EffectParticles& p) {
    ParticleSystem::Settings settings;
    settings.burstCount = p.burstCount;
    settings.maxParticles = p.burstCount;
    settings.lifetime = p.lifetime;
    settings.speedMin = p.speedMin;
    settings.speedMax = p.speedMax;
    settings.startSize = p.startSize;
    settings.endSize = p.endSize;
    settings.startColor = p.startColor;
    settings.endColor = p.endColor;
    settings.gravity = {0.0f, p.gravity};
    // PlayFx starts the burst on every hand-out.
    settings.playOnEnable = false;
    return settings;
}

}  // namespace

void AnimationEffect::OnSpawn() {
    // Must come before PlayFx, which reads it; a reused object that was kept last time would
    // otherwise not end by itself. The alpha is restored for the same reason, as the last fade
    // left it low.
    kept_ = false;
    if (fadeDie && spr != nullptr) spr->SetColor(spr->GetColor().WithAlpha(startAlpha));
    PlayFx();
}

void AnimationEffect::PlayFx() {
    // Dropping the earlier timers first lets PlayFx serve as a restart: no second frame timer runs
    // and no old timeout cuts the new play short.
    DisposableGroup& group = FreshGroup(*this);
    Scheduler& scheduler = engine().scheduler();
    if (particles != nullptr) {
        particles->Play();
        if (kept_) {
            group.Add(scheduler.Every(PARTICLE_LIFE, [this] { particles->Play(); }));
        } else {
            group.Add(scheduler.After(PARTICLE_LIFE, [this] { Despawn(); }));
        }
    }
    if (useAnimator) {
        if (spr != nullptr) spr->SetSortingOrder(Helper::GetSorting(transform().position()));
        // The interval below divides by the number of frames, so an empty set must not get past
        // this check.
        if (playTime <= 0.0f || spriteSet.empty()) {
            DebugCustom::LogWarning("Effect without a play time: " + poolingKey);
            return;
        }
        // PlayAnim increments before it shows a frame, so -1 makes the first step show frame 0.
        // One pass takes playTime: five frames over 0.5 seconds step every 0.1.
        spId = -1;
        group.Add(scheduler.Every(playTime / static_cast<float>(spriteSet.size()), [this] { PlayAnim(); }));
        // A one-pass animation ends in PlayAnim; a looping one has no last frame, so the fade ends
        // it.
        if (loopAnim && fadeDie && !kept_) FadeDie();
    } else if (autoDespawn && !kept_) {
        group.Add(scheduler.After(timeDespawn, [this] { Despawn(); }));
    }
}

void AnimationEffect::KeepPlaying() {
    kept_ = true;
    PlayFx();
}

void AnimationEffect::PlayAnim() {
    if (spr != nullptr) spr->SetSortingOrder(Helper::GetSorting(transform().position()));
    spId += 1;
    if (spId < static_cast<int>(spriteSet.size())) {
        if (spr != nullptr) spr->SetSprite(spriteSet[static_cast<size_t>(spId)]);
        return;
    }
    // Reached on the step after the last frame, which therefore stays visible for its full
    // interval. With five frames this is when spId becomes 5.
    if (!loopAnim && !kept_) {
        Despawn();
        return;
    }
    spId = 0;
    if (spr != nullptr) spr->SetSprite(spriteSet.front());
}

void AnimationEffect::FadeDie() {
    if (spr == nullptr) return;
    Scheduler& scheduler = engine().scheduler();
    // May run only after timeStay, so it fetches the group and scheduler at that moment. The
    // sprite fades to FADE_ALPHA, not to zero, and then disappears with the despawn.
    auto fade = [this] {
        disposable().Add(
            engine().scheduler().TweenAlpha(*spr, FADE_ALPHA, timefade).OnComplete([this] { Despawn(); }));
    };
    if (timeStay > 0.0f) {
        disposable().Add(scheduler.After(timeStay, fade));
    } else {
        fade();
    }
}

void AnimationEffect::Stop() {
    disposable().Dispose();
    if (spr == nullptr) return;
    // Leaves the first frame in place, so the next play does not open on the frame where this one
    // stopped.
    if (useAnimator && !spriteSet.empty()) spr->SetSprite(spriteSet.front());
    if (fadeDie) engine().scheduler().KillTweens(static_cast<const ColorTarget*>(spr));
}

void AnimationEffect::Despawn() {
    // Timers hold this object, so they are cancelled before it returns to the pool; a late one
    // could otherwise despawn its next use.
    StopAll();
    PoolingObject::Despawn();
}

void AnimationEffect::OnDisable() {
    // Covers an object that is switched off without passing through Despawn.
    StopAll();
    PoolingObject::OnDisable();
}

void AnimationEffect::StopAll() {
    Stop();
    if (particles != nullptr) particles->Stop();
}

void AnimationEffect::SetPlayTime(float value) {
    playTime = value;
    // kept_ is left alone, so a kept effect stays kept at its new pace.
    Stop();
    PlayFx();
}

void AnimationEffect::SetFlipX(bool flip) {
    if (spr != nullptr) spr->SetFlipX(flip);
}

Template AnimationEffect::MakeTemplate(const EffectConfig& config, const SpriteCache& sprites,
                                       AddBehaviour addBehaviour) {
    std::vector<Sprite> frames;
    for (const std::string& name : config.frames) {
        // Names that are not found are skipped, and the remaining frames share the whole playTime.
        if (const Sprite* frame = sprites.Find(name)) frames.push_back(*frame);
    }
    Sprite particleSprite;
    if (config.particles) {
        if (const Sprite* found = sprites.Find(config.particles->sprite)) particleSprite = *found;
    }
    // The factory runs later, so it captures copies and depends on neither config nor sprites
    // staying alive.
    return Template(config.name, [config, frames, particleSprite, addBehaviour](Scene& scene) {
        GameObject* root = scene.CreateGameObject(config.name);
        AnimationEffect* fx =
            addBehaviour != nullptr ? addBehaviour(*root) : root->AddComponent<AnimationEffect>();
        fx->useAnimator = config.useAnimator;
        fx->autoDespawn = config.autoDespawn;
        fx->timeDespawn = config.timeDespawn;
        fx->loopAnim = config.loopAnim;
        fx->fadeDie = config.fadeDie;
        fx->timeStay = config.timeStay;
        fx->timefade = config.timefade;
        fx->startAlpha = config.startAlpha;
        fx->playTime = config.playTime;
        fx->spriteSet = frames;
        const int layer = Constant::SortingLayerIndex(config.sortingLayer);
        // Without frames no renderer is added and spr stays null, which is why the methods above
        // test it.
        if (!frames.empty()) {
            fx->spr = root->AddComponent<SpriteRenderer>();
            fx->spr->SetSprite(frames.front());
            fx->spr->SetSortingLayer(layer);
            fx->spr->SetSortingOrder(config.sortingOrder);
        }
        if (config.particles) {
            fx->particles = root->AddComponent<ParticleSystem>();
            fx->particles->SetSettings(ParticleSettings(*config.particles));
            fx->particles->SetSprite(particleSprite);
            fx->particles->SetSortingLayer(layer);
        }
        return root;
    });
}
