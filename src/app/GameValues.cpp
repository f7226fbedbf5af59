/*
 * Fills a table of named values and operations through which text commands read and drive the
 * running game. Registering only stores small lambdas; the managers are looked up through
 * Instance() each time an entry is used, so entries follow whichever instance exists then and hold
 * no pointer to one. Getters answer plain text or JSON, setters answer an empty string on success,
 * and calls answer "ok", JSON or a full "error: " line. Text arguments are parsed and
 * range-checked before they reach the game, and several calls also check the game's state first so
 * that a refusal can be put in words.
 */
#include "app/GameValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "app/NamedValues.h"
#include "arena/MapController.h"
#include "arena/WeatherController.h"
#include "data/DataEnemy.h"
#include "data/EnumInfo.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "platform/DecimalText.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "player/Player.h"
#include "profile/DataPlayer.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/TutorialController.h"
#include "screens/UIBase.h"
#include "screens/UIInGame.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "stats/StatsController.h"

namespace {
// fmt writes the shortest digits that read back as the same float, so 0.1f comes out as 0.1 and
// not as a long decimal expansion.
std::string Text(float v) { return fmt::format("{}", v); }
std::string Text(int v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }

// Empty when text is a whole number in [min, max]; otherwise the problem, after where the text was given.
std::string ReadInt(std::string_view text, int32_t min, int32_t max, int32_t& out, std::string_view where) {
    // The result carries no "error: " prefix, so the caller decides whether to add one. With 0
    // given for a range starting at 1 and where set to "GameManager.timeLeft", the result is
    // "GameManager.timeLeft: " followed by the parser's problem.
    std::string problem;
    if (DecimalText::Parse(text, min, max, out, problem)) return {};
    return fmt::format("{}: {}", where, problem);
}

// Console::Set puts "error: " before a setter's problem, but Console::Call returns an operation's
// answer unchanged. ReadInt therefore leaves the prefix out and calls add it here.
std::string CallError(const std::string& problem) { return "error: " + problem; }

std::string StateName(GameState state) {
    // There is no default case, so a compiler can warn when a new state is not listed. Until it
    // is, the state is answered as its number.
    switch (state) {
        case GameState::MainUi:
            return "MainUi";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::Pause:
            return "Pause";
    }
    return std::to_string(static_cast<int>(state));
}

// Getters may return this as their value too: Console::Get sees the "error: " prefix and passes
// the text on without "NAME=" before it.
std::string Missing(const char* manager) { return std::string("error: no ") + manager + " in this scene"; }

// Until start-up has read the profile its fields hold defaults the saved profile may not share, so
// they are not answered at all.
NamedValues::Getter ProfileValue(int32_t DataPlayer::*field) {
    // Captures a pointer to the member, not its value, so one function serves any int32_t field of
    // the profile and each read gives the field's present content.
    return [field] {
        Player* player = Player::Instance();
        if (player == nullptr || !player->Inited()) return std::string("error: not loaded yet");
        return Text(player->PLayerData().*field);
    };
}

// World units to the player's right where the spawn calls place an enemy, in view and out of reach of
// its first contact hit.
constexpr float SPAWN_BESIDE_PLAYER = 3.0f;

// None stands for an ID that has no entry in the enemy data, or for a spawner that has no enemy
// data at all.
enum class EnemyKind { None, Enemy, Boss };

EnemyKind KindOf(const EnemySpawner& spawner, const std::string& id) {
    const EnemyDataConfig* config = spawner.dataEnemy != nullptr ? spawner.dataEnemy->Find(id) : nullptr;
    if (config == nullptr) return EnemyKind::None;
    return config->isBoss ? EnemyKind::Boss : EnemyKind::Enemy;
}

// The caller must have checked that a Player exists. A player at (10, 4) gives (13, 4, 0); near
// the edge of the map the clamp may bring the point closer than that, and without a MapController
// the point is used unclamped.
Vector3 BesidePlayer() {
    const Vector3 player = Player::Instance()->transform().position();
    Vector2 at{player.x + SPAWN_BESIDE_PLAYER, player.y};
    if (const MapController* map = MapController::Instance()) at = map->ClampInMap(at);
    return {at.x, at.y, 0.0f};
}

// Spawned at once and initialised, without the blinking mark of the spawner's own enemies.
std::string SpawnBesidePlayer(std::span<const std::string> args, EnemyKind wanted) {
    // Serves both spawn calls; wanted selects the accepted kind and the wording of the errors.
    // Spawner and player are checked before anything reads them, since KindOf takes the spawner by
    // reference and BesidePlayer dereferences the player.
    const bool boss = wanted == EnemyKind::Boss;
    if (args.size() != 1)
        return boss ? "error: usage: EnemySpawner.SpawnBoss ID" : "error: usage: EnemySpawner.SpawnEnemy ID";
    if (EnemySpawner::Instance() == nullptr) return Missing("EnemySpawner");
    if (Player::Instance() == nullptr) return Missing("Player");
    const std::string& id = args[0];
    const EnemySpawner& spawner = *EnemySpawner::Instance();
    const EnemyKind kind = KindOf(spawner, id);
    // An ID needs both an entry in the enemy data and a template of the same name in the scene.
    // Lacking either one leaves t null, so both cases get the "unknown" answer below.
    const Template* t = kind != EnemyKind::None ? spawner.scene().FindTemplate(id) : nullptr;
    if (t == nullptr) return (boss ? "error: unknown boss " : "error: unknown enemy ") + id;
    // The ID exists but is of the other kind, so the answer names the call that takes it: a boss
    // ID given to SpawnEnemy is pointed to SpawnBoss.
    if (kind != wanted) {
        return boss ? "error: " + id + " is not a boss; EnemySpawner.SpawnEnemy spawns it"
                    : "error: " + id + " is a boss; EnemySpawner.SpawnBoss spawns it";
    }
    EnemyPool::SpawnEnemy(*t, BesidePlayer());
    return "ok";
}

template <class List>
std::string Ids(const List& list) {
    // Starting from an explicit array makes an empty list come out as "[]"; a default-constructed
    // json would be dumped as "null". List order and repeats are kept, so an ID owned twice
    // appears twice.
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& entry : list) ids.push_back(entry->ID);
    return ids.dump();
}
}  // namespace

