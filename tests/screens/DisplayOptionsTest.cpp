/*
 * Plays a started run and checks that the player's display options reach what draws them: HUD,
 * camera, enemies, canvas, item slots, weather and advert settings. Change hands an edited set of
 * options to the player, and the test then steps the world and reads the resulting state from the
 * widgets and pools themselves. Tests that loop over both values of an option reuse one world, so
 * they refill hit points or wait out an effect before the next pass. The closing tests cover the
 * HUD bar, the level-up burst, draw order and the place of damage texts, which they check without
 * touching an option.
 */
#include "ScreenWorld.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "arena/WeatherController.h"
#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "data/EnumInfo.h"
#include "data/Item.h"
#include "data/WeatherData.h"
#include "enemies/BossHpBar.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpriteController.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/Camera.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/UiText.h"
#include "player/CharacterVisual.h"
#include "player/HpBarPlayer.h"
#include "progression/SkillController.h"
#include "screens/HudHpBar.h"
#include "screens/ItemSlot.h"
#include "screens/RunFeedback.h"
#include "screens/ScreenStyle.h"
#include "screens/UIHomeSetting.h"
#include "screens/UIInGame.h"
#include "screens/UIOptions.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"
#include "services/TextDamage.h"
#include "services/TextImpactParent.h"

namespace {

class DisplayOptionsTest : public ScreenWorld {
protected:
    void SetUp() override { world.StartRun(); }

