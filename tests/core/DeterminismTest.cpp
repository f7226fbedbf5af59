/*
 * Plays headless runs from given seeds and compares their outcomes as text. PlayFor builds a
 * world, steps it and keeps just the digest and the kill count, so one world is gone before the
 * next is built. Equal seeds must give equal digests, and a different seed a different one.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "arena/IngameObject.h"
#include "enemies/Enemy.h"
#include "progression/SkillController.h"
#include "support/PickupList.h"
#include "support/TestWorld.h"

namespace {

// Everything of the run a player could see, written out so two runs compare as text.
std::string Digest(TestWorld& world) {
    std::string text = fmt::format(
        "day {} left {} coins {} kills {} exp {:.3f} hp {:.3f} at {:.4f},{:.4f}\n", world.run().CurrentWave(),
        world.run().timeLeft, world.run().CurrentCoinCount(), world.run().CurrentKillCount(),
        SkillController::Instance()->CurrentExp(), world.player().CurrentHp(),
        world.player().transform().position().x, world.player().transform().position().y);
    // Enemies and pickups are written in list order, so the same objects held in another order
    // also count as a difference.
    for (const Enemy* enemy : world.spawner().listActiveEnemy) {
        const Vector3 p = enemy->transform().position();
        text +=
            fmt::format("enemy {} {:.4f},{:.4f} {:.3f}\n", enemy->EnemyId(), p.x, p.y, enemy->CurrentHp());
    }
    for (const auto* list : {&world.pooler().lstCoin, &world.pooler().listItemInGames}) {
        for (const IngameObject* pickup : AsIngameObjects(*list)) {
            const Vector3 p = pickup->transform().position();
            text += fmt::format("pickup {} {} {:.4f},{:.4f}\n", static_cast<int>(pickup->type), pickup->value,
                                p.x, p.y);
        }
    }
    return text;
}

struct Played {
    std::string digest;
    int kills = 0;
};

Played PlayFor(uint64_t seed, int frames) {
    TestWorld world(seed);
    world.StartRun();
    world.Step(frames);
    return {Digest(world), world.run().CurrentKillCount()};
}

TEST(DeterminismTest, OneSeedPlaysOneRun) {
    constexpr int FRAMES = 20 * 60;
    const Played first = PlayFor(99, FRAMES);
    ASSERT_GT(first.kills, 0) << "the run got going: " << first.digest;
    EXPECT_EQ(PlayFor(99, FRAMES).digest, first.digest);
    // Guards the comparison above: a digest that did not depend on the seed would pass it without
    // proving anything.
    EXPECT_NE(PlayFor(100, FRAMES).digest, first.digest);
}

}  // namespace