// The strings registered by these groups are the exact names that get, set and call take, so
// renaming one breaks the scripts that use it.
void GameValues::Register(NamedValues& values) {
    RegisterRun(values);
    RegisterPlayer(values);
    RegisterProgression(values);
    RegisterCalls(values);
    RegisterSpawnCalls(values);
    RegisterScreens(values);
    RegisterScreenCalls(values);
    RegisterHomeCalls(values);
    RegisterDamage(values);
}

void GameValues::RegisterRun(NamedValues& values) {
    values.AddValue("GameManager.State", [] {
        GameManager* gm = GameManager::Instance();
        // With no GameManager the value is empty rather than an error, so the console answers
        // "GameManager.State=".
        return gm ? StateName(gm->State) : std::string();
    });
    // Settable so a tester can end a day at once and reach the end-of-day screen.
    values.AddValue(
        "GameManager.timeLeft",
        [] {
            GameManager* gm = GameManager::Instance();
            return gm ? Text(gm->timeLeft) : std::string();
        },
        [](std::string_view v) -> std::string {
            int32_t n = 0;
            GameManager* gm = GameManager::Instance();
            if (gm == nullptr) return Missing("GameManager");
            // The range starts at 1, so 0 and negative numbers are refused. The field is assigned
            // only after the parse has succeeded, so a refused value leaves the time as it was.
            std::string problem = ReadInt(v, 1, INT32_MAX, n, "GameManager.timeLeft");
            if (!problem.empty()) return problem;
            gm->timeLeft = n;
            return {};
        });
    values.AddValue("StatsController.CurrentWave", [] { return Text(StatsController::Instance()->CurrentWave()); });
    values.AddValue("StatsController.CurrentCoin", [] { return Text(StatsController::Instance()->CurrentCoin()); });
    values.AddValue("StatsController.CurrentKill", [] { return Text(StatsController::Instance()->CurrentKill()); });
    values.AddValue("StatsController.CurrentRerollCost",
                    [] { return Text(StatsController::Instance()->CurrentRerollCost()); });
    values.AddValue(
        "StatsController.currentFreeReroll",
        [] { return Text(StatsController::Instance()->currentFreeReroll); },
        [](std::string_view v) -> std::string {
            int32_t n = 0;
            // Unlike timeLeft this accepts 0, which takes the free rerolls away.
            std::string problem = ReadInt(v, 0, INT32_MAX, n, "StatsController.currentFreeReroll");
            if (!problem.empty()) return problem;
            StatsController::Instance()->currentFreeReroll = n;
            return {};
        });
    values.AddValue("EnemySpawner.CurrentEnemy", [] { return Text(EnemySpawner::Instance()->CurrentEnemy()); });
    values.AddValue("EnemySpawner.CurrentBoss", [] { return Text(EnemySpawner::Instance()->CurrentBoss()); });
    // The cast selects Text(int). A size_t converts equally well to float, int and bool, so
    // passing the size directly would be an ambiguous call. The other list sizes are cast for the
    // same reason.
    values.AddValue("EnemySpawner.EnemyBullets",
                    [] { return Text(static_cast<int>(EnemySpawner::Instance()->listEnemyBullet.size())); });
    // Zones leave the list when they strike, so these are the ones still warning.
    values.AddValue("EnemySpawner.Zones",
                    [] { return Text(static_cast<int>(EnemySpawner::Instance()->listZoneDamage.size())); });
    values.AddValue("ObjectPooler.lstCoin",
                    [] { return Text(static_cast<int>(ObjectPooler::Instance()->lstCoin.size())); });
}

