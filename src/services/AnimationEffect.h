#pragma once

#include <vector>

#include "platform/Sprite.h"
#include "services/PoolingObject.h"

class GameObject;
class ParticleSystem;
class SpriteRenderer;
struct EffectConfig;
class SpriteCache;
class Template;

// A one-shot or looping visual effect (hits, explosions, blood, fire): a frame animation, a particle
// burst or a sprite that simply stays, optionally fading, that returns to the pool by itself.
class AnimationEffect : public PoolingObject {
public:
    // Set on the template.
    bool useAnimator = false;
    bool autoDespawn = false;
    float timeDespawn = 0.0f;
    bool loopAnim = false;
    bool fadeDie = false;
    float timeStay = 1.0f;
    float timefade = 1.0f;
    float startAlpha = 1.0f;
    SpriteRenderer* spr = nullptr;
    std::vector<Sprite> spriteSet;
    float playTime = 0.0f;
    ParticleSystem* particles = nullptr;

    // Run time.
    int spId = 0;

    // Particle effects without a frame animation end this long after they start.
    static constexpr float PARTICLE_LIFE = 1.0f;
    static constexpr float FADE_ALPHA = 0.2f;
    static constexpr int SORTING_PER_UNIT_ANIMATOR = -100;
    // At most this many of one kind play at once: in a crowd further ones add nothing the player can
    // see, and each kind's pool stops growing there.
    static constexpr size_t MAX_ALIVE = 150;

    float PlayTime() const { return playTime; }
    // Restarts the effect with the new pace.
    void SetPlayTime(float value);

    void OnSpawn() override;
    void Despawn() override;
    void OnDisable() override;
    virtual void FadeDie();

    void PlayFx();
    // Restarts the effect to play on, its frames and bursts repeating, until its owner despawns it: for
    // an effect that shows something lasting as long as the game says, not as long as its own timing.
    void KeepPlaying();
    void Stop();
    void PlayAnim();
    void SetFlipX(bool flip);

    using AddBehaviour = AnimationEffect* (*)(GameObject& root);
    // A template building the effect an authored record describes; frames are looked up in sprites.
    // addBehaviour puts a subclass of the effect on the object instead of a plain one.
    static Template MakeTemplate(const EffectConfig& config, const SpriteCache& sprites,
                                 AddBehaviour addBehaviour = nullptr);

private:
    void StopAll();

    bool kept_ = false;
};
