#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector3.h"

class CharacterRig;
class GameObject;
class SortingGroup;
class TextRenderer;
class Transform;

// The drawn body of the selected character: walk and idle, facing, draw order by height on screen,
// transparency that follows evasion, the display weapon and speech bubble shown outside runs, and the
// point the player's weapon arms follow.
class CharacterVisual : public Behaviour {
public:
    // The player's arms ride this far above the body's arm root.
    static constexpr float ARM_ROOT_LIFT = 0.25f;
    // The display weapon of a character at this level is the second variant.
    static constexpr int SECOND_WEAPON_LEVEL = 10;

    void Awake() override;
    // After the rig has animated, so the arms follow this frame's pose.
    void LateUpdate() override;

    void ShowFakeWeapon();
    void HideFakeWeapon();
    void SetIdle();
    void SetMove(bool right);
    // The body art faces left, so facing right mirrors it.
    void SetTurn(bool right);
    void SetSorting();
    void SetAlpha();
    void ResetAlpha();

    GameObject* fakeWeapon = nullptr;
    GameObject* w1 = nullptr;
    GameObject* w2 = nullptr;
    Transform* armRoot = nullptr;
    SortingGroup* sortingGroup = nullptr;
    CharacterRig* _skeleton = nullptr;
    TextRenderer* txtWord = nullptr;
    GameObject* chatBox = nullptr;
    Vector3 offset;
};
