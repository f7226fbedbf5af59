#pragma once

#include "data/EIdChar.h"
#include "platform/Component.h"

class CharPortrait;
class GameObject;
class RectTransform;
class UiCanvas;

// One tile of the character strip: the character's picture, a lock with a dimming glow while it is not
// owned, a dot when it can be unlocked now and a frame while it is the selected one. Clicking selects
// it, locked or not.
class CharSlot : public Component {
public:
    static constexpr float SIZE = 110.0f;
    static constexpr float PORTRAIT_SCALE = 0.72f;

    GameObject* visualParent = nullptr;
    GameObject* lockObj = nullptr;
    GameObject* lockGlow = nullptr;
    GameObject* notiObj = nullptr;
    GameObject* selectObj = nullptr;
    CharPortrait* currentVisual = nullptr;
    EIdChar currentChar = EIdChar::Char_1;

    // Builds the tile and its button on this object.
    void Build(UiCanvas& canvas);
    void InitUI(EIdChar configID);
    void SelectChar();
    RectTransform& rect() const;

private:
    UiCanvas* canvas_ = nullptr;
};
