/*
 * Checks the loaded data against the sprite set, then assembles the playable scene in code. Build
 * runs its steps in a fixed order because later ones use what earlier ones made: managers look up
 * registered templates, the camera follows the player, and the clock and the tutorial are linked
 * to the finished screens. Parts carries the main objects back to the caller. LoadSprites is a
 * separate entry that fills a sprite cache from its file and words the errors for it.
 */
#include "game/GameScene.h"

#include "data/AssetReader.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "arena/FoodCan.h"
#include "arena/FoodCanSpawnMark.h"
#include "arena/IngameObject.h"
#include "arena/MapController.h"
#include "arena/WeatherController.h"
#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "data/GameData.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "game/PlayerBuilder.h"
#include "game/TimerSystem.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "player/CharacterVisualFactory.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/GdprPopup.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenBuilder.h"
#include "screens/TutorialController.h"
#include "screens/UIInGame.h"
#include "screens/UIManager.h"
#include "services/AnimationEffect.h"
#include "services/AudioSourcePoolingObj.h"
#include "services/ObjectPooler.h"
#include "services/ResolutionManager.h"
#include "services/SoundManager.h"
#include "services/SpriteManager.h"
#include "services/TextDamage.h"
#include "services/TextImpactParent.h"
#include "stats/StatsController.h"
#include "weapons/LightningTrail.h"

