#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vector2.h"
#include "screens/SkillSlot.h"

class GameObject;
class UiCanvas;

// The three level-up offers in a row above the stats, each back at its place whenever offers open.
class EndDaySkillCards {
public:
    static constexpr float WIDTH = 720.0f;
    static constexpr int32_t CARD_COUNT = 3;
    static constexpr float CENTRE_Y = 300.0f + SkillSlot::SIZE.y * 0.5f;
    static constexpr float CARD_GAP = 24.0f;

    std::vector<SkillSlot*> lstSkillSlot;

    void Build(UiCanvas& canvas, GameObject* parent);
    // Stops any card still flying and puts every card back at its place.
    void ResetPlaces();

private:
    std::vector<Vector2> places_;
};
