/*
 * Keeps one bit mask per layer, where a set bit means that the two layers interact. After
 * construction SetLayersInteract alone changes the masks, and it writes both directions, which
 * keeps the table symmetric; SetLayerMask goes through it.
 */
#include "platform/CollisionMatrix.h"

#include <utility>

CollisionMatrix::CollisionMatrix() {
    masks_.fill(ALL_LAYERS);
}

void CollisionMatrix::SetLayersInteract(int a, int b, bool interact) {
    uint32_t bitA = LayerBit(a);
    uint32_t bitB = LayerBit(b);
    if (bitA == 0 || bitB == 0) return;
    if (interact) {
        masks_[static_cast<size_t>(a)] |= bitB;
        masks_[static_cast<size_t>(b)] |= bitA;
    } else {
        masks_[static_cast<size_t>(a)] &= ~bitB;
        masks_[static_cast<size_t>(b)] &= ~bitA;
    }
}

// Replaces the layer's whole mask and updates its bit in the other masks to match.
void CollisionMatrix::SetLayerMask(int layer, uint32_t mask) {
    for (int other = 0; other < LAYER_COUNT; ++other) {
        SetLayersInteract(layer, other, (mask & LayerBit(other)) != 0);
    }
}

void CollisionMatrix::SetLayerName(int layer, std::string name) {
    if (LayerBit(layer) != 0) names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& CollisionMatrix::LayerName(int layer) const {
    static const std::string NONE;
    return LayerBit(layer) != 0 ? names_[static_cast<size_t>(layer)] : NONE;
}

int CollisionMatrix::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise find the first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (names_[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}