void GameValues::RegisterPlayer(NamedValues& values) {
    values.AddValue("Player.currentHp", [] { return Text(Player::Instance()->CurrentHp()); });
    values.AddValue("Player.MaxHp", [] { return Text(Player::Instance()->MaxHp()); });
    values.AddValue("Player.IsAlive", [] { return Text(Player::Instance()->IsAlive()); });
    // These go through ProfileValue rather than a plain lambda because the profile may not have
    // been read yet when someone asks; the answer is then an error instead of a default that looks
    // like a real count.
    values.AddValue("DataPlayer.heroPieces", ProfileValue(&DataPlayer::heroPieces));
    values.AddValue("DataPlayer.totalEnemyKill", ProfileValue(&DataPlayer::totalEnemyKill));
}

void GameValues::RegisterProgression(NamedValues& values) {
    values.AddValue("SkillController.CurrentLevel", [] { return Text(SkillController::Instance()->CurrentLevel()); });
    values.AddValue("SkillController.CurrentExp", [] { return Text(SkillController::Instance()->CurrentExp()); });
    values.AddValue("SkillController.NextLevelExp", [] { return Text(SkillController::Instance()->NextLevelExp()); });
    // AddSkill refuses while this list is empty, so a script can read it to learn whether a skill
    // may be taken.
    values.AddValue("SkillController.LstPendingUpgrade", [] {
        return nlohmann::json(SkillController::Instance()->LstPendingUpgrade()).dump();
    });
    values.AddValue("ItemController.lstOwnedWeapon", [] {
        auto inventory = ItemController::Instance()->itemIngames;
        // A missing inventory reads the same as an empty one, so the answer is a JSON array in
        // both cases.
        return inventory ? Ids(inventory->lstOwnedWeapon) : std::string("[]");
    });
    values.AddValue("ItemController.lstOwnedItem", [] {
        auto inventory = ItemController::Instance()->itemIngames;
        return inventory ? Ids(inventory->lstOwnedItem) : std::string("[]");
    });
}

