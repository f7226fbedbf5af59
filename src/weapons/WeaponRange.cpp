#include "weapons/WeaponRange.h"

#include <cmath>

#include "core/Constant.h"
#include "platform/Collider2D.h"
#include "platform/CollisionMatrix.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"

void WeaponRange::Awake() {
    enemyMask_ = CollisionMatrix::LayerBit(Constant::CollisionLayerIndex("Enemy"));
}

// The nearest object position wins, the earliest listed among equals; when no position lies inside the
// circle, only colliders reaching into it, the first one listed is taken. Growing rings find the same
// answer without reading a whole crowd: the first ring that holds a position strictly inside it holds
// the nearest one.
GameObject* WeaponRange::GetTarget() {
    if (!(Range > 0.0f)) return nullptr;
    Physics2D& physics = engine().physics();
    const Vector2 probe(transform().position());
    for (float ring = std::fmin(1.0f, Range);; ring = std::fmin(ring + 1.0f, Range)) {
        const int count = physics.OverlapCircle(probe, ring, enemyMask_, found_.data(), RING_CAPACITY);
        float best = ring * ring;
        GameObject* nearest = nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject& candidate = found_[static_cast<size_t>(i)]->gameObject();
            const float distance = (Vector2(candidate.transform().position()) - probe).SqrMagnitude();
            if (distance < best) {
                best = distance;
                nearest = &candidate;
            }
        }
        if (nearest != nullptr) return nearest;
        if (ring >= Range) return count > 0 ? &found_[0]->gameObject() : nullptr;
    }
}
