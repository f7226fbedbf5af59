#pragma once

#include <string>

#include "services/PoolingObject.h"

// A breakable crate: anything touching it or area damage reaching it bursts it. It grants nothing.
class ChestInGame : public PoolingObject {
public:
    // The effect template of its burst.
    std::string fxChestExplose;

    void OnTriggerEnter2D(Collider2D& other) override;
    void Hit();
};
