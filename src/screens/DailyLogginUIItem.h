#pragma once

#include <cstdint>

#include "data/DailyGiftConfig.h"
#include "data/EIdChar.h"
#include "platform/Component.h"
#include "platform/TweenHandle.h"

class GameObject;
class UiButton;
class UiCanvas;

// One gift card of the daily login. Only today's card, while its gift waits, can be pressed.
class DailyLogginUIItem : public Component {
public:
    static constexpr float ATTENTION_SCALE = 1.06f;
    static constexpr float ATTENTION_SECONDS = 0.6f;

    int32_t dayId = 1;
    int32_t heroPieceValue = 0;
    bool isHeroReward = false;
    EIdChar idChar = EIdChar::Char_1;
    UiButton* btn = nullptr;
    GameObject* border = nullptr;
    GameObject* recivedObj = nullptr;

    // Creates the card's widgets under its object for the authored gift; runs once.
    void Build(UiCanvas& canvas, const DailyGiftConfig& gift);
    void Init();
    void CheckStatus(bool active, bool received);
    void OnClick();

private:
    void BuildReward(UiCanvas& canvas);
    void RunAttention(bool open);

    TweenHandle baseAnim;
};