void GameValues::RegisterCalls(NamedValues& values) {
    values.AddCall("StatsController.AddCoin", [](std::span<const std::string> args) -> std::string {
        int32_t n = 0;
        if (args.size() != 1) return "error: usage: StatsController.AddCoin N";
        // The whole int32 range is accepted, so a negative N is handed to AddCoin as it stands.
        std::string problem = ReadInt(args[0], INT32_MIN, INT32_MAX, n, "StatsController.AddCoin N");
        if (!problem.empty()) return CallError(problem);
        StatsController::Instance()->AddCoin(n);
        return "ok";
    });
    // The argument list is unnamed and never looked at, so extra words after the name are ignored
    // instead of answered with a usage line. The same holds for the other calls written this way.
    values.AddCall("StatsController.UseReroll", [](std::span<const std::string>) -> std::string {
        StatsController::Instance()->UseReroll();
        return "ok";
    });
    // "first" starts the first-launch run, which waits for the HUD's first tap.
    values.AddCall("GameManager.StartGame", [](std::span<const std::string> args) -> std::string {
        if (GameManager::Instance() == nullptr) return Missing("GameManager");
        if (args.size() > 1 || (args.size() == 1 && args[0] != "first")) {
            return "error: usage: GameManager.StartGame [first]";
        }
        // After the check above a single argument can only be "first", so its mere presence serves
        // as the flag: no argument passes false, "first" passes true.
        GameManager::Instance()->StartGame(args.size() == 1);
        return "ok";
    });
    values.AddCall("GameManager.StartWave", [](std::span<const std::string>) -> std::string {
        if (GameManager::Instance() == nullptr) return Missing("GameManager");
        GameManager::Instance()->StartWave();
        return "ok";
    });
    values.AddCall("GameManager.EndGame", [](std::span<const std::string>) -> std::string {
        if (GameManager::Instance() == nullptr) return Missing("GameManager");
        GameManager::Instance()->EndGame();
        return "ok";
    });
    // The three offers of the skill tab; ChooseSkill takes one of the offers last shown.
    values.AddCall("SkillController.GetRandomSkill", [](std::span<const std::string>) -> std::string {
        nlohmann::json offers = nlohmann::json::array();
        for (const LevelUpSkill& s : SkillController::Instance()->GetRandomSkill()) {
            // Attribute and rarity are written as enum names, the form in which
            // SkillController.AddSkill takes its two arguments.
            offers.push_back({{"attribute", EnumName(s.attributeType)}, {"rarity", EnumName(s.rarity)},
                              {"value", s.valueIncrease}});
        }
        return offers.dump();
    });
    values.AddCall("SkillController.AddSkill", [](std::span<const std::string> args) -> std::string {
        EBaseAttribute attribute;
        EItemRarity rarity;
        // The count is tested first and || stops at the first failure, so args[0] and args[1] are
        // read only when both exist. The two enums start unset and are used only once both have
        // parsed.
        if (args.size() != 2 || !TryParseEnum(args[0], attribute) || !TryParseEnum(args[1], rarity)) {
            return "error: usage: SkillController.AddSkill ATTRIBUTE RARITY";
        }
        SkillController* skills = SkillController::Instance();
        if (skills->LstPendingUpgrade().empty()) return "error: no level-up is pending";
        // The amount is looked up in the skill data for this attribute and rarity, so the caller
        // chooses which skill to add but not how strong it is.
        float value = skills->dataSkill->GetSkillValue(attribute, rarity);
        skills->AddSkill(LevelUpSkill(attribute, rarity, value), false);
        return "ok";
    });
    values.AddCall("ItemController.BuyItem", [](std::span<const std::string> args) -> std::string {
        ItemController* items = ItemController::Instance();
        if (args.size() != 1) return "error: usage: ItemController.BuyItem ID";
        auto item = items->CreateItem(args[0]);
        if (item == nullptr) return "error: unknown item " + args[0];
        // The price is worked out from a created item, which is why the item is made before the
        // coins are compared. Having exactly the price is enough: at a price of 20, 20 coins pass
        // and 19 are refused.
        if (items->GetBuyPrice(*item) > StatsController::Instance()->CurrentCoin()) return "error: not enough coins";
        items->BuyItem(item);
        return "ok";
    });
    values.AddCall("TutorialController.StartTutorial", [](std::span<const std::string>) -> std::string {
        if (TutorialController::Instance() == nullptr) return Missing("TutorialController");
        TutorialController::Instance()->StartTutorial();
        return "ok";
    });
    values.AddCall("TutorialController.OnOutTut", [](std::span<const std::string>) -> std::string {
        if (TutorialController::Instance() == nullptr) return Missing("TutorialController");
        TutorialController::Instance()->OnOutTut();
        return "ok";
    });
    values.AddCall("SkillController.LevelUp", [](std::span<const std::string>) -> std::string {
        SkillController::Instance()->LevelUp();
        return "ok";
    });
    // The end-of-day and pause screens opened directly, for screenshots and bots between days.
    values.AddCall("UIManager.OpenPopupOpenChest", [](std::span<const std::string> args) -> std::string {
        if (UIManager::Instance() == nullptr) return Missing("UIManager");
        // The position in this array is cast to TypeChest below, so the order must match the
        // enum's values: Wooden is 0, Silver 1 and Golden 2. A reordering on either side would
        // open the wrong chest without an error.
        static constexpr std::array<std::string_view, 3> TYPES = {"Wooden", "Silver", "Golden"};
        // A wrong number of arguments and an unknown name both end as TYPES.end(), so one test
        // answers both with the usage line.
        const auto type = args.size() == 1 ? std::find(TYPES.begin(), TYPES.end(), args[0]) : TYPES.end();
        if (type == TYPES.end()) return "error: usage: UIManager.OpenPopupOpenChest Wooden|Silver|Golden";
        UIManager::Instance()->OpenPopupOpenChest(static_cast<TypeChest>(type - TYPES.begin()));
        return "ok";
    });
    values.AddCall("ItemController.AddWeapon", [](std::span<const std::string> args) -> std::string {
        ItemController* items = ItemController::Instance();
        if (args.size() != 1) return "error: usage: ItemController.AddWeapon ID";
        auto weapon = items->CreateWeapon(args[0], 0);
        if (weapon == nullptr) return "error: unknown weapon " + args[0];
        // Only the room for the weapon is checked here. Unlike ItemController.BuyItem, this call
        // compares no price with the player's coins.
        if (!items->CanBuyWeapon(*weapon)) return "error: no free weapon slot";
        items->AddWeapon(weapon);
        return "ok";
    });
}

