/*
 * Assembles the player and its joystick from the tuning in dataPlayerUnit. Build makes the root
 * object and its Player component first, because the helpers hang their objects under the player's
 * transform and store the resulting pointers in its fields. The HP bar and both markers are left
 * inactive and stay reachable through those pointers. Build stops at wiring: the start-up sequence
 * in TimerSystem calls Player::Init later. Templates and joystick come from separate calls that
 * share only the input data with Build.
 */
#include "game/PlayerBuilder.h"

#include <string>

#include "core/Constant.h"
#include "data/GameData.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "player/CharacterVisual.h"
#include "player/CharacterVisualFactory.h"
#include "player/HpBarPlayer.h"
#include "player/JoyStick.h"
#include "player/Player.h"
#include "player/SpriteLookup.h"
#include "player/TankMovement.h"
#include "player/TankRange.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponFactory.h"

namespace {

// The layer is given by name and resolved to its index here; `order` then sorts pictures within
// that layer, which is how the bar's fill (1) lies over its background (0).
SpriteRenderer* AddPicture(Scene& scene, Transform& parent, const char* name, const Sprite& sprite,
                           const char* layer, int order) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayer(Constant::SortingLayerIndex(layer));
    renderer->SetSortingOrder(order);
    return renderer;
}

// Makes one arm per entry of unit.arms and appends them to lstArm in the same order, so index i
// means the same arm in the data and on the player. With no entries the root still exists and the
// list stays empty.
void BuildArms(Scene& scene, Player& player, const DataPlayerUnit& unit) {
    GameObject* armRoot = scene.CreateGameObject("ArmRoot", &player.transform());
    // The lift is added to y alone. It comes from CharacterVisual, so a change to that constant
    // moves the arms as well.
    armRoot->transform().SetLocalPosition(
        {unit.rig.armRoot.x, unit.rig.armRoot.y + CharacterVisual::ARM_ROOT_LIFT});
    // Must be set before the loop, which parents each arm to it.
    player.armRoot = &armRoot->transform();
    for (size_t i = 0; i < unit.arms.size(); ++i) {
        GameObject* arm = scene.CreateGameObject("Arm" + std::to_string(i), player.armRoot);
        // The rotation sits on the arm and the reach on its child, along the arm's own x axis.
        // Turning the arm therefore swings the hand around the root at a constant distance.
        arm->transform().SetLocalRotation(unit.arms[i].angle);
        GameObject* hand = scene.CreateGameObject("HandSlot", &arm->transform());
        hand->transform().SetLocalPosition({unit.arms[i].reach, 0.0f, 0.0f});
        player.lstArm.push_back(arm->AddComponent<WeaponArm>(&hand->transform()));
    }
}

void BuildHpBar(Scene& scene, Player& player, const DataPlayerUnit& unit, const SpriteCache& sprites) {
    GameObject* barRoot = scene.CreateGameObject("HpBar", &player.transform());
    barRoot->transform().SetLocalPosition(unit.rig.hpBar.ToVector3());
    const Sprite back = SpriteLookup::Find(sprites, unit.Sprite("hpBarBack"));
    const Sprite fill = SpriteLookup::Find(sprites, unit.Sprite("hpBarFill"));
    // Over every sprite of the world, enemies' bars and weather included.
    AddPicture(scene, barRoot->transform(), "Back", back, "UI", 0);
    // With a fill 1.2 units wide the offset below is -0.6, so the bar runs from -0.6 to 0.6 and
    // shrinks towards the left when its x scale drops.
    SpriteRenderer* bar = AddPicture(scene, barRoot->transform(), "Fill", fill, "UI", 1);
    // The fill is pivoted on its left edge; its full width spans the background.
    bar->transform().SetLocalPosition({-fill.worldSize().x * 0.5f, 0.0f, 0.0f});
    auto* hpBar = barRoot->AddComponent<HpBarPlayer>();
    hpBar->bar = bar;
    // Both HP states get the same sprite, so switching between them does not change the picture.
    hpBar->fullHpSprite = fill;
    hpBar->lowHpSprite = fill;
    // Deactivating the root hides background and fill together, so neither picture needs its own
    // switch.
    barRoot->SetActive(false);
    player.hpBar = hpBar;
}

// Returns the object and not the renderer, since the player keeps the marker as something to
// switch on and off. It starts inactive, at order 0 of its layer.
GameObject* BuildMarker(Scene& scene, Player& player, const char* name, const Sprite& sprite,
                        const char* layer) {
    SpriteRenderer* marker = AddPicture(scene, player.transform(), name, sprite, layer, 0);
    marker->gameObject().SetActive(false);
    return &marker->gameObject();
}

}  // namespace

void PlayerBuilder::RegisterTemplates(Scene& scene, const GameData& data, const SpriteCache& sprites) {
    CharacterVisualFactory::Register(scene, data.dataCharacter, data.dataWeapon, data.dataPlayerUnit,
                                     sprites);
    WeaponFactory::Register(scene, data.dataWeapon, data.dataPlayerUnit, sprites);
}

Player* PlayerBuilder::Build(Scene& scene, const GameData& data, const SpriteCache& sprites) {
    const DataPlayerUnit& unit = data.dataPlayerUnit;
    GameObject* go = scene.CreateGameObject("Player");
    go->SetLayer(Constant::CollisionLayerIndex("Player"));
    auto* player = go->AddComponent<Player>();
    player->baseMaxHp = unit.baseMaxHp;
    player->baseAbsorbRange = unit.baseAbsorbRange;
    player->baseMoveSpeed = unit.baseMoveSpeed;
    player->baseRange = unit.baseRange;
    player->baseAttackTime = unit.baseAttackTime;
    player->rangeRatio = unit.rangeRatio;
    player->uiMoveSpeed = unit.uiMoveSpeed;
    go->AddComponent<CircleCollider2D>(unit.bodyRadius);
    player->tankMovement = go->AddComponent<TankMovement>();
    player->tankRange = go->AddComponent<TankRange>();
    player->tankRange->MaxRangeCheck = unit.MaxRangeCheck;
    // An empty holder at this point: no character visual is attached to it during Build.
    player->visualParent = &scene.CreateGameObject("Visual", &go->transform())->transform();
    BuildArms(scene, *player, unit);
    BuildHpBar(scene, *player, unit, sprites);
    player->graveStone = BuildMarker(scene, *player, "GraveStone",
                                     SpriteLookup::Find(sprites, unit.Sprite("graveStone")), "Object");
    player->shieldObj =
        BuildMarker(scene, *player, "Shield", SpriteLookup::Find(sprites, unit.Sprite("shield")), "Fx");
    return player;
}

JoyStick* PlayerBuilder::BuildJoystick(Scene& scene, const GameData& data, const SpriteCache& sprites) {
    const DataPlayerUnit& unit = data.dataPlayerUnit;
    // Created without naming a parent, unlike the player's parts, so it does not hang under the
    // player. The three sprites are assigned after the component is added, so its constructor
    // cannot rely on them.
    auto* joystick = scene.CreateGameObject("JoyStick")->AddComponent<JoyStick>(unit.joystick);
    joystick->baseSprite = SpriteLookup::Find(sprites, unit.Sprite("joystickBase"));
    joystick->knobSprite = SpriteLookup::Find(sprites, unit.Sprite("joystickKnob"));
    joystick->arrowSprite = SpriteLookup::Find(sprites, unit.Sprite("joystickArrow"));
    return joystick;
}
