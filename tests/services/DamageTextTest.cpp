/*
 * Checks the floating combat texts from the request to their return to the pool. The tests ask
 * Helper, or a hit on an enemy, for a text, take the newest entry of the pool's active list and
 * step the world to watch it grow, brighten and fade. Expected colours, sizes and times come from
 * the shipped settings, so retuning those mostly leaves the tests valid. Some steps are fixed
 * counts, though, and rely on the texts staying short.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "platform/TextRenderer.h"
#include "services/Helper.h"
#include "services/SpriteManager.h"
#include "services/TextDamage.h"
#include "services/TextImpactParent.h"
#include "support/TestWorld.h"

namespace {

class DamageTextTest : public ::testing::Test {
protected:
    void SetUp() override { world.Launch(); }

    const DataSprite& settings() { return Shipped().data.dataSprite; }
    // The text most recently handed out: the pool appends each hand-out to its active list.
    TextDamage* Last() {
        // The pool may not exist before a first text has been shown, so a missing entry gives
        // null, just as an empty active list does.
        const auto& pools = world.pooler().poolingDict();
        auto it = pools.find(settings().textDamagePrefabs);
        if (it == pools.end() || it->second.activeList.empty()) return nullptr;
        return it->second.activeList.back()->gameObject().GetComponent<TextDamage>();
    }
    // A tween made now starts on the next frame and ends on the frame its time runs out.
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f) + 2; }
    // Reads the active list straight after the request, before a step can return the text to its
    // pool.
    TextDamage* Show(float value, ETextDamageType type, const Vector3& at = {1, 1, 0}) {
        Helper::ShowTextDamage(value, at, type);
        return Last();
    }

    TestWorld world;
};

TEST_F(DamageTextTest, NumbersShowTheirWholePartAndHealsTheirSign) {
    struct Case {
        float value;
        ETextDamageType type;
        const char* shown;
    };
    // Fractions are cut towards zero and a minus sign is dropped, so -7.9 shows as 7. A value too
    // large for an int stops at 2147483647 instead of overflowing.
    const Case cases[] = {
        {12.7f, ETextDamageType::Hit, "12"},      {0.4f, ETextDamageType::Hit, "0"},
        {-7.9f, ETextDamageType::PlayerHit, "7"}, {3.5f, ETextDamageType::Heal, "+3"},
        {2500.0f, ETextDamageType::Crit, "2500"}, {1e12f, ETextDamageType::Hit, "2147483647"}};
    for (const Case& c : cases) {
        TextDamage* text = Show(c.value, c.type);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->textDamage->text(), c.shown) << c.value;
    }
}

TEST_F(DamageTextTest, EachTypeTakesItsColourAndGrowsToItsSize) {
    struct Case {
        ETextDamageType type;
        Color colour;
        float size;
    };
    const DataSprite& s = settings();
    const Case cases[] = {{ETextDamageType::Hit, s.normalHitColor, s.normalTextSize},
                          {ETextDamageType::Crit, s.critHitColor, s.critTextSize},
                          {ETextDamageType::PlayerHit, s.playerHitTextColor, s.playerHitTextSize},
                          {ETextDamageType::Heal, s.healTextColor, s.healTextSize}};
    for (const Case& c : cases) {
        TextDamage* text = Show(5.0f, c.type);
        // A new text starts invisible and with no size; both grow only as the world steps.
        EXPECT_EQ(text->textDamage->GetColor().a, 0.0f);
        EXPECT_EQ(text->textDamage->size(), 0.0f);
        world.Step(FramesFor(s.fadeTime));
        // Alpha is set to 1 on both sides because the fade is still changing it, leaving only the
        // colour itself to compare.
        EXPECT_EQ(text->textDamage->GetColor().WithAlpha(1.0f), c.colour.WithAlpha(1.0f));
        EXPECT_FLOAT_EQ(text->textDamage->size(), c.size * s.textUnitsPerSize);
    }
}

TEST_F(DamageTextTest, ATextDriftsFadesInThenHalfOutAndGoesBackToThePool) {
    const DataSprite& s = settings();
    TextDamage* text = Show(9.0f, ETextDamageType::Hit, {2, 3, 0});
    EXPECT_EQ(text->transform().parent(), &TextImpactParent::Instance()->transform());
    float brightest = 0.0f;
    int frames = 0;
    while (!text->inPool() && frames < 120) {
        world.Step(1);
        ++frames;
        // The peak has to be caught along the way, since the text ends at its faded-out alpha.
        brightest = std::max(brightest, text->textDamage->GetColor().a);
    }
    EXPECT_FLOAT_EQ(brightest, 1.0f);
    EXPECT_NEAR(frames, 2 * s.fadeTime * 60.0f, 3.0f) << "fade in, then half out, each over fadeTime";
    EXPECT_FLOAT_EQ(text->textDamage->GetColor().a, TextDamage::FADE_OUT_ALPHA);
    // The drift is random, so only its greatest distance from the requested point can be checked;
    // the small margin absorbs float rounding.
    EXPECT_LE(Vector3::Distance(text->transform().position(), {2, 3, 0}), s.textRandomOffset + 1e-4f);
}

TEST_F(DamageTextTest, AMissIsAWordThatStaysPutAndFadesInSlowly) {
    const DataSprite& s = settings();
    Helper::ShowTextMiss({4, 4, 0});
    TextDamage* text = Last();
    EXPECT_EQ(text->textDamage->text(), "MISS!");
    // Ten frames before the fade-in is due to end, the word must not be fully opaque yet, while
    // its size is already final.
    world.Step(static_cast<int>(s.missTextTime * 60.0f) - 10);
    EXPECT_LT(text->textDamage->GetColor().a, 1.0f);
    EXPECT_EQ(text->textDamage->GetColor().WithAlpha(1.0f), s.missTextColor.WithAlpha(1.0f));
    EXPECT_FLOAT_EQ(text->textDamage->size(), s.missTextSize * s.textUnitsPerSize);
    EXPECT_EQ(text->transform().position(), (Vector3{4, 4, 0}));
    // This wait alone spans the slow fade-in plus a normal fade, so the frames already stepped are
    // slack.
    world.Step(static_cast<int>((s.missTextTime + s.fadeTime) * 60.0f));
    EXPECT_TRUE(text->inPool());
}

TEST_F(DamageTextTest, AReusedTextStartsAfreshAndTheNextNumberReplacesTheOld) {
    TextDamage* first = Show(250.0f, ETextDamageType::Crit);
    // One second must be enough for the critical text to finish, or the next request would get a
    // different object.
    world.Step(60);
    ASSERT_TRUE(first->inPool());
    TextDamage* second = Show(7.0f, ETextDamageType::Hit);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->textDamage->text(), "7");
    // The larger critical size must not linger: the reused text grows from zero again.
    EXPECT_EQ(second->textDamage->size(), 0.0f);
}

TEST_F(DamageTextTest, ACriticalHitOnAnEnemyShowsTheDoubledValueInTheCriticalColour) {
    world.run().StartGame(false);
    world.spawner().EndWave();
    // The first enemy in the data will do, because its health is overwritten below.
    const std::string& id = Shipped().data.dataEnemy.dicEnemy.begin()->first;
    Enemy* enemy = EnemyPool::SpawnEnemy(*world.scene().FindTemplate(id), {3, 3, 0});
    // Both values are raised together so that a hit of 20 leaves the enemy far from death.
    enemy->currentHp = enemy->maxHp = 1000.0f;
    enemy->TakeDamage(10.0f, 0.0f, nullptr, false, true);
    TextDamage* text = Last();
    ASSERT_NE(text, nullptr);
    // The hit of 10 is doubled to 20, and the text shows the damage after doubling.
    EXPECT_EQ(text->textDamage->text(), "20");
    world.Step(20);
    EXPECT_EQ(text->textDamage->GetColor().WithAlpha(1.0f), settings().critHitColor.WithAlpha(1.0f));
}

}  // namespace
