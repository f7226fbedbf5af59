/*
 * Poses up to five parts from one looping phase. Update advances the phase, derives a wave from it
 * and hands each part a lift and an angle through Place. Walking and idling share the phase, so
 * switching between them does not restart it.
 */
#include "player/CharacterRig.h"

#include <cmath>
#include <numbers>

#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Arms hang a little apart at rest and breathe with the body.
constexpr float IDLE_ARM_SWAY = 4.0f;
// Degrees the body leans with each step.
constexpr float WALK_LEAN = 3.0f;

void Place(const CharacterRig::Part& part, float lift, float angle) {
    if (part.node == nullptr) return;
    // Offsets from the rest position rather than the current one, so lifts do not add up over
    // frames.
    part.node->SetLocalPosition(part.rest + Vector3{0.0f, lift, 0.0f});
    part.node->SetLocalRotation(angle);
}

}  // namespace

void CharacterRig::SetParts(Part body, Part head, Part hat, Part backArm, Part frontArm) {
    body_ = body;
    head_ = head;
    hat_ = hat;
    backArm_ = backArm;
    frontArm_ = frontArm;
}

void CharacterRig::SetAlpha(float alpha) {
    alpha_ = alpha;
    // Reaches only renderers already added; a later one keeps its own alpha until the next call.
    for (SpriteRenderer* renderer : renderers_) renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
}

void CharacterRig::Update() {
    const float frequency = moving_ ? config_.walkFrequency : config_.idleFrequency;
    // Wrapping at a full turn keeps the phase small, so float precision does not fade over time.
    phase_ = std::fmod(phase_ + Time::deltaTime() * frequency * TWO_PI, TWO_PI);
    const float wave = std::sin(phase_);
    if (moving_) {
        // Two steps per cycle: the body rises on each.
        const float lift = config_.walkBob * std::fabs(wave);
        Place(body_, lift, WALK_LEAN * wave);
        Place(head_, lift * 1.2f, 0.0f);
        Place(hat_, lift * 1.2f, 0.0f);
        Place(backArm_, lift, config_.walkArmSwing * wave);
        Place(frontArm_, lift, -config_.walkArmSwing * wave);
        return;
    }
    // 1 - cos runs from 0 to 2, so the lift goes smoothly from 0 to idleBob and back once per
    // cycle.
    const float lift = config_.idleBob * 0.5f * (1.0f - std::cos(phase_));
    Place(body_, lift, 0.0f);
    Place(head_, lift * 1.5f, 0.0f);
    Place(hat_, lift * 1.5f, 0.0f);
    Place(backArm_, lift, IDLE_ARM_SWAY * wave);
    Place(frontArm_, lift, -IDLE_ARM_SWAY * wave);
}
