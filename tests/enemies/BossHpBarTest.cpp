/*
 * Drives an enemy's health bar by damaging the enemy and stepping time, then reads the scale and
 * alpha of the bar's pieces. The fill follows the hit points at once, while a white band lingers
 * over the lost part, shrinks to the fill and then fades. The bar belongs to a pooled enemy, so
 * its state also has to be reset between lives.
 */
#include "enemies/BossHpBar.h"

#include "enemies/EnemyWorld.h"
#include "platform/SpriteRenderer.h"

namespace {

class BossHpBarTest : public EnemyWorld {
protected:
    static constexpr Vector3 AWAY{10.0f, 0.0f, 0.0f};

    // The enemy has 20 hit points, so each 5 points of damage take a quarter off the bar.
    Enemy* Spawn() { return SpawnAt(Kind(Config("Dummy", 20.0f)), AWAY); }

    // True when all three pieces are active; a single hidden piece makes it false.
    static bool Shown(const BossHpBar& bar) {
        for (const SpriteRenderer* piece : {bar.back, bar.whiteFlash, bar.bar}) {
            if (!piece->isActiveAndEnabled()) return false;
        }
        return true;
    }
};

TEST_F(BossHpBarTest, ShowsFullFromSpawnFollowsTheHitPointsAndHidesOnDeath) {
    Enemy* enemy = Spawn();
    BossHpBar& bar = *enemy->hpBar;
    EXPECT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar.bar->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(bar.whiteFlash->GetColor().a, 0.0f);

    enemy->TakeDamage(5.0f, 0.0f, nullptr, false, false);
    EXPECT_FLOAT_EQ(bar.bar->scale().x, 0.75f) << "the fill drops at once";
    EXPECT_FLOAT_EQ(bar.whiteFlash->scale().x, 1.0f) << "the band still covers what was lost";
    EXPECT_FLOAT_EQ(bar.whiteFlash->GetColor().a, 1.0f);
    // The extra frame carries time past the end of the movement, so rounding cannot leave it just
    // short.
    Seconds(BossHpBar::CATCH_UP_TIME + DT);
    EXPECT_FLOAT_EQ(bar.whiteFlash->scale().x, 0.75f) << "the band has caught up";
    EXPECT_GT(bar.whiteFlash->GetColor().a, 0.0f);
    Seconds(BossHpBar::FADE_TIME + DT);
    EXPECT_FLOAT_EQ(bar.whiteFlash->GetColor().a, 0.0f) << "then it fades";

    // Two hits three frames apart take the enemy from 15 to 10 and then to 5 points. The band must
    // end at 5 / 20 = 0.25, not at the 0.5 it first headed for.
    enemy->TakeDamage(5.0f, 0.0f, nullptr, false, false);
    Frames(3);
    enemy->TakeDamage(5.0f, 0.0f, nullptr, false, false);
    Seconds(BossHpBar::CATCH_UP_TIME + BossHpBar::FADE_TIME + DT);
    EXPECT_FLOAT_EQ(bar.whiteFlash->scale().x, 0.25f) << "a hit during the band's catch-up retargets it";
    EXPECT_FLOAT_EQ(bar.whiteFlash->GetColor().a, 0.0f);

    // This hit leaves the band in motion, and the next one kills the enemy three frames later. The
    // checks after the respawn would catch a movement carried over into the new life.
    enemy->TakeDamage(1.0f, 0.0f, nullptr, false, false);
    Frames(3);
    enemy->TakeDamage(50.0f, 0.0f, nullptr, false, false);
    EXPECT_FALSE(Shown(bar)) << "hidden on death";
    Enemy* again = Spawn();
    ASSERT_EQ(again, enemy) << "the pool hands the same enemy back";
    EXPECT_TRUE(Shown(bar));
    Seconds(BossHpBar::CATCH_UP_TIME);
    EXPECT_FLOAT_EQ(bar.bar->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(bar.whiteFlash->scale().x, 1.0f) << "the band of the last life does not move on";
    EXPECT_FLOAT_EQ(bar.whiteFlash->GetColor().a, 0.0f);
}

TEST_F(BossHpBarTest, DrawsOverItsEnemyAndUnderThePlayer) {
    Enemy* enemy = Spawn();
    const BossHpBar& bar = *enemy->hpBar;
    const SpriteRenderer& body = *enemy->enemySpriteController->spr;
    // Starting at -1 lets the first piece have order 0, while each later piece must be strictly
    // higher than the one before.
    int order = -1;
    for (const SpriteRenderer* piece : {bar.back, bar.whiteFlash, bar.bar}) {
        EXPECT_GT(piece->sortingLayer(), body.sortingLayer());
        EXPECT_LT(piece->sortingLayer(), Constant::SortingLayerIndex("Hero"));
        EXPECT_GT(piece->sortingOrder(), order) << "back, then band, then fill";
        order = piece->sortingOrder();
    }
    Rect sprite;
    Rect fill;
    ASSERT_TRUE(body.GetBounds(sprite));
    ASSERT_TRUE(bar.bar->GetBounds(fill));
    // Compares the middle of the fill with the top edge of the body sprite.
    EXPECT_GT(fill.y + fill.height * 0.5f, sprite.yMax()) << "over the sprite's head";
}

}  // namespace
