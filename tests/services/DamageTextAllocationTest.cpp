#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "arena/IngameObject.h"
#include "core/RunWorld.h"
#include "services/Helper.h"

// Every global allocation of this program goes through here; only those made while counting is on
// are counted, so gtest's own bookkeeping stays out of the figure.
namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) ++allocations;
    auto align = static_cast<std::size_t>(alignment);
    if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

namespace {

// A busy day: the ground full of pickups, hundreds of numbers a second and a stream of hit effects.
class DamageTextAllocationTest : public ::testing::Test {
protected:
    static constexpr int TEXTS_PER_FRAME = 10;
    static constexpr int HEALS = 150;

    void SetUp() override {
        world.StartRun();
        world.spawner().EndWave();
        for (int i = 0; i < world.pooler().maxCoinInGame; ++i) Helper::SpawnCoin(Spot(i), 1);
        for (int i = 0; i < HEALS; ++i) Helper::SpawnItemIngame(Spot(i), 1, EItemInGame::Heal);
        spark = world.scene().FindTemplate(Shipped().data.dataSprite.fxHitSpark);
    }

    // Far from the player, spread over the arena's top, partly off screen.
    static Vector3 Spot(int i) {
        return {-18.0f + static_cast<float>(i % 36), 10.0f + static_cast<float>(i / 36), 0.0f};
    }

    void BusyFrame(int frame) {
        for (int i = 0; i < TEXTS_PER_FRAME; ++i) {
            const Vector3 at{static_cast<float>(i), static_cast<float>(frame % 7), 0.0f};
            Helper::ShowTextDamage(static_cast<float>(frame * 13 + i), at,
                                   i % 3 == 0 ? ETextDamageType::Crit : ETextDamageType::Hit);
        }
        Helper::ShowTextMiss({0, 0, 0});
        Helper::SpawnEffect(*spark, {1, 1, 0}, nullptr, 1.0f);
        Helper::PlayFxBlood({2, 1, 0}, 1.0f);
        world.Step(1);
    }

    RunWorld world;
    const Template* spark = nullptr;
};

TEST_F(DamageTextAllocationTest, BusyFramesAllocateNothingOnceThePoolsHaveGrown) {
    ASSERT_NE(spark, nullptr);
    for (int frame = 0; frame < 240; ++frame) BusyFrame(frame);
    allocations = 0;
    counting = true;
    for (int frame = 240; frame < 360; ++frame) BusyFrame(frame);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(world.pooler().lstCoin.size(), 50u);
    EXPECT_EQ(world.pooler().listItemInGames.size(), static_cast<size_t>(HEALS));
}

}  // namespace
