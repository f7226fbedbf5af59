#pragma once

#include "platform/Behaviour.h"

class RectTransform;
class UiCanvas;
class UiText;

// The strip at the top of the in-run screens: the day, the coins, the level with its experience bar
// and the health bar.
class RunHeader : public Behaviour {
public:
    static constexpr float HEIGHT = 150.0f;

    UiText* txtDay = nullptr;
    UiText* txtCoin = nullptr;
    UiText* txtLevel = nullptr;
    UiText* txtHp = nullptr;
    RectTransform* hpBar = nullptr;
    RectTransform* xpBar = nullptr;

    void Build(UiCanvas& canvas);
    void Refresh();
    void RefreshCoins();

private:
    RectTransform* Bar(UiCanvas& canvas, const char* name, float x, float width, float y, const char* iconSprite);
};
