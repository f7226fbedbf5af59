/*
 * Checks which weather a day gets and how that weather is put on the arena and taken off again.
 * Most tests store a day in the run's data and call SetWeather, which picks an entry of the
 * weather list, tints the ground through a tween and hangs an effect on the camera if the entry
 * has one. Colour checks therefore wait out the tween, and effects are followed through Ref
 * handles that turn false once the object is destroyed.
 */
#include <set>

#include "arena/WeatherController.h"
#include "data/WeatherData.h"
#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "stats/IngameData.h"
#include "support/TestWorld.h"

namespace {

class WeatherControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartRun();
        weather = WeatherController::Instance();
        ASSERT_NE(weather, nullptr);
    }

    // The shipped list cut or padded to five weathers: the first clear, the others with effects.
    void UseFiveWeathers() {
        five = Shipped().data.dataWeather;
        // Resizing the fixture's copy leaves the shipped list whole, and the controller's pointer
        // to it stays valid for the length of the test.
        five.lstWeatherConfig.resize(5);
        weather->data = &five;
    }

    void GoToDay(int32_t day) {
        // SetWeather takes no day, so the day has to be stored first.
        world.stats().ingameData->currentWave = day;
        weather->SetWeather();
    }

    const WeatherConfig& Entry(size_t index) const { return weather->data->lstWeatherConfig[index]; }

    TestWorld world;
    WeatherController* weather = nullptr;
    WeatherData five;
};

TEST_F(WeatherControllerTest, TheFirstElevenDaysKeepTheFirstWeatherThenTheListIsWalkedThenDrawn) {
    UseFiveWeathers();
    for (int32_t day = 1; day <= 11; ++day) EXPECT_EQ(weather->WeatherIndex(day), 0u) << "day " << day;
    // Day 12 gives 12 - 11 = 1 and day 15 gives 4, the last of five. From day 16 the index is
    // drawn, and 200 draws make it practically impossible to miss an entry.
    for (int32_t day = 12; day <= 15; ++day) EXPECT_EQ(weather->WeatherIndex(day), static_cast<size_t>(day - 11));
    std::set<size_t> drawn;
    for (int i = 0; i < 200; ++i) {
        const size_t index = weather->WeatherIndex(16 + i);
        ASSERT_LT(index, 5u);
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(WeatherControllerTest, ADayTintsTheGroundAndShowsItsEffectOverTheView) {
    UseFiveWeathers();
    GoToDay(12);
    GameObject* fx = weather->currentFx.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), &Camera::main()->transform());
    auto* particles = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The effect covers the whole view however the camera moves with the player.
    EXPECT_GT(particles->settings().emitBox.x, Camera::main()->viewSize().x);
    EXPECT_GT(particles->settings().emitBox.y, Camera::main()->viewSize().y);
    // The cast drops a fraction of a frame; two extra steps make sure the tween has reached its
    // end colour.
    world.Step(static_cast<int>(MapController::BG_TWEEN_TIME / TestWorld::FRAME) + 2);
    EXPECT_EQ(world.map().bg->GetColor(), Entry(1).bgColor);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(WeatherControllerTest, AWeatherWithoutEffectOnlyTintsAndTheEndOfTheRunClearsIt) {
    UseFiveWeathers();
    GoToDay(13);
    Ref<GameObject> rainy = weather->currentFx;
    ASSERT_TRUE(rainy);
    GoToDay(5);
    // Day 5 is back at entry 0, which has no effect. The frame lets the old effect's destruction
    // take place before its handle is read.
    world.Step();
    EXPECT_FALSE(rainy) << "the previous day's effect is gone";
    EXPECT_FALSE(weather->currentFx);
    GoToDay(14);
    Ref<GameObject> shown = weather->currentFx;
    world.run().EndGame();
    world.Step(static_cast<int>(MapController::BG_TWEEN_TIME / TestWorld::FRAME) + 2);
    EXPECT_FALSE(shown);
    EXPECT_EQ(world.map().bg->GetColor(), Color::White());
}

TEST_F(WeatherControllerTest, EveryDayStartSetsTheWeather) {
    // StartWave moves the day on by one, and 13 - 11 = 2 is the index of the third entry.
    world.stats().ingameData->currentWave = 12;
    world.run().StartWave();
    EXPECT_TRUE(weather->currentFx) << "day 13 has the shipped list's third weather";
}

}  // namespace
