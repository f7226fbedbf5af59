#pragma once

#include "platform/Behaviour.h"
#include "platform/Disposable.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

class CanvasGroup;
class GameObject;
class Scene;
class SpriteRenderer;
class TextRenderer;
class UiCanvas;

// What the player feels of a fight beyond the numbers: a short shake of the picture and a red glow at
// the screen's edges when hurt, both as strong as the blow is large against the maximum hit points, and
// a ring with "Level up!" over the player at each new level. All of it is picture only: the shake
// follows a fixed pattern instead of random numbers and moves the drawing, never the camera, so a run
// plays the same with or without it. The display options turn the shake and the glow off.
class RunFeedback : public Behaviour {
public:
    static constexpr float SHAKE_SECONDS = 0.25f;
    // Canvas units of the strongest shake.
    static constexpr float SHAKE_RANGE = 16.0f;
    static constexpr float VIGNETTE_SECONDS = 0.6f;
    static constexpr float VIGNETTE_MAX_ALPHA = 0.6f;
    static constexpr int VIGNETTE_BANDS = 6;
    static constexpr float VIGNETTE_DEPTH = 110.0f;
    static constexpr float LEVEL_UP_SECONDS = 1.2f;
    // A blow of this share of the maximum hit points or more gives the strongest feedback.
    static constexpr float FULL_STRENGTH_SHARE = 0.2f;
    // Blows below this strength, such as a steady loss of hit points each second, stay unnoticed.
    static constexpr float MIN_STRENGTH = 0.05f;

    // The glow's bands go under this object on the canvas; the level-up ring and text into the world.
    void Build(UiCanvas& canvas, Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPlayerHurt(float damage);
    void OnLevelUp();

    // 0..1: the blow against the maximum hit points.
    static float HurtStrength(float damage, float maxHp);
    // The shake's fixed pattern: a few turns of a decaying wobble.
    static Vector2 ShakeOffset(float elapsed, float strength);

    float vignetteAlpha() const;
    bool shaking() const { return shakeLeft_ > 0.0f; }
    bool levelUpShown() const;

private:
    void BuildVignette(UiCanvas& canvas);
    void BuildLevelUp(Scene& scene);
    void StepShake(float dt);
    void StepVignette(float dt);
    void StepLevelUp(float dt);
    void StopAll();

    CanvasGroup* vignette_ = nullptr;
    // A world object: the scene may tear it down before the canvas.
    Ref<GameObject> levelUp_;
    SpriteRenderer* ring_ = nullptr;
    TextRenderer* levelText_ = nullptr;
    Disposable hurt_;
    Disposable levelUpEvent_;
    float shakeLeft_ = 0.0f;
    float shakeStrength_ = 0.0f;
    float vignetteLeft_ = 0.0f;
    float vignetteStrength_ = 0.0f;
    float levelUpAge_ = -1.0f;
};
