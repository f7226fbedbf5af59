#pragma once

#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;

// The doors down either side of the character: the lucky wheel and the daily gifts on the left, each
// with its notification dot, the endless mode and the studio's other games on the right.
class HomeSideButtons {
public:
    static constexpr float SIDE = 100.0f;
    static constexpr float ICON_INSET = 16.0f;
    static constexpr float CAPTION_GAP = 4.0f;
    static constexpr Vector2 CAPTION_SIZE{130.0f, 30.0f};
    static constexpr float DOT_SIZE = 30.0f;
    static constexpr float DOT_TOP = 2.0f;
    static constexpr Vector2 LUCKY_WHEEL_AT{80.0f, 150.0f};
    static constexpr Vector2 DAILY_LOGIN_AT{80.0f, 300.0f};
    static constexpr Vector2 ENDLESS_AT{640.0f, 150.0f};
    static constexpr Vector2 MORE_GAMES_AT{640.0f, 300.0f};

    UiButton* btnLuckyWheel = nullptr;
    UiButton* btnDailyLogin = nullptr;
    UiButton* btnEndless = nullptr;
    UiButton* btnMoreGames = nullptr;
    GameObject* luckyWheelNoti = nullptr;
    GameObject* dailyLoginNoti = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);

private:
    static UiButton* SideButton(UiCanvas& canvas, GameObject* parent, const char* name, const char* labelKey,
                                const char* icon, const Vector2& position, GameObject** dot);
};
