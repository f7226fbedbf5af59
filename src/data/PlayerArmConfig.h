#pragma once

// One weapon mount around the body: the arm turns about the player's arm root, and its hand sits
// `reach` world units out along the arm at rest.
struct PlayerArmConfig {
    // Degrees, counter-clockwise from the +x axis.
    float angle = 0.0f;
    float reach = 0.5f;
};