// Enemies and bosses beside the player, for tests and screenshots.
void GameValues::RegisterSpawnCalls(NamedValues& values) {
    values.AddCall("EnemySpawner.SpawnEnemy", [](std::span<const std::string> args) {
        return SpawnBesidePlayer(args, EnemyKind::Enemy);
    });
    values.AddCall("EnemySpawner.SpawnBoss", [](std::span<const std::string> args) {
        return SpawnBesidePlayer(args, EnemyKind::Boss);
    });
    values.AddCall("WeatherController.ShowWeather", [](std::span<const std::string> args) -> std::string {
        if (WeatherController::Instance() == nullptr) return Missing("WeatherController");
        if (args.size() != 1) return "error: usage: WeatherController.ShowWeather NAME";
        // The result of ShowWeather decides the answer, so a name it does not accept is reported
        // instead of being passed over.
        return WeatherController::Instance()->ShowWeather(args[0]) ? "ok" : "error: no weather named " + args[0];
    });
}

// Screens are named by their objects, which are also the first step of their widgets' paths.
void GameValues::RegisterScreens(NamedValues& values) {
    values.AddValue("UIManager.currentGameUI", [] {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) return Missing("UIManager");
        nlohmann::json names = nlohmann::json::array();
        for (const UIBase* screen : ui->currentGameUI()) names.push_back(screen->gameObject().name());
        return names.dump();
    });
    // ShownScreens is static and is given the engine's scene, so this value does not need a
    // UIManager instance, whereas UIManager.currentGameUI answers an error without one.
    values.AddValue("UIManager.shown", [] {
        std::vector<UIBase*> screens;
        UIManager::ShownScreens(Engine::Instance()->scene(), screens);
        nlohmann::json names = nlohmann::json::array();
        for (const UIBase* screen : screens) names.push_back(screen->gameObject().name());
        return names.dump();
    });
}

