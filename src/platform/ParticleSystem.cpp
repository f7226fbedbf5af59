/*
 * Emits, moves and draws short-lived particles kept in one vector. Play restarts the emission
 * clock and emits the burst; each Animate then runs Simulate, which emits what the rate owes,
 * moves and ages the particles, drops expired ones and recomputes the box that GetBounds reports.
 * Draw changes none of this and derives size and colour from each particle's age.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Transform.h"

namespace {
// Fractional parts of multiples of these spread successive values evenly over 0..1.
constexpr double GOLDEN = 0.6180339887498949;
constexpr double PLASTIC = 0.7548776662466927;
// Two more steps for the start position inside the emission area, unrelated to the first two.
constexpr double SQRT2_PART = 0.4142135623730951;
constexpr double SQRT3_PART = 0.7320508075688772;

// Successive indices with GOLDEN give 0, 0.618, 0.236, 0.854. The product is taken in double so
// that a large index still keeps its fraction.
float Sequence(unsigned index, double step) {
    double v = static_cast<double>(index) * step;
    return static_cast<float>(v - std::floor(v));
}
}  // namespace

ParticleSystem::ParticleSystem() {
    SetAnimates(true);
    particles_.reserve(static_cast<size_t>(settings_.maxParticles));
}

void ParticleSystem::SetSettings(const Settings& settings) {
    settings_ = settings;
    // A negative limit would become a huge count when cast to size_t, and Draw divides by the
    // lifetime, so it must stay above zero.
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    settings_.lifetime = std::max(settings_.lifetime, 1e-3f);
    particles_.reserve(static_cast<size_t>(settings_.maxParticles));
    // Particles stand in the order they were emitted, so a lower limit cuts the newest.
    if (particles_.size() > static_cast<size_t>(settings_.maxParticles)) {
        particles_.resize(static_cast<size_t>(settings_.maxParticles));
    }
}

void ParticleSystem::OnRendererEnable() {
    // A pooled effect is replayed from scratch each time it is taken out.
    particles_.clear();
    playing_ = false;
    if (settings_.playOnEnable) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    // Only noted here: the first Animate does the warm-up, which therefore emits from where the
    // object stands by then. emittedCount_ is not reset, so a replay carries on the pattern.
    prewarmPending_ = settings_.prewarm;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings_.burstCount);
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform().position();
    // At the limit the rest of the count is dropped, not put off until there is room.
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(settings_.maxParticles); ++i) {
        unsigned n = emittedCount_++;
        // The spread is centred on the direction: with 90 and 360, particle 0 flies at 90 - 180 =
        // -90 degrees and particle 1 at about 90 + 0.118 * 360 = 132.5.
        float angle = (settings_.direction + (Sequence(n, GOLDEN) - 0.5f) * settings_.spread) *
                      std::numbers::pi_v<float> / 180.0f;
        float speed = settings_.speedMin + (settings_.speedMax - settings_.speedMin) * Sequence(n, PLASTIC);
        const Vector2 start{origin.x + (Sequence(n, SQRT2_PART) - 0.5f) * settings_.emitBox.x,
                            origin.y + (Sequence(n, SQRT3_PART) - 0.5f) * settings_.emitBox.y};
        particles_.push_back({start, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f, 0.0f});
    }
}

void ParticleSystem::Animate(float deltaTime) {
    if (prewarmPending_) {
        prewarmPending_ = false;
        constexpr float PREWARM_STEP = 1.0f / 30.0f;
        // A lifetime of 0.6 s takes about 18 steps of 1/30 s.
        for (float t = 0.0f; t < settings_.lifetime; t += PREWARM_STEP) Simulate(PREWARM_STEP);
    }
    Simulate(deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (playing_) {
        playTime_ += deltaTime;
        // The fraction of a particle is carried over, so a rate of 20 at 60 frames a second emits
        // one about every third frame instead of none.
        emitCarry_ += settings_.emissionRate * deltaTime;
        int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
        // Tested after emitting, so the step that reaches the duration still gives its particles.
        if (settings_.duration > 0.0f && playTime_ >= settings_.duration) playing_ = false;
    }
    // The exponential makes the slowdown independent of the frame rate: two half steps multiply to
    // the same factor as a whole one.
    float keep = std::exp(-settings_.drag * deltaTime);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += deltaTime;
        p.velocity = (p.velocity + settings_.gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        p.rotation += settings_.spin * deltaTime;
        return p.age >= settings_.lifetime;
    });
    // A square's corner lies 0.707 of its side from the centre, so 0.75 of the larger size covers
    // a particle at any rotation and age.
    float reach = std::max(settings_.startSize, settings_.endSize) * 0.75f;
    // The limits start inside out, so the first particle sets both corners; with no particles they
    // would stay that way, hence the empty box below.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x - reach), std::min(lo.y, p.position.y - reach)};
        hi = {std::max(hi.x, p.position.x + reach), std::max(hi.y, p.position.y + reach)};
    }
    bounds_ = particles_.empty() ? Rect{} : Rect::FromMinMax(lo, hi);
}

bool ParticleSystem::GetBounds(Rect& worldBox) const {
    if (particles_.empty()) return false;
    worldBox = bounds_;
    return true;
}

void ParticleSystem::Draw(CanvasPainter& painter, const Camera& camera) {
    float k = camera.canvasUnitsPerWorldUnit();
    // The size is the sprite's longer side; a streak or a flake keeps its own proportions.
    Vector2 shape{1.0f, 1.0f};
    if (sprite_.valid()) {
        const Vector2 world = sprite_.worldSize();
        const float longer = std::max(world.x, world.y);
        // A sprite of 2 by 1 world units gives {1, 0.5}; one without a size keeps the square shape
        // and avoids dividing by zero.
        if (longer > 0.0f) shape = {world.x / longer, world.y / longer};
    }
    for (const Particle& p : particles_) {
        float t = p.age / settings_.lifetime;
        float size = (settings_.startSize + (settings_.endSize - settings_.startSize) * t) * k;
        Color color = Color::Lerp(settings_.startColor, settings_.endColor, t);
        Vector2 at = camera.WorldToCanvasPoint({p.position.x, p.position.y, 0.0f});
        if (sprite_.valid()) {
            painter.DrawSprite(sprite_, at, {size * shape.x, size * shape.y}, p.rotation, false, false, color);
        } else {
            painter.FillRect({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, color);
        }
    }
}
