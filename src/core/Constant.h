#pragma once

#include <array>
#include <string>
#include <string_view>

// The shared table of event names, storage keys, a few numbers, layer names and advert placements.
// Every event string equals the name of its member.
class Constant {
public:
    static constexpr std::string_view PACKAGE_ID = "com.zeph.morvane.survival";

    // Storage keys built from the package identifier.
    static std::string PLAYER_DATA() { return "PLAYER_DATA_" + std::string(PACKAGE_ID); }
    // No separator before the package identifier, unlike the other prefixed keys.
    static std::string NEW_PLAYER() { return "NEW_PLAYER" + std::string(PACKAGE_ID); }
    static const std::string GDPR_SHOWED;
    static const std::string CONSENT_SETUP;
    static std::string DATA_INGAME() { return std::string(PACKAGE_ID) + "_Data_Ingame"; }

    // A key-presence test: storing any value (the game stores false) under NEW_PLAYER ends "new".
    static bool IS_NEW_PLAYER();
    // The screen framework's tester flag: every advert grants its reward at once.
    // It belongs to the current world, so it ends with the session that switched it on.
    static bool IS_TESTER_TOVIK();
    static void SetTesterTovik(bool value);
    static constexpr bool MOVING_JOYSTICK = false;
    static constexpr bool STATIC_JOYSTICK = false;

    static constexpr int ADS_BUY_WEAPON_DAILY = 3;
    static constexpr int WEAPON_COUNT_TO_SHOW_LUCKY = 3;
    static constexpr int MAX_ADS_REVIVE_COUNT = 1;
    static constexpr int TIME_DELAY_NO_THANKS = 3;
    static constexpr float LUCKY_WHEEL_COOLDOWN = 1.0f;

    // Bottom to top. What enemies send through the air (Flying) draws over the crowd on Object, then come
    // the marks of enemy attacks, the enemies' hp bars and the player, so nothing of the enemies' hides
    // where a blow will land or where the player stands; the weapons stay above the body.
    static constexpr std::array<std::string_view, 12> SORTING_LAYERS = {
        "BackGround", "Obstacle", "Object", "Flying", "EnemyZone", "EnemyHpBar", "Hero", "Bullet", "Fx", "TopObstacle",
        "FxFlying", "UI"};
    static constexpr std::array<std::string_view, 8> COLLISION_LAYERS = {
        "Player", "Enemy", "EnemyBullet", "PlayerBullet", "Obstacle", "EnemyImpactZone", "BlockPlayerAndEnemy",
        "FlyingEnemy"};
    // Index of a sorting or collision layer name, or -1 when unknown.
    static int SortingLayerIndex(std::string_view name);
    static int CollisionLayerIndex(std::string_view name);

    static constexpr std::string_view rewarded_video_Revive = "rewarded_video_Revive";
    static constexpr std::string_view rewarded_video_luckyWheel = "rewarded_video_luckyWheel";
    static constexpr std::string_view rewarded_video_EndGameCoin = "rewarded_video_EndGameCoin";
    static constexpr std::string_view rewarded_video_buy_item = "rewarded_video_buy_item";
    static constexpr std::string_view rewarded_video_upgrade_weapon = "rewarded_video_upgrade_weapon";
    static constexpr std::string_view rewarded_video_x2_stats = "rewarded_video_x2_stats";
    static constexpr std::string_view rewarded_video_take_all_stats = "rewarded_video_take_all_stats";
    static constexpr std::string_view INTERSTITIAL_SHOW = "Interstitial_show";

    static constexpr std::string_view TIMER_TICK_EVENT = "TIMER_TICK_EVENT";
    static constexpr std::string_view GAME_TICK_EVENT = "GAME_TICK_EVENT";
    static constexpr std::string_view ON_END_DAY = "ON_END_DAY";
    static constexpr std::string_view ON_ENEMY_DIE = "ON_ENEMY_DIE";
    static constexpr std::string_view ON_LEVEL_UP = "ON_LEVEL_UP";
    static constexpr std::string_view ON_COINS_CHANGE_IN_GAME = "ON_COINS_CHANGE_IN_GAME";
    static constexpr std::string_view ON_COINS_CHANGE = "ON_COINS_CHANGE";
    static constexpr std::string_view ON_WEAPON_CHANGE = "ON_WEAPON_CHANGE";
    static constexpr std::string_view ON_ITEM_CHANGE = "ON_ITEM_CHANGE";
    static constexpr std::string_view ON_CHANGE_CHAR = "ON_CHANGE_CHAR";
    static constexpr std::string_view ON_SOUND_SETTING_CHANGE = "ON_SOUND_SETTING_CHANGE";
    static constexpr std::string_view ON_PLAYER_TAKE_DAMAGE = "ON_PLAYER_TAKE_DAMAGE";
    static constexpr std::string_view ON_DISPLAY_OPTIONS_CHANGE = "ON_DISPLAY_OPTIONS_CHANGE";
    static constexpr std::string_view TUT_ON_FIRST_ENEMY_IN_SCENE = "TUT_ON_FIRST_ENEMY_IN_SCENE";
    static constexpr std::string_view TUT_ON_FIRST_ENEMY_DIE = "TUT_ON_FIRST_ENEMY_DIE";
    static constexpr std::string_view TUT_ON_FIRST_LEVEL_REACH = "TUT_ON_FIRST_LEVEL_REACH";
    static constexpr std::string_view TUT_ON_SECONDS_LEVEL_REACH = "TUT_ON_SECONDS_LEVEL_REACH";
    static constexpr std::string_view TUT_ON_THIRD_LEVEL_REACH = "TUT_ON_THIRD_LEVEL_REACH";
    static constexpr std::string_view TUT_ON_FIRST_SKILL_MAX = "TUT_ON_FIRST_SKILL_MAX";
    static constexpr std::string_view TUT_ON_LEVEL_TUT_END = "TUT_ON_LEVEL_TUT_END";
    static constexpr std::string_view TUT_ON_UI_INIT_DONE = "TUT_ON_UI_INIT_DONE";
    static constexpr std::string_view TUT_ON_QUIT_TUT = "TUT_ON_QUIT_TUT";

};