void GameValues::RegisterScreenCalls(NamedValues& values) {
    // The player dies as from a hit: a second later the die popup opens, or the run ends.
    values.AddCall("Player.Die", [](std::span<const std::string>) -> std::string {
        Player* player = Player::Instance();
        if (player == nullptr) return Missing("Player");
        if (!player->IsAlive()) return "error: the player is already dead";
        // One point more than the current health, so that 40 health takes a blow of 41 and
        // rounding cannot leave a sliver behind.
        player->TakeDamage(player->CurrentHp() + 1.0f, false);
        // The hit may have no effect, so success is judged by asking the player again rather than
        // assumed from the call.
        return player->IsAlive() ? "error: the player takes no damage now" : "ok";
    });
    // A blow of that many points as an enemy's hit deals it, past evasion and armour, to try the hurt
    // feedback.
    values.AddCall("Player.TakeDamage", [](std::span<const std::string> args) -> std::string {
        int32_t points = 0;
        if (args.size() != 1) return "error: usage: Player.TakeDamage POINTS";
        // The least blow is 1 point; 0 and negative numbers are refused, so this call cannot be
        // used to heal.
        std::string problem = ReadInt(args[0], 1, INT32_MAX, points, "Player.TakeDamage POINTS");
        if (!problem.empty()) return CallError(problem);
        if (Player::Instance() == nullptr) return Missing("Player");
        Player::Instance()->TakeDamage(static_cast<float>(points), true);
        return "ok";
    });
    // Screenshots of a fight need a player that outlives it.
    values.AddCall("Player.SetImortal", [](std::span<const std::string> args) -> std::string {
        int32_t seconds = 0;
        if (args.size() != 1) return "error: usage: Player.SetImortal SECONDS";
        std::string problem = ReadInt(args[0], 1, INT32_MAX, seconds, "Player.SetImortal SECONDS");
        if (!problem.empty()) return CallError(problem);
        if (Player::Instance() == nullptr) return Missing("Player");
        Player::Instance()->SetImortal(static_cast<float>(seconds));
        return "ok";
    });
    values.AddCall("SkillController.AddExp", [](std::span<const std::string> args) -> std::string {
        int32_t n = 0;
        if (args.size() != 1) return "error: usage: SkillController.AddExp N";
        std::string problem = ReadInt(args[0], 0, INT32_MAX, n, "SkillController.AddExp N");
        if (!problem.empty()) return CallError(problem);
        SkillController::Instance()->AddExp(n);
        return "ok";
    });
    values.AddCall("UIInGame.Warning", [](std::span<const std::string>) -> std::string {
        UIManager* ui = UIManager::Instance();
        // The tests run left to right and stop at the first that holds, so the HUD is asked
        // whether it is shown only when both the manager and the HUD exist. All three cases share
        // one answer.
        if (ui == nullptr || ui->uIInGame == nullptr || !ui->uIInGame->IsShown()) return "error: no HUD shown";
        ui->uIInGame->Warning(UIInGame::WARNING_SECONDS);
        return "ok";
    });
    // UIManager operations that take no arguments and return nothing differ only in name and
    // method, so each is a row here; another of that shape needs just one more row.
    const std::pair<const char*, void (UIManager::*)()> screenOperations[] = {
        {"UIManager.ShowPopupDie", &UIManager::ShowPopupDie},
        {"UIManager.ShowPopupWin", &UIManager::ShowPopupWin},
        {"UIManager.ShowPopupLose", &UIManager::ShowPopupLose},
        {"UIManager.OpenPopupEndless", &UIManager::OpenPopupEndless},
        {"UIManager.OpenPopUpRate", &UIManager::OpenPopUpRate},
        {"UIManager.EndWave", &UIManager::EndWave},
        {"UIManager.PauseGame", &UIManager::PauseGame},
        {"UIManager.ReturnHome", &UIManager::ReturnHome},
    };
    for (const auto& [name, open] : screenOperations) {
        // The member pointer is copied into the lambda under its own name. The array is local to
        // this function and gone by the time the call is used, so capturing a reference to its
        // entry would dangle.
        values.AddCall(name, [operation = open](std::span<const std::string>) -> std::string {
            UIManager* ui = UIManager::Instance();
            if (ui == nullptr) return Missing("UIManager");
            (ui->*operation)();
            return "ok";
        });
    }
    // A rewarded video as a screen's advert button asks for it; the advert panel shows while it plays.
    values.AddCall("GameManager.ShowAdsReward", [](std::span<const std::string> args) -> std::string {
        if (GameManager::Instance() == nullptr) return Missing("GameManager");
        if (args.size() != 1) return "error: usage: GameManager.ShowAdsReward PLACEMENT";
        GameManager::Instance()->ShowAdsReward(nullptr, args[0]);
        return "ok";
    });
}

