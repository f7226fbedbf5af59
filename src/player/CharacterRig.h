#pragma once

#include <vector>

#include "data/CharacterRigConfig.h"
#include "platform/Behaviour.h"
#include "platform/Vector3.h"

class SpriteRenderer;
class Transform;

// The drawn body of a character: a few sprite parts moved by a procedural idle and walk cycle, our
// stand-in for a skeletal animation. It sits on the node that flips for facing.
class CharacterRig : public Behaviour {
public:
    struct Part {
        Transform* node = nullptr;
        Vector3 rest;
    };

    explicit CharacterRig(const CharacterRigConfig& config) : config_(config) {}

    const CharacterRigConfig& config() const { return config_; }

    void Update() override;

    // The animator's "Moving" switch.
    void SetMoving(bool moving) { moving_ = moving; }
    bool moving() const { return moving_; }
    void SetAlpha(float alpha);
    float alpha() const { return alpha_; }

    // Parts are registered by the template that builds the rig.
    void SetParts(Part body, Part head, Part hat, Part backArm, Part frontArm);
    void AddRenderer(SpriteRenderer& renderer) { renderers_.push_back(&renderer); }

private:
    CharacterRigConfig config_;
    Part body_;
    Part head_;
    Part hat_;
    Part backArm_;
    Part frontArm_;
    std::vector<SpriteRenderer*> renderers_;
    bool moving_ = false;
    float alpha_ = 1.0f;
    float phase_ = 0.0f;
};
