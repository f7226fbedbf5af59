#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "render/AllocationCounter.h"

namespace {

// Pooled effects hop from enemy to enemy (a burn, a slow): taking one must not grow the enemy's list.
TEST(TransformAllocationTest, AParentTakesAHandfulOfChildrenWithoutGrowing) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& enemy = scene.CreateGameObject("enemy")->transform();
    scene.CreateGameObject("body", &enemy);
    std::vector<Transform*> effects;
    for (size_t i = 1; i < Transform::FIRST_CHILDREN_ROOM; ++i) {
        effects.push_back(&scene.CreateGameObject("effect")->transform());
    }

    const size_t before = AllocationCounter::count();
    for (Transform* effect : effects) effect->SetParent(&enemy, true);
    for (Transform* effect : effects) effect->SetParent(nullptr, true);
    for (Transform* effect : effects) effect->SetParent(&enemy, true);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(enemy.childCount(), static_cast<int>(Transform::FIRST_CHILDREN_ROOM));
}

}  // namespace
