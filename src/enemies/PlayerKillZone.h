#pragma once

#include "platform/Behaviour.h"

class Collider2D;

// A trigger placed on the scene: any enemy whose collider enters it dies at once.
class PlayerKillZone : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};
