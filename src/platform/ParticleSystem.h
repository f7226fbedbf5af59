#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/WorldRenderer.h"

// Simple visual particles: a burst when played and/or a steady emission, each particle flying from
// where it was emitted (world space) and blending its size and colour from start to end over its life.
// Directions and speeds follow a fixed low-discrepancy pattern, so effects look the same every run and
// take nothing from the game's random numbers. Without a sprite particles are plain squares.
class ParticleSystem : public WorldRenderer {
public:
    struct Settings {
        int maxParticles = 64;
        int burstCount = 0;
        float emissionRate = 0.0f;  // particles per second while playing
        float duration = 0.0f;      // seconds of emission after Play; 0 emits until Stop
        float lifetime = 0.6f;
        float speedMin = 1.0f;  // world units per second
        float speedMax = 3.0f;
        float direction = 90.0f;  // degrees counter-clockwise from +x
        float spread = 360.0f;    // width of the cone of directions, degrees
        Vector2 gravity;          // world units per second squared
        float drag = 0.0f;        // speed lost per second, as a rate: v *= exp(-drag * dt)
        float startSize = 0.2f;   // world units
        float endSize = 0.0f;
        float spin = 0.0f;  // degrees per second
        Color startColor = Color::White();
        Color endColor = Color::White().WithAlpha(0.0f);
        bool playOnEnable = true;
        // Size of the area around the object that particles start from; zero starts them all at its
        // position.
        Vector2 emitBox;
        // A steady emitter starts as if it had been running for a whole lifetime already.
        bool prewarm = false;
    };

    ParticleSystem();

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings);
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }

    void Play();
    // Ends emission; living particles play out.
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    int aliveCount() const { return static_cast<int>(particles_.size()); }

    bool GetBounds(Rect& worldBox) const override;
    void Draw(CanvasPainter& painter, const Camera& camera) override;

protected:
    void OnRendererEnable() override;
    void Animate(float deltaTime) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float rotation;
    };

    void Emit(int count);
    void Simulate(float deltaTime);

    Settings settings_;
    Sprite sprite_;
    std::vector<Particle> particles_;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    unsigned emittedCount_ = 0;
    bool playing_ = false;
    bool prewarmPending_ = false;
    Rect bounds_;
};
