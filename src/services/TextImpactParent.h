#pragma once

#include <cstddef>

#include "services/Singleton.h"
class Template;

// The parent of every floating damage text, with the text's template looked up once, since hundreds of
// texts a second must not search the scene.
class TextImpactParent : public Singleton<TextImpactParent> {
public:
    const Template* textTemplate = nullptr;
    // Beyond this many numbers on screen a new one tells the player nothing and costs a frame's budget
    // in crowded fights, so it is not shown.
    size_t maxTexts = 150;

};
