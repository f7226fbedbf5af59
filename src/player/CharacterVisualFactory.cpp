/*
 * Turns character data into scene templates, and a template's Look into a tree of game objects.
 * Register gathers the sprites and the rig of a character into a Look and registers a template
 * that keeps its own copy of it, so Build can run later with nothing but a scene. Build makes the
 * root first, hangs the shadow and the bubble from it and the animated parts from a skeleton below
 * it, then hands the finished parts to CharacterRig and CharacterVisual, which work on them from
 * then on.
 */
#include "player/CharacterVisualFactory.h"

#include "core/Constant.h"
#include "data/DataCharacter.h"
#include "data/DataPlayerUnit.h"
#include "data/DataWeapon.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Transform.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisual.h"
#include "player/SpriteLookup.h"

namespace {

// Draw order of the parts inside the character's sorting group.
enum PartOrder : int { SHADOW, BACK_ARM, BODY, HEAD, HAT, DISPLAY_WEAPON, FRONT_ARM, BUBBLE, WORD };

// Where the display weapon sits in the front hand, and how it is held: raised and forward.
constexpr Vector3 HAND_POINT{0.0f, -0.2f, 0.0f};
constexpr float DISPLAY_WEAPON_ANGLE = 110.0f;
constexpr float WORD_SIZE = 0.13f;
constexpr Color WORD_COLOR{0.15f, 0.12f, 0.1f, 1.0f};

// An id without an entry in the weapon sprite table gives a default Sprite, so a character with an
// unknown weapon still gets its template.
Sprite WeaponSprite(const DataWeapon& weapons, const SpriteCache& sprites, const std::string& weaponId) {
    const std::string* name = weapons.dicWeaponSprite.Find(weaponId);
    return name != nullptr ? SpriteLookup::Find(sprites, *name) : Sprite{};
}

// The position is local to the parent, and the order counts within the sorting group on the root.
SpriteRenderer* AddPart(Scene& scene, Transform& parent, const char* name, const Sprite& sprite,
                        const Vector2& position, int order) {
    GameObject* part = scene.CreateGameObject(name, &parent);
    part->transform().SetLocalPosition(position.ToVector3());
    auto* renderer = part->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Reads the local position at the moment of the call, so the part must already stand at its place
// in the rig.
CharacterRig::Part PartOf(SpriteRenderer& renderer) {
    return {&renderer.transform(), renderer.transform().localPosition()};
}

}  // namespace

GameObject* CharacterVisualFactory::Build(Scene& scene, const Look& look) {
    GameObject* root = scene.CreateGameObject(look.name);
    auto* group = root->AddComponent<SortingGroup>();
    group->SetSortingLayer(Constant::SortingLayerIndex("Hero"));
    auto* visual = root->AddComponent<CharacterVisual>();
    visual->sortingGroup = group;
    Transform& top = root->transform();
    AddPart(scene, top, "Shadow", look.shadow, {}, SHADOW);

    // The parts handed to the rig hang below this object, while the shadow and the bubble stay on
    // the root beside it.
    GameObject* skeleton = scene.CreateGameObject("Skeleton", &top);
    auto* rig = skeleton->AddComponent<CharacterRig>(look.rig);
    Transform& bones = skeleton->transform();
    // Both arms use the same sprite and differ in place and order: the back arm is drawn under the
    // body, the front arm over the display weapon.
    SpriteRenderer* backArm = AddPart(scene, bones, "BackArm", look.arm, look.rig.backArm, BACK_ARM);
    SpriteRenderer* body = AddPart(scene, bones, "Body", look.body, look.rig.body, BODY);
    SpriteRenderer* head = AddPart(scene, bones, "Head", look.head, look.rig.head, HEAD);
    SpriteRenderer* hat = AddPart(scene, bones, "Hat", look.hat, look.rig.hat, HAT);
    SpriteRenderer* frontArm = AddPart(scene, bones, "FrontArm", look.arm, look.rig.frontArm, FRONT_ARM);
    // The order here is body, head, hat, back arm, front arm, not the order of creation above. All
    // five have the same type, so a swapped pair would still compile.
    rig->SetParts(PartOf(*body), PartOf(*head), PartOf(*hat), PartOf(*backArm), PartOf(*frontArm));
    for (SpriteRenderer* part : {backArm, body, head, hat, frontArm}) rig->AddRenderer(*part);
    visual->_skeleton = rig;

    // The root of the arms is a child of the body, so the body's own offset is taken off: with the
    // body at height 0.5 and the arm root at 0.8, the local height is 0.3.
    GameObject* armRoot = scene.CreateGameObject("ArmRoot", &body->transform());
    armRoot->transform().SetLocalPosition((look.rig.armRoot - look.rig.body).ToVector3());
    visual->armRoot = &armRoot->transform();

    // As a child of the front arm the display weapon moves with the hand.
    GameObject* fakeWeapon = scene.CreateGameObject("FakeWeapon", &frontArm->transform());
    fakeWeapon->transform().SetLocalPosition(HAND_POINT);
    fakeWeapon->transform().SetLocalRotation(DISPLAY_WEAPON_ANGLE);
    // The two variants share one place and one draw order, so they are told apart by which of them
    // CharacterVisual shows.
    SpriteRenderer* w1 = AddPart(scene, fakeWeapon->transform(), "W1", look.weapon1, {}, DISPLAY_WEAPON);
    SpriteRenderer* w2 = AddPart(scene, fakeWeapon->transform(), "W2", look.weapon2, {}, DISPLAY_WEAPON);
    rig->AddRenderer(*w1);
    rig->AddRenderer(*w2);
    visual->fakeWeapon = fakeWeapon;
    visual->w1 = &w1->gameObject();
    visual->w2 = &w2->gameObject();

    SpriteRenderer* bubble = AddPart(scene, top, "ChatBox", look.chatBox, look.rig.bubble, BUBBLE);
    // The word is a child of the bubble and moves with it.
    GameObject* word = scene.CreateGameObject("Word", &bubble->transform());
    auto* text = word->AddComponent<TextRenderer>();
    text->SetSize(WORD_SIZE);
    text->SetColor(WORD_COLOR);
    text->SetSortingOrder(WORD);
    visual->chatBox = &bubble->gameObject();
    visual->txtWord = text;
    return root;
}

void CharacterVisualFactory::Register(Scene& scene, const DataCharacter& characters,
                                      const DataWeapon& weapons, const DataPlayerUnit& unit,
                                      const SpriteCache& sprites) {
    for (const auto& [id, visualName] : characters.dicCharVisual) {
        const CharacterDataConfig* character = characters.Find(id);
        // A visual whose id has no character data gets no template; Player then logs a warning and
        // keeps the visual it has.
        if (character == nullptr) continue;
        Look look;
        look.name = visualName;
        look.body = SpriteLookup::Find(sprites, std::string(visualName).append(BODY_SUFFIX));
        look.head = SpriteLookup::Find(sprites, std::string(visualName).append(HEAD_SUFFIX));
        look.hat = SpriteLookup::Find(sprites, std::string(visualName).append(HAT_SUFFIX));
        look.arm = SpriteLookup::Find(sprites, std::string(visualName).append(ARM_SUFFIX));
        look.shadow = SpriteLookup::Find(sprites, unit.Sprite("shadow"));
        look.chatBox = SpriteLookup::Find(sprites, unit.Sprite("chatBox"));
        look.weapon1 = WeaponSprite(weapons, sprites, character->startWeapon);
        look.weapon2 = WeaponSprite(weapons, sprites, character->maxLevelWeapon);
        look.rig = unit.rig;
        // The Look is captured by value because it ends with this pass of the loop, while the
        // template is built from later.
        scene.RegisterTemplate(Template(visualName, [look](Scene& s) { return Build(s, look); }));
    }
}
