#pragma once

#include "platform/Vector2.h"

// Where the parts of a character visual sit relative to its feet (world units, y up) and how the
// procedural idle and walk cycles move them.
struct CharacterRigConfig {
    Vector2 body{0.0f, 0.32f};
    Vector2 head{0.0f, 0.74f};
    Vector2 hat{0.0f, 0.98f};
    Vector2 backArm{0.2f, 0.42f};
    Vector2 frontArm{-0.2f, 0.42f};
    Vector2 armRoot{0.0f, 0.2f};
    Vector2 bubble{0.0f, 1.5f};
    Vector2 hpBar{0.0f, -0.22f};
    // Cycles per second.
    float idleFrequency = 0.8f;
    float walkFrequency = 2.4f;
    // World units the body rises at the top of a cycle.
    float idleBob = 0.015f;
    float walkBob = 0.05f;
    // Degrees each arm swings to either side while walking.
    float walkArmSwing = 35.0f;
};
