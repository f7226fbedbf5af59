#pragma once

#include <cstdint>

#include "data/EIdChar.h"
#include "data/WheelSegmentConfig.h"
#include "platform/Component.h"

class GameObject;
class UiCanvas;
class UiText;

// One segment of the lucky wheel: hero pieces, or a character while that character is not owned.
class LuckyWheelUIItem : public Component {
public:
    UiText* textCoin = nullptr;
    GameObject* iconPice = nullptr;
    GameObject* iconChar = nullptr;
    EIdChar idChar = EIdChar::Char_1;
    bool isCharcterReward = false;
    int32_t rewardValue = 0;
    // The wheel rotation, in degrees, that brings this segment under the pointer.
    float wheelAngle = 0.0f;

    // Creates the segment's widgets under its object; runs once.
    void Build(UiCanvas& canvas, const WheelSegmentConfig& segment);
    void UpdateText(int32_t pieces);
    void ReceiveReward();

private:
    bool PaysCharacter() const;
};