void GameValues::RegisterHomeCalls(NamedValues& values) {
    values.AddCall("UIManager.ShowTextAds", [](std::span<const std::string> args) -> std::string {
        int32_t id = 0;
        if (args.size() != 1) return "error: usage: UIManager.ShowTextAds ID";
        // Any int32 passes this check, so whether the ID means anything is left to ShowTextAds.
        std::string problem = ReadInt(args[0], INT32_MIN, INT32_MAX, id, "UIManager.ShowTextAds ID");
        if (!problem.empty()) return CallError(problem);
        if (UIManager::Instance() == nullptr) return Missing("UIManager");
        UIManager::Instance()->ShowTextAds(id);
        return "ok";
    });
    values.AddCall("Player.AddHeroPiece", [](std::span<const std::string> args) -> std::string {
        int32_t n = 0;
        if (args.size() != 1) return "error: usage: Player.AddHeroPiece N";
        std::string problem = ReadInt(args[0], INT32_MIN, INT32_MAX, n, "Player.AddHeroPiece N");
        if (!problem.empty()) return CallError(problem);
        Player::Instance()->AddHeroPiece(n);
        return "ok";
    });
}

// Every ledger row that dealt anything, by row number, with its figures of the day and of the run.
void GameValues::RegisterDamage(NamedValues& values) {
    values.AddValue("StatsController.DamageLedger", [] {
        const DamageLedger* ledger = StatsController::Instance()->damageLedger();
        // An explicit object, so that no ledger or no rows comes out as "{}" and not "null". Keys
        // are strings and nlohmann::json sorts them as such, so row "10" is listed before row "2".
        nlohmann::json rows = nlohmann::json::object();
        // The null test sits in the loop condition, so a missing ledger skips the loop before
        // RowAt can be reached.
        for (uint8_t r = 0; ledger != nullptr && r < DamageSource::ROW_COUNT; ++r) {
            const DamageLedger::Row& row = ledger->RowAt(r);
            // The run's hits decide, not the day's: a row with 4 hits in the run but none today is
            // still listed, along with its day figures. Skipped rows leave gaps, so a reader must
            // go by the key and not by position.
            if (row.run.hits == 0) continue;
            rows[std::to_string(r)] = {{"day", ToJson(row.day)}, {"run", ToJson(row.run)}};
        }
        return rows.dump();
    });
}
