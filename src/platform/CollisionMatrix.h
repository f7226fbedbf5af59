#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The collision layers of the world: up to 32 named layers and which pairs of them interact. Every
// pair interacts until told otherwise; the relation is always symmetric.
class CollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    CollisionMatrix();

    // The bit of a layer inside a mask; 0 for an index outside 0..31, so such a layer matches nothing.
    static uint32_t LayerBit(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? 1u << static_cast<unsigned>(layer) : 0u;
    }

    void SetLayersInteract(int a, int b, bool interact);
    bool LayersInteract(int a, int b) const { return (MaskFor(a) & LayerBit(b)) != 0; }
    // Every layer that interacts with the given one.
    uint32_t MaskFor(int layer) const {
        return LayerBit(layer) != 0 ? masks_[static_cast<size_t>(layer)] : 0u;
    }
    void SetLayerMask(int layer, uint32_t mask);

    void SetLayerName(int layer, std::string name);
    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // The mask of the named layer; 0 when no layer has that name.
    uint32_t GetMask(std::string_view name) const { return LayerBit(NameToLayer(name)); }

private:
    std::array<uint32_t, LAYER_COUNT> masks_{};
    std::array<std::string, LAYER_COUNT> names_{};
};
