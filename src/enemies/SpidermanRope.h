#pragma once

#include "services/PoolingObject.h"

class Transform;

// The rope a boss swings in on: one world unit long along x before it is stretched, its free end at
// childTransform.
class SpidermanRope : public PoolingObject {
public:
    Transform* childTransform = nullptr;
};
