/*
 * Translates layer names to indices and fills the collision matrix from one list of pairs. Both go
 * through Index, so masks and matrix agree on the numbering.
 */
#include "core/PhysicsLayers.h"

#include <array>
#include <string>
#include <utility>

#include "core/Constant.h"
#include "platform/CollisionMatrix.h"

namespace {

using LayerPair = std::pair<std::string_view, std::string_view>;

// Solid bodies never pair with each other: a pair needs a trigger on one side, so these are the
// meetings some trigger of the game waits for.
constexpr std::array<LayerPair, 13> INTERACTING = {{
    {"Player", "Enemy"},
    {"Player", "FlyingEnemy"},
    {"Player", "EnemyBullet"},
    {"Player", "EnemyImpactZone"},
    {"Player", PhysicsLayers::PICKUP_NAME},
    {"Player", "Obstacle"},
    {"Player", "BlockPlayerAndEnemy"},
    {"PlayerBullet", "Enemy"},
    {"PlayerBullet", "FlyingEnemy"},
    {"PlayerBullet", "Obstacle"},
    {"EnemyBullet", "Obstacle"},
    {"Enemy", "Obstacle"},
    {"Enemy", "BlockPlayerAndEnemy"},
}};

}  // namespace

// The table's eight names take 0 to 7 and pickups take 8. A ninth name in the table would land on
// the pickups' index.
int PhysicsLayers::Index(std::string_view name) {
    return name == PICKUP_NAME ? PICKUP : Constant::CollisionLayerIndex(name);
}

uint32_t PhysicsLayers::Mask(std::string_view name) {
    return CollisionMatrix::LayerBit(Index(name));
}

void PhysicsLayers::Configure(CollisionMatrix& matrix) {
    for (size_t i = 0; i < Constant::COLLISION_LAYERS.size(); ++i) {
        matrix.SetLayerName(static_cast<int>(i), std::string(Constant::COLLISION_LAYERS[i]));
    }
    matrix.SetLayerName(PICKUP, std::string(PICKUP_NAME));
    // Clears every layer first, so only the listed pairs meet, whatever the matrix held before. It
    // has to come before the pairs are set.
    for (int layer = 0; layer < CollisionMatrix::LAYER_COUNT; ++layer) matrix.SetLayerMask(layer, 0u);
    // Player and Pickup, for example, become layers 0 and 8. A name missing from the table would
    // give -1.
    for (const auto& [a, b] : INTERACTING) matrix.SetLayersInteract(Index(a), Index(b), true);
}