namespace {

constexpr const char* SPRITES_FILE = "sprites.json";

// The ground lies under everything else of its layer.
constexpr int GROUND_ORDER = -100000;
// Higher than GROUND_ORDER, so the posts show over the ground although both use the same sorting
// layer.
constexpr int BORDER_ORDER = -90000;
constexpr const char* AUDIO_SOURCE_TEMPLATE = "AudioSourcePoolingObj";

// Gives the component a game object of its own. Calls made in a different order change the update
// order of the managers.
template <class T>
T* AddManager(Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

// Collects the names of missing sprites and unknown sorting layers, each with the file that names it.
class SpriteCheck {
public:
    // Holds the cache by reference, so the cache must outlive the checker.
    explicit SpriteCheck(const SpriteCache& sprites) : sprites_(sprites) {}

    // An empty name passes as no sprite wanted; a name the cache lacks is a problem.
    void Sprite(const std::string& name, const char* file) {
        if (!name.empty() && sprites_.Find(name) == nullptr) Add(file, "names no sprite \"" + name + "\"");
    }
    void Sprites(const std::vector<std::string>& names, const char* file) {
        for (const std::string& name : names) Sprite(name, file);
    }
    // A sprite the code itself names: only sprites.json can be at fault.
    void Builtin(std::string_view name, const char* what) {
        if (sprites_.Find(std::string(name)) == nullptr)
            Keep(fmt::format("sprites.json: /: missing sprite \"{}\" for {}", name, what));
    }
    void Layer(const std::string& name, const char* file) {
        // A negative index means an unknown layer. Unlike in Sprite, an empty name is looked up
        // too.
        if (Constant::SortingLayerIndex(name) < 0) Add(file, "names no sorting layer \"" + name + "\"");
    }
    bool Report(std::string& error) const {
        // error is written only on failure; on success the caller's string is left as it was.
        if (problem_.empty()) return true;
        error = problem_;
        return false;
    }

private:
    void Keep(const std::string& problem) {
        // Only the first problem is kept, so the order of the checks decides which one is
        // reported.
        if (problem_.empty()) problem_ = problem;
    }
    void Add(const char* file, const std::string& message) {
        Keep(std::string(file) + ": " + message + " (sprites.json)");
    }

    const SpriteCache& sprites_;
    std::string problem_;
};

}  // namespace

bool GameScene::LoadSprites(const std::string& dataDir, SpriteCache& sprites, std::string& error) {
    AssetReader reader(SPRITES_FILE);
    std::string text;
    // The short route hands the raw text straight to the cache. If the cache refuses it, the route
    // below goes through the reader, which can say what is wrong.
    if (reader.ReadFile(dataDir, text) && sprites.LoadGoodText(text)) return true;
    // Covers both a file that could not be read and text that does not load; the reader supplies
    // the message for either.
    if (!reader.Ok() || !reader.LoadText(text)) {
        error = reader.Error();
        return false;
    }
    std::string problems;
    if (sprites.LoadJson(*reader.Root().Node(), problems)) return true;
    const std::string prefix = std::string(SPRITES_FILE).append(": ");
    error = prefix;
    // Puts the file name on each line: problems "a" and "b" on two lines become "sprites.json: a"
    // and "sprites.json: b".
    for (char c : problems) {
        error += c;
        if (c == '\n') error += prefix;
    }
    return false;
}

bool GameScene::CheckSprites(const GameData& data, const SpriteCache& sprites, std::string& error) {
    constexpr const char* CATALOGUE = "sprite_catalogue.json";
    constexpr const char* ARENA = "arena.json";
    // One checker goes through all the tables, and the single Report at the end gives the verdict.
    SpriteCheck check(sprites);
    const DataSprite& catalogue = data.dataSprite;
    for (const WeatherConfig& weather : data.dataWeather.lstWeatherConfig) {
        // Weather without an fx entry has no sprite to check; RegisterTemplates skips the same
        // entries.
        if (weather.fx) check.Sprite(weather.fx->sprite, "weather.json");
    }
    for (const EffectConfig& effect : catalogue.effectTemplates) {
        check.Sprites(effect.frames, CATALOGUE);
        if (effect.particles) check.Sprite(effect.particles->sprite, CATALOGUE);
        check.Layer(effect.sortingLayer, CATALOGUE);
    }
    for (const PickupConfig& pickup : catalogue.pickupTemplates) {
        check.Sprite(pickup.sprite, CATALOGUE);
        check.Sprites(pickup.frames, CATALOGUE);
        check.Layer(pickup.sortingLayer, CATALOGUE);
    }
    for (const std::string* icon :
         {&catalogue.iconSmallCoin, &catalogue.iconHeal, &catalogue.iconBossChest, &catalogue.iconKey}) {
        check.Sprite(*icon, CATALOGUE);
    }
    check.Sprites(catalogue.ElectricShockSprite, CATALOGUE);
    // The shop and the inventory show these; a misspelt name would only show as a blank tile.
    for (const auto& [item, icon] : data.dataItem.dicIconItem) check.Sprite(icon, "items.json");
    for (const auto& [weapon, sprite] : data.dataWeapon.dicWeaponSprite) check.Sprite(sprite, "weapons.json");
    for (const auto& [weapon, pref] : data.dataWeapon.dicWeaponPref) {
        if (!pref.bulletSprite.empty()) check.Sprite(pref.bulletSprite, "weapons.json");
        check.Sprites(pref.tickFrames, "weapons.json");
    }
    constexpr const char* ENEMIES = "enemies.json";
    const DataEnemy& enemies = data.dataEnemy;
    for (const auto& [id, enemy] : enemies.dicEnemy) check.Sprites({enemy.spriteViual, enemy.spriteFlash}, ENEMIES);
    for (const auto& [id, bullet] : enemies.dicEnemyBullet) check.Sprite(bullet.sprite, ENEMIES);
    for (const auto& [id, zone] : enemies.dicEnemyZone) check.Sprites({zone.outlineSprite, zone.markerSprite}, ENEMIES);
    for (const auto& [id, rope] : enemies.dicEnemyRope) check.Sprite(rope.sprite, ENEMIES);
    for (std::string_view bar : {EnemyFactory::HP_BAR_BACK_SPRITE, EnemyFactory::HP_BAR_FLASH_SPRITE,
                                 EnemyFactory::HP_BAR_FILL_SPRITE})
        check.Builtin(bar, "the enemies' hp bars");
    check.Builtin(EnemyFactory::SPAWN_MARK_SPRITE, "the enemies' spawn mark");
    constexpr const char* PLAYER = "player.json";
    for (const auto& [role, sprite] : data.dataPlayerUnit.sprites) check.Sprite(sprite, PLAYER);
    for (const auto& [behaviour, sprite] : data.dataPlayerUnit.bulletSprite) check.Sprite(sprite, PLAYER);
    for (const auto& [id, visual] : data.dataCharacter.dicCharVisual) {
        // visual is a prefix, and a sprite must exist for each suffix: a visual "hero" with a
        // suffix "_arm" needs "hero_arm".
        for (std::string_view part : CharacterVisualFactory::PART_SUFFIXES)
            check.Sprite(visual + std::string(part), "characters.json");
    }
    const DataArena& arena = data.dataArena;
    for (const std::string* name :
         {&arena.groundSprite, &arena.borderSprite, &arena.foodCan.sprite, &arena.foodCanMark.sprite}) {
        check.Sprite(*name, ARENA);
    }
    return check.Report(error);
}

bool GameScene::Build(Scene& scene, const GameData& data, const SpriteCache& sprites, Parts& parts,
                      std::string& error, const SoundClips* clips) {
    // Done before anything is created, so a missing sprite leaves the scene untouched.
    if (!CheckSprites(data, sprites, error)) return false;
    PhysicsLayers::Configure(scene.engine().physics().collisionMatrix());
    // Must come before the managers, because BuildManagers looks up the damage text template.
    RegisterTemplates(scene, data, sprites);
    // The clip set passed here is a temporary, whether copied from clips or described from the
    // data, and lasts until BuildManagers returns.
    BuildManagers(scene, data, sprites, clips != nullptr ? *clips : DescribeClips(data), parts);
    parts.map = BuildArena(scene, data, sprites);
    // Needs parts.player, which BuildManagers has filled in.
    parts.camera = BuildCamera(scene, parts.player);
    ScreenBuilder::Screens screens = ScreenBuilder::Build(scene, data.dataGift);
    parts.canvas = screens.canvas;
    parts.ui = screens.manager;
    // The clock was created before the screens existed, so its links to them can only be made now.
    // The same goes for the weather's hudParent below.
    if (TimerSystem* clock = TimerSystem::Instance()) {
        clock->startScene = &screens.loading->gameObject();
        clock->loadingBar = screens.loading->loadingBar;
        clock->gdprPopup = &screens.consent->gameObject();
    }
    if (parts.ui->uIInGame != nullptr) WeatherController::Instance()->hudParent = &parts.ui->uIInGame->transform();
    // Created after the screens because it takes its popups and canvas from them. Without an
    // in-game screen popupTaptoPlay is not assigned here.
    auto* tutorial = AddManager<TutorialController>(scene, "TutorialController");
    tutorial->popupTut = screens.popupTut;
    if (parts.ui->uIInGame != nullptr) tutorial->popupTaptoPlay = parts.ui->uIInGame->firstTapPanel;
    tutorial->Setup(data.dataTutorial, *screens.canvas);
    // Success removes any message an earlier attempt left behind.
    error.clear();
    return true;
}

void GameScene::RegisterTemplates(Scene& scene, const GameData& data, const SpriteCache& sprites) {
    const DataSprite& catalogue = data.dataSprite;
    for (const EffectConfig& effect : catalogue.effectTemplates) {
        // LIGHTNING effects get a trail template; the other behaviours share the animation one.
        scene.RegisterTemplate(effect.behaviour == EffectConfig::LIGHTNING
                                   ? LightningTrail::MakeTemplate(effect, sprites)
                                   : AnimationEffect::MakeTemplate(effect, sprites));
    }
    for (const PickupConfig& pickup : catalogue.pickupTemplates) {
        scene.RegisterTemplate(IngameObject::MakeTemplate(pickup, sprites));
    }
    scene.RegisterTemplate(TextDamage::MakeTemplate(catalogue.textDamagePrefabs));
    scene.RegisterTemplate(FoodCan::MakeTemplate(data.dataArena.foodCan, sprites));
    scene.RegisterTemplate(FoodCanSpawnMark::MakeTemplate(data.dataArena.foodCanMark, sprites));
    for (const WeatherConfig& weather : data.dataWeather.lstWeatherConfig) {
        if (weather.fx) scene.RegisterTemplate(WeatherController::MakeTemplate(weather, sprites));
    }
    PlayerBuilder::RegisterTemplates(scene, data, sprites);
}

// Creation order is update order: the clock comes right after the run manager, so the spawner and the
// pickups move in the same frame step as the tick that drives them.
void GameScene::BuildManagers(Scene& scene, const GameData& data, const SpriteCache& sprites,
                              const SoundClips& clips, Parts& parts) {
    parts.gameManager = AddManager<GameManager>(scene, "GameManager");
    parts.timerSystem = AddManager<TimerSystem>(scene, "TimerSystem");

    auto* stats = AddManager<StatsController>(scene, "StatsController");
    // Only the address is stored, as with the other catalogues assigned by pointer below, so data
    // must stay alive and in place for as long as the managers use it.
    stats->dataWave = &data.dataWave;

    auto* skills = AddManager<SkillController>(scene, "SkillController");
    skills->UseCatalogues(data);

    auto* items = AddManager<ItemController>(scene, "ItemController");
    items->UseCatalogues(data);

    auto* spawner = AddManager<EnemySpawner>(scene, "EnemySpawner");
    spawner->Setup(data.dataEnemy, data.dataSpawn, sprites);
    // The spawner is given names, not templates. They come from the same config entries that
    // RegisterTemplates used for the food can and its mark, so the two stay in step.
    spawner->foodCanSpawnMark = data.dataArena.foodCanMark.name;
    spawner->foodCanFrefabs = data.dataArena.foodCan.name;

    AddManager<ObjectPooler>(scene, "ObjectPooler");
    parts.player = PlayerBuilder::Build(scene, data, sprites);

    auto* characters = AddManager<CharacterController>(scene, "CharacterController");
    characters->dataCharacter = &data.dataCharacter;
    characters->dataCost = &data.dataCost;

    auto* spriteManager = AddManager<SpriteManager>(scene, "SpriteManager");
    spriteManager->dataSprite = &data.dataSprite;
    spriteManager->dataItem = &data.dataItem;
    spriteManager->dataWeapon = &data.dataWeapon;

    auto* texts = AddManager<TextImpactParent>(scene, data.dataSprite.textImpactParent.c_str());
    // Looks up the same catalogue value that RegisterTemplates gave to TextDamage, which must
    // already be registered.
    texts->textTemplate = scene.FindTemplate(data.dataSprite.textDamagePrefabs);

    BuildSound(scene, clips);

    auto* weather = AddManager<WeatherController>(scene, "WeatherController");
    weather->data = &data.dataWeather;

    PlayerBuilder::BuildJoystick(scene, data, sprites);
}

GameScene::SoundClips GameScene::DescribeClips(const GameData& data) {
    SoundClips clips;
    for (const auto& [name, desc] : data.dataSound.clips) clips.emplace(name, AudioClip::Describe(desc));
    return clips;
}

// The sources that play the effect clips are pooled.
void GameScene::BuildSound(Scene& scene, const SoundClips& clips) {
    auto* sound = AddManager<SoundManager>(scene, "SoundManager");
    // Walks the addresses of the two music fields, so one body creates and stores both sources as
    // children of the sound manager.
    for (AudioSource** channel : {&sound->music_1, &sound->music_2}) {
        *channel = scene.CreateGameObject("Music", &sound->transform())->AddComponent<AudioSource>();
    }
    sound->SetClips(clips);
    // The lambda captures nothing and receives its scene as an argument, so the template can be
    // run after this function has returned.
    scene.RegisterTemplate(Template(AUDIO_SOURCE_TEMPLATE, [](Scene& s) {
        GameObject* root = s.CreateGameObject(AUDIO_SOURCE_TEMPLATE);
        root->AddComponent<AudioSource>();
        root->AddComponent<AudioSourcePoolingObj>();
        return root;
    }));
    // The lookup has to follow the registration just above.
    sound->audioPrefabs = scene.FindTemplate(AUDIO_SOURCE_TEMPLATE);
}

MapController* GameScene::BuildArena(Scene& scene, const GameData& data, const SpriteCache& sprites) {
    const DataArena& arena = data.dataArena;
    GameObject* root = scene.CreateGameObject("MapController");
    auto* map = root->AddComponent<MapController>();
    map->mapBox = root->AddComponent<BoxCollider2D>(Vector2{arena.width, arena.height});
    // The box has the arena's full width and height but starts disabled, so it does not collide
    // with anything in that state.
    map->mapBox->SetEnabled(false);

    GameObject* ground = scene.CreateGameObject("Ground", &root->transform());
    map->bg = ground->AddComponent<SpriteRenderer>();
    map->bg->SetSprite(sprites.Find(arena.groundSprite));
    map->bg->SetSortingLayer(Constant::SortingLayerIndex("BackGround"));
    map->bg->SetSortingOrder(GROUND_ORDER);

    const Sprite* border = sprites.Find(arena.borderSprite);
    // The posts are optional: without a border sprite the arena is just its ground.
    if (border == nullptr) return map;
    // Half a spacing is added on each side, so the posts stand outside the arena: a width of 20
    // with spacing 2 gives halfW 11, one unit past the edge at 10.
    const float halfW = arena.width * 0.5f + arena.borderSpacing * 0.5f;
    const float halfH = arena.height * 0.5f + arena.borderSpacing * 0.5f;
    auto place = [&](float x, float y) {
        GameObject* post = scene.CreateGameObject("Border", &root->transform());
        post->transform().SetPosition({x, y, 0.0f});
        auto* renderer = post->AddComponent<SpriteRenderer>();
        renderer->SetSprite(*border);
        renderer->SetSortingLayer(Constant::SortingLayerIndex("BackGround"));
        renderer->SetSortingOrder(BORDER_ORDER);
    };
    // Rounding up keeps the actual step from exceeding borderSpacing. A span of 22 at spacing 2
    // gives 11 steps of 2; a span of 23 gives 12 steps of about 1.92.
    const int across = static_cast<int>(std::ceil(2.0f * halfW / arena.borderSpacing));
    const int down = static_cast<int>(std::ceil(2.0f * halfH / arena.borderSpacing));
    // Both ends are included, so the top and bottom rows hold the corners: 11 steps make 12 posts
    // in each row.
    for (int i = 0; i <= across; ++i) {
        const float x = -halfW + static_cast<float>(i) * 2.0f * halfW / static_cast<float>(across);
        place(x, halfH);
        place(x, -halfH);
    }
    // Starts at 1 and stops short of down because the corners are already placed: 11 steps add 10
    // posts to each side.
    for (int i = 1; i < down; ++i) {
        const float y = -halfH + static_cast<float>(i) * 2.0f * halfH / static_cast<float>(down);
        place(halfW, y);
        place(-halfW, y);
    }
    return map;
}

Camera* GameScene::BuildCamera(Scene& scene, Player* player) {
    GameObject* rig = scene.CreateGameObject("Main Camera");
    auto* camera = rig->AddComponent<Camera>();
    auto* follow = rig->AddComponent<FollowCamera>();
    follow->SetCamera(camera);
    auto* screen = rig->AddComponent<ResolutionManager>();
    screen->mainCam = camera;
    screen->virtualCamera = follow;
    // The camera and the follower each take a size, so both are set from gameCamSize and start out
    // equal.
    camera->SetOrthographicSize(screen->gameCamSize);
    follow->SetOrthographicSize(screen->gameCamSize);
    follow->SetSoftZoneWidth(screen->gameSoftZone);
    follow->SetSoftZoneHeight(screen->gameSoftZone);
    follow->SetTrackedObjectOffset(screen->gameOffset);
    if (player != nullptr) {
        follow->SetTarget(&player->transform());
        // Snapping comes after the zones, the offset and the target are set, so the starting
        // position already takes them into account. Without a player the follower is given no
        // target.
        follow->SnapToTarget();
    }
    screen->RefreshResolution();
    return camera;
}
