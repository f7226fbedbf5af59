/*
 * Tests the table that says which of the 32 layers interact, through single pairs, whole masks and
 * layer names. Changes made from one side of a pair are read back from the other, and layer
 * numbers outside 0..31 are passed in to see that they leave the table alone.
 */
#include <gtest/gtest.h>

#include "platform/CollisionMatrix.h"

namespace {

TEST(CollisionMatrixTest, InteractionIsSymmetricAndDefaultsToAll) {
    CollisionMatrix m;
    EXPECT_TRUE(m.LayersInteract(0, 31));
    m.SetLayersInteract(1, 1, false);
    m.SetLayersInteract(2, 5, false);
    EXPECT_FALSE(m.LayersInteract(1, 1));
    EXPECT_FALSE(m.LayersInteract(5, 2));
    EXPECT_TRUE(m.LayersInteract(1, 2));
    // Only bit 2 is cleared, so layer 5 still interacts with itself and the rest.
    EXPECT_EQ(m.MaskFor(5), ~CollisionMatrix::LayerBit(2));

    // This replaces the whole row of layer 7, so layers left out of the mask, such as 0, lose it
    // too.
    m.SetLayerMask(7, CollisionMatrix::LayerBit(1) | CollisionMatrix::LayerBit(3));
    EXPECT_EQ(m.MaskFor(7), CollisionMatrix::LayerBit(1) | CollisionMatrix::LayerBit(3));
    EXPECT_FALSE(m.LayersInteract(0, 7)) << "the other side follows";
    EXPECT_TRUE(m.LayersInteract(3, 7));
}

TEST(CollisionMatrixTest, LayersOutsideTheRangeMatchNothing) {
    CollisionMatrix m;
    m.SetLayersInteract(-1, 3, false);
    m.SetLayersInteract(32, 3, false);
    EXPECT_EQ(m.MaskFor(3), CollisionMatrix::ALL_LAYERS);
    EXPECT_EQ(m.MaskFor(32), 0u);
    EXPECT_FALSE(m.LayersInteract(-1, 0));
    EXPECT_EQ(CollisionMatrix::LayerBit(32), 0u);
}

TEST(CollisionMatrixTest, NamesMapToLayersAndMasks) {
    CollisionMatrix m;
    m.SetLayerName(1, "Enemy");
    m.SetLayerName(0, "Player");
    m.SetLayerName(40, "Nowhere");
    EXPECT_EQ(m.NameToLayer("Enemy"), 1);
    // Layer 0 is bit 0, hence a mask of 1.
    EXPECT_EQ(m.GetMask("Player"), 1u);
    EXPECT_EQ(m.LayerName(1), "Enemy");
    // Layer 40 does not exist, so its name was not kept.
    EXPECT_EQ(m.NameToLayer("Nowhere"), -1);
    EXPECT_EQ(m.NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(m.GetMask("Missing"), 0u);
}

}  // namespace