    // Edits a copy and hands the whole set back through SetDisplayOptions, so the options the
    // callback leaves alone keep their values and the change takes the same way in as any other
    // caller's.
    void Change(const std::function<void(DisplayOptions&)>& change) {
        DisplayOptions options = world.player().GetDisplayOptions();
        change(options);
        world.player().SetDisplayOptions(options);
    }
    UIInGame& hud() { return *dynamic_cast<UIInGame*>(manager->uIInGame); }
    // A blow of this share of the maximum hit points, as an enemy's hit lands.
    void Hurt(float share) { world.player().TakeDamage(world.player().MaxHp() * share, true); }
    // The pool is looked up by the template's name, and the back of the active list is taken as
    // the newest text, so call this right after the hit. It returns null when no text was ever
    // pooled or none is active, and callers must check for that.
    TextDamage* LastText() {
        const auto& pools = world.pooler().poolingDict();
        auto it = pools.find(TextImpactParent::Instance()->textTemplate->name());
        if (it == pools.end() || it->second.activeList.empty()) return nullptr;
        return it->second.activeList.back()->gameObject().GetComponent<TextDamage>();
    }
};

TEST_F(DisplayOptionsTest, EveryRowOfTheOptionsPageFlipsItsOptionAndTheProfileKeepsIt) {
    UIBase* page = dynamic_cast<UIHomeSetting*>(manager->uIHomeSetting)->optionsScreen;
    ASSERT_NE(page, nullptr);
    OpenFully(*page);
    // Goes through the page's own table, where row.option is a pointer to a member of
    // DisplayOptions, so a row added to the table is tested without a change here.
    for (const UIOptions::Row& row : UIOptions::Rows()) {
        const bool before = world.player().GetDisplayOptions().*row.option;
        ASSERT_TRUE(canvas->Press(std::string("UIOptions/") + row.name)) << row.name;
        EXPECT_EQ(world.player().GetDisplayOptions().*row.option, !before) << row.name;
        // The stored text is read and parsed anew after each press, so a row that changes only the
        // options in memory fails at its own name.
        const std::string stored = world.engine().prefs().GetString(Constant::PLAYER_DATA(), "");
        const nlohmann::json json = nlohmann::json::parse(stored);
        // Compares the whole set and not just the pressed option, so a press that also altered
        // another option without storing it would show up too.
        EXPECT_EQ(ToJson(world.player().GetDisplayOptions()), json["displayOptions"]) << row.name;
        const auto* on = canvas->FindObject(std::string("UIOptions/") + row.name + "/on");
        EXPECT_EQ(on->activeSelf(), !before) << row.name;
    }
}

TEST_F(DisplayOptionsTest, TheOptionsPageOpensFromTheHomeSettingsAndFromThePauseScreen) {
    manager->PauseGame();
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(canvas->Press("UIPauseInGame/btnOptions"));
    Seconds(UIBase::SHOW_SECONDS);
    auto* page = canvas->FindObject("UIOptions")->GetComponent<UIOptions>();
    EXPECT_TRUE(page->IsShown());
    // Both routes lead to the same page object. Left open here, it would make the last expectation
    // pass even if the button in the home settings did nothing.
    CloseFully(*page);
    EXPECT_TRUE(manager->uIPauseInGame->IsShown()) << "closing the options goes back to the pause screen";
    auto* settings = dynamic_cast<UIHomeSetting*>(manager->uIHomeSetting);
    OpenFully(*settings);
    ASSERT_TRUE(canvas->Press("UIHomeSetting/btnOptions"));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(page->IsShown());
}

TEST_F(DisplayOptionsTest, DamageNumbersOffAreHiddenYetDrawTheSameRandomNumbers) {
    // Holds the number each world draws next, with the texts shown in slot 0 and hidden in slot 1.
    std::array<uint64_t, 2> next{};
    for (const bool numbers : {true, false}) {
        // Each pass gets a fresh world, so both start from the same random state and differ only
        // in the option.
        TestWorld run;
        run.StartRun();
        DisplayOptions options;
        options.damageNumbers = numbers;
        run.player().SetDisplayOptions(options);
        for (int i = 0; i < 5; ++i) Helper::ShowTextDamage(10.0f + i, {1, 1, 0}, ETextDamageType::Hit);
        const auto& pool = run.pooler().poolingDict().at(TextImpactParent::Instance()->textTemplate->name());
        ASSERT_EQ(pool.activeList.size(), 5u) << "the texts take their places in the pool either way";
        EXPECT_EQ(pool.activeList.back()->gameObject().GetComponent<TextRenderer>()->enabled(), numbers);
        // The next draw stands for the generator's state. If hidden texts skipped a draw, the
        // second world would lag behind the first, and over a range this wide the two numbers
        // would almost surely differ.
        next[numbers ? 0 : 1] = static_cast<uint64_t>(run.engine().random().Range(0, 1 << 30));
    }
    EXPECT_EQ(next[0], next[1]);
}

TEST_F(DisplayOptionsTest, TheShakeFollowsTheBlowAndStaysOffWhenSwitchedOff) {
    for (const bool shake : {true, false}) {
        Change([shake](DisplayOptions& o) { o.screenShake = shake; });
        // Refilled so that both passes take the same blow from the same hit points.
        world.player().currentHp = world.player().MaxHp();
        Hurt(0.15f);
        world.Step(3);
        const Vector2 shift = Camera::main()->drawShift();
        // The two axes are tested together because either one may be zero at a given moment of a
        // shake.
        EXPECT_EQ(shift.x != 0.0f || shift.y != 0.0f, shake) << "shake " << shake;
        // This wait starts three frames into the shake, so it ends past its full length, and the
        // next pass begins with the picture at rest.
        Seconds(RunFeedback::SHAKE_SECONDS);
        EXPECT_EQ(Camera::main()->drawShift().x, 0.0f) << "the picture settles where the camera is";
        EXPECT_EQ(Camera::main()->drawShift().y, 0.0f);
    }
}

TEST_F(DisplayOptionsTest, TheShakePatternIsFixedScaledByTheBlowAndEndsAtRest) {
    // The strength grows with the share of the maximum that was lost and stops at 1: 10 of 100
    // gives 0.5, but 50 of 100 gives 1 and not five times as much. A maximum of zero gives 0
    // instead of a division by zero.
    EXPECT_FLOAT_EQ(RunFeedback::HurtStrength(10.0f, 100.0f), 0.5f);
    EXPECT_FLOAT_EQ(RunFeedback::HurtStrength(50.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(RunFeedback::HurtStrength(5.0f, 0.0f), 0.0f);
    // Same moment, half the strength: the offset must halve exactly, which it could not do if the
    // pattern drew random numbers.
    const Vector2 a = RunFeedback::ShakeOffset(0.05f, 1.0f);
    const Vector2 b = RunFeedback::ShakeOffset(0.05f, 0.5f);
    EXPECT_FLOAT_EQ(b.x, a.x * 0.5f);
    EXPECT_LE(std::hypot(a.x, a.y), RunFeedback::SHAKE_RANGE);
    const Vector2 end = RunFeedback::ShakeOffset(RunFeedback::SHAKE_SECONDS, 1.0f);
    EXPECT_FLOAT_EQ(end.x, 0.0f);
    EXPECT_FLOAT_EQ(end.y, 0.0f);
}

TEST_F(DisplayOptionsTest, AHurtReddensTheEdgesUnlessFlashesAreReducedOrTheBlowIsTiny) {
    struct Case {
        bool reduced;
        float share;
        bool glows;
    };
    // The second case differs from the first only in the option, the third only in the blow, 0.4%
    // of the maximum instead of 15%, so each shows one reason for the glow to stay away.
    for (const Case& c : {Case{false, 0.15f, true}, Case{true, 0.15f, false}, Case{false, 0.004f, false}}) {
        Change([&c](DisplayOptions& o) { o.reducedFlashes = c.reduced; });
        // Lets the glow of the case before die out. Without the wait, the second case would still
        // see the red left by the first.
        Seconds(RunFeedback::VIGNETTE_SECONDS);
        world.player().currentHp = world.player().MaxHp();
        Hurt(c.share);
        world.Step();
        EXPECT_EQ(hud().feedback->vignetteAlpha() > 0.0f, c.glows) << c.reduced << " " << c.share;
    }
}

TEST_F(DisplayOptionsTest, ReducedFlashesDimTheScreenFlashAndKeepEnemiesFromFlashingWhite) {
    Change([](DisplayOptions& o) { o.reducedFlashes = true; });
    manager->FlashScreen();
    // Waits until the flash has risen, so the alpha is read near its strongest and not on the way
    // up. The small margin in the check allows for rounding.
    Seconds(UIManager::FLASH_IN_SECONDS);
    EXPECT_LE(manager->flashImage->GetColor().a, DisplaySettings::REDUCED_FLASH_SHARE + 1e-4f);

    world.ClearArena();
    const std::string& id = Shipped().data.dataEnemy.dicEnemy.begin()->first;
    Enemy* enemy = EnemyPool::SpawnEnemy(*world.scene().FindTemplate(id), {3, 3, 0});
    SpriteRenderer* body = enemy->enemySpriteController->spr;
    for (const bool reduced : {true, false}) {
        Change([reduced](DisplayOptions& o) { o.reducedFlashes = reduced; });
        // Half a second or so of frames lets the last pass's hit reaction end, so the texture
        // noted next is the ordinary one.
        world.Step(30);
        const auto before = body->sprite().texture;
        // Only the sprite controller is told of the hit, and no frame passes between the two reads
        // of the texture, so a step of the walk animation cannot be taken for a flash.
        enemy->enemySpriteController->TakeDamage(false, true);
        EXPECT_EQ(body->sprite().texture == before, reduced) << "reduced " << reduced;
    }
}

TEST_F(DisplayOptionsTest, ReducedFlashesDimTheEnemyHpBarsWhiteBand) {
    world.ClearArena();
    const std::string& id = Shipped().data.dataEnemy.dicEnemy.begin()->first;
    // Out of the weapons' reach, so only the test's own hits touch the bar.
    Enemy* enemy = EnemyPool::SpawnEnemy(*world.scene().FindTemplate(id), {12, 8, 0});
    const SpriteRenderer& band = *enemy->hpBar->whiteFlash;
    for (const bool reduced : {true, false}) {
        Change([reduced](DisplayOptions& o) { o.reducedFlashes = reduced; });
        // Two passes of a tenth each leave the enemy most of its hit points, so the bar is still
        // there for the second.
        enemy->TakeDamage(enemy->MaxHP() * 0.1f, 0.0f, nullptr, false, false);
        // FlashAlpha goes by the option in force, so this check alone would still pass if it
        // ignored the option. The next one settles that the band is dimmed exactly when flashes
        // are reduced.
        EXPECT_FLOAT_EQ(band.GetColor().a, DisplaySettings::FlashAlpha(1.0f)) << "reduced " << reduced;
        EXPECT_EQ(band.GetColor().a < 1.0f, reduced) << "reduced " << reduced;
        // Past the catch-up and the fade, the band must be fully gone, which also gives the next
        // pass a bar at rest.
        Seconds(BossHpBar::CATCH_UP_TIME + BossHpBar::FADE_TIME + 0.05f);
        EXPECT_FLOAT_EQ(band.GetColor().a, 0.0f) << "reduced " << reduced;
    }
}

TEST_F(DisplayOptionsTest, ReducedFlashesFadeTheAdvertPanelIn) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvane_options_ads_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SDKZPManager::Settings settings;
    settings.dataDirectory = dir;
    // One manager lives through both passes, so the fade has to follow a change of the option and
    // not just its value at construction.
    SDKZPManager sdk(settings);
    for (const bool reduced : {true, false}) {
        Change([reduced](DisplayOptions& o) { o.reducedFlashes = reduced; });
        EXPECT_EQ(sdk.network().settings().panelFadeSeconds > 0.0f, reduced) << "reduced " << reduced;
    }
    std::filesystem::remove_all(dir);
}

// Colours as seen with protanopia, deuteranopia and tritanopia (the usual linear approximations) and
// with full colour vision.
float NearestPair(bool colourBlind) {
    // Each row gives the shares of red, green and blue that make up one seen channel and adds up
    // to 1, so greys stay grey. In the first view pure red becomes (0.567, 0.558, 0) and pure
    // green (0.433, 0.442, 0), about 0.18 apart instead of 1.41. The last view changes nothing, so
    // the colours must differ in full sight as well.
    constexpr std::array<std::array<std::array<float, 3>, 3>, 4> VIEWS{{
        {{{0.567f, 0.433f, 0.0f}, {0.558f, 0.442f, 0.0f}, {0.0f, 0.242f, 0.758f}}},
        {{{0.625f, 0.375f, 0.0f}, {0.7f, 0.3f, 0.0f}, {0.0f, 0.3f, 0.7f}}},
        {{{0.95f, 0.05f, 0.0f}, {0.0f, 0.433f, 0.567f}, {0.0f, 0.475f, 0.525f}}},
        {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}},
    }};
    const auto rarities = EnumValues<EItemRarity>();
    // Starts above any real distance, which is at most about 1.73 for channels between 0 and 1, so
    // the first pair replaces it.
    float nearest = 10.0f;
    for (const auto& m : VIEWS) {
        auto seen = [&m, colourBlind](EItemRarity r) {
            const Color c = ScreenStyle::RarityColor(r, colourBlind);
            std::array<float, 3> out{};
            for (size_t i = 0; i < 3; ++i) out[i] = m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b;
            return out;
        };
        for (size_t i = 0; i < rarities.size(); ++i) {
            // Starting past i visits each pair once and never sets a rarity against itself, which
            // would bring the result down to zero.
            for (size_t j = i + 1; j < rarities.size(); ++j) {
                const auto a = seen(rarities[i]);
                const auto b = seen(rarities[j]);
                nearest = std::min(nearest, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
            }
        }
    }
    return nearest;
}

TEST_F(DisplayOptionsTest, TheColourBlindPaletteKeepsEveryRarityApartUnderTheCommonDeficiencies) {
    // The same limit is used from both sides: the colour-blind palette must stay above it in its
    // worst pair and view, while the usual one falls below it.
    EXPECT_GT(NearestPair(true), 0.3f);
    EXPECT_LT(NearestPair(false), 0.3f) << "the usual palette is the one that needs help";
    // NearestPair names the palette outright. From here on the call without a flag must pick it by
    // the player's option.
    Change([](DisplayOptions& o) { o.colourBlindRarity = true; });
    EXPECT_EQ(ScreenStyle::RarityColor(EItemRarity::Mythic),
              ScreenStyle::RarityColor(EItemRarity::Mythic, true));
}

TEST_F(DisplayOptionsTest, SlotsShowTheirRarityShapeOnlyWithTheColourBlindPalette) {
    auto* slot = canvas->CreateChild("testSlot")->AddComponent<ItemSlot>();
    slot->Build(*canvas, 120.0f);
    auto item = std::make_shared<Item>();
    for (const EItemRarity rarity : EnumValues<EItemRarity>()) {
        item->rarity = rarity;
        // Each change is followed by a new InitItem, since filling the slot is the step whose
        // effect on the mark is checked.
        Change([](DisplayOptions& o) { o.colourBlindRarity = false; });
        slot->InitItem(item, 1, false);
        EXPECT_FALSE(slot->rarityMark->gameObject().activeSelf());
        Change([](DisplayOptions& o) { o.colourBlindRarity = true; });
        slot->InitItem(item, 1, false);
        ASSERT_TRUE(slot->rarityMark->gameObject().activeSelf());
        const Sprite* shape =
            world.engine().renderer().sprites().Find(std::string(ScreenStyle::RarityMarkSprite(rarity)));
        // A rarity whose shape is missing from the sprites stops here with the sprite's name,
        // before the pointer is used.
        ASSERT_NE(shape, nullptr) << ScreenStyle::RarityMarkSprite(rarity);
        EXPECT_EQ(slot->rarityMark->sprite().texture, shape->texture);
    }
    // The last pass left the colour-blind palette on, so the mark can only be hidden here because
    // the slot is empty.
    slot->InitEmpty();
    EXPECT_FALSE(slot->rarityMark->gameObject().activeSelf()) << "an empty slot has no rarity";
}

TEST_F(DisplayOptionsTest, LargeTextScalesTheCanvasTextAndBackAgain) {
    EXPECT_FLOAT_EQ(canvas->textScale(), 1.0f);
    Change([](DisplayOptions& o) { o.largeText = true; });
    EXPECT_FLOAT_EQ(canvas->textScale(), 1.25f);
    // Switching back must give exactly 1 again, so the factor is replaced and not multiplied onto
    // the one before.
    Change([](DisplayOptions& o) { o.largeText = false; });
    EXPECT_FLOAT_EQ(canvas->textScale(), 1.0f);
}

TEST_F(DisplayOptionsTest, WeatherEffectsFollowTheOptionAndTheTintStays) {
    auto* weather = WeatherController::Instance();
    // A copy, so that setting the list to five entries leaves the shipped data as it is for other
    // tests.
    WeatherData five = Shipped().data.dataWeather;
    five.lstWeatherConfig.resize(5);
    weather->data = &five;
    world.stats().ingameData->currentWave = 12;
    // Switched off before the weather is set, so the effect has to be created inactive and not
    // merely hidden later.
    Change([](DisplayOptions& o) { o.weatherEffects = false; });
    weather->SetWeather();
    GameObject* fx = weather->currentFx.get();
    ASSERT_NE(fx, nullptr) << "the effect is made either way, so the day is the same";
    EXPECT_FALSE(fx->activeSelf());
    // No second SetWeather follows: the option alone must wake the effect that already exists.
    Change([](DisplayOptions& o) { o.weatherEffects = true; });
    EXPECT_TRUE(fx->activeSelf());
}

TEST_F(DisplayOptionsTest, TheHudBarReadsTheHitPointsAndPulsesUnderAQuarter) {
    HudHpBar& bar = *hud().hpBar;
    world.Step();
    EXPECT_FALSE(bar.low());
    EXPECT_FLOAT_EQ(bar.fill()->transform().localScale().x, 1.0f);
    // A fifth lies under the quarter at which the bar counts as low, and the fill's horizontal
    // scale should then read 0.2.
    world.player().currentHp = world.player().MaxHp() * 0.2f;
    world.Step();
    EXPECT_TRUE(bar.low());
    EXPECT_NEAR(bar.fill()->transform().localScale().x, 0.2f, 1e-5f);
    const Color first = bar.fill()->GetColor();
    world.Step(10);
    EXPECT_NE(bar.fill()->GetColor(), first) << "the low bar pulses";
    EXPECT_NE(bar.text()->text().find(" / "), std::string::npos);
}

TEST_F(DisplayOptionsTest, ALevelUpShowsItsBurstOverThePlayerForAMoment) {
    SkillController::Instance()->LevelUp();
    world.Step();
    EXPECT_TRUE(hud().feedback->levelUpShown());
    // The extra tenth of a second puts the check past the end of the burst however the frames
    // fall.
    world.StepSeconds(RunFeedback::LEVEL_UP_SECONDS + 0.1f);
    EXPECT_FALSE(hud().feedback->levelUpShown());
}

TEST_F(DisplayOptionsTest, ThePlayerItsBarAndAttackMarksDrawAboveTheEnemies) {
    world.ClearArena();
    const std::string& id = Shipped().data.dataEnemy.dicEnemy.begin()->first;
    Enemy* enemy = EnemyPool::SpawnEnemy(*world.scene().FindTemplate(id), {3, 3, 0});
    const int enemyLayer = enemy->enemySpriteController->spr->sortingLayer();
    // The player's layer is read from the sorting group, while the enemy's comes from its body
    // sprite.
    EXPECT_GT(world.player().currentVisual->sortingGroup->sortingLayer(), enemyLayer);
    std::vector<SpriteRenderer*> parts;
    world.player().hpBar->gameObject().GetComponentsInChildren(parts);
    // Without this, a bar with no sprites would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(parts.empty());
    for (const SpriteRenderer* part : parts)
        EXPECT_EQ(part->sortingLayer(), Constant::SortingLayerIndex("UI"));
    const std::string& zoneId = Shipped().data.dataEnemy.dicEnemyZone.begin()->first;
    auto* zone =
        Helper::Spawn<EnemyZoneDamage>(*world.scene().FindTemplate(zoneId), Vector3{1, 1, 0}, nullptr);
    ASSERT_NE(zone, nullptr);
    std::vector<SpriteRenderer*> marks;
    zone->gameObject().GetComponentsInChildren(marks);
    ASSERT_FALSE(marks.empty());
    for (const SpriteRenderer* mark : marks) EXPECT_GT(mark->sortingLayer(), enemyLayer);
}

// What an enemy sends through the air draws over the crowd that sent it, yet under the attack marks and
// the player, so a shot or a rope never hides where a blow lands or the player himself.
TEST_F(DisplayOptionsTest, EnemyShotsAndRopesDrawBetweenTheCrowdAndTheAttackMarks) {
    world.ClearArena();
    const DataEnemy& enemies = Shipped().data.dataEnemy;
    // Gives the highest layer among the object's sprites, or -1 for a null object or one without
    // sprites. That lies below layers counted from zero, so a failed spawn breaks the comparisons
    // below and cannot slip through.
    const auto layerOf = [](PoolingObject* object) {
        std::vector<SpriteRenderer*> parts;
        if (object != nullptr) object->gameObject().GetComponentsInChildren(parts);
        int highest = -1;
        for (const SpriteRenderer* part : parts) highest = std::max(highest, part->sortingLayer());
        return highest;
    };
    const auto spawn = [this](const std::string& id) {
        return Helper::Spawn<PoolingObject>(*world.scene().FindTemplate(id), Vector3{2, 2, 0}, nullptr);
    };
    const Template& walker = *world.scene().FindTemplate(enemies.dicEnemy.begin()->first);
    const int crowd = EnemyPool::SpawnEnemy(walker, {3, 3, 0})->enemySpriteController->spr->sortingLayer();
    const int mark = layerOf(spawn(enemies.dicEnemyZone.begin()->first));
    const int player = world.player().currentVisual->sortingGroup->sortingLayer();
    for (const std::string& id : {enemies.dicEnemyBullet.begin()->first, enemies.dicEnemyRope.begin()->first}) {
        const int flying = layerOf(spawn(id));
        EXPECT_GT(flying, crowd) << id;
        EXPECT_LT(flying, mark) << id;
        EXPECT_LT(flying, player) << id;
    }
}

TEST_F(DisplayOptionsTest, ThePlayersOwnDamageRisesBesideTheBody) {
    // Repeated, since a single text could land beside the body by chance.
    for (int i = 0; i < 20; ++i) {
        world.player().currentHp = world.player().MaxHp();
        Hurt(0.01f);
        TextDamage* text = LastText();
        ASSERT_NE(text, nullptr);
        // The sign matters: a text 0.5 to the left gives -0.5 and fails, so the damage has to rise
        // on the right.
        const float offsetX = text->transform().position().x - world.player().transform().position().x;
        EXPECT_GT(offsetX, 0.4f) << "past the body's half width";
        // Waits out the hit lock, so that the next blow lands and brings a text of its own.
        world.StepSeconds(Player::HIT_LOCK_TIME);
    }
}

}  // namespace
