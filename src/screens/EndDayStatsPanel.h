#pragma once

#include <cstddef>
#include <vector>

#include "platform/Vector2.h"

class GameObject;
class GridLayout;
class StatsComponent;
class UiCanvas;
class UiText;

// The skill tab's page: the title of the level-up offers with the count still to choose, or the
// stats title alone, above the run's stats in two columns, compact under the offer cards.
class EndDayStatsPanel {
public:
    static constexpr float WIDTH = 720.0f;
    static constexpr float TITLE_Y = 250.0f;
    static constexpr Vector2 TITLE_SIZE{680.0f, 44.0f};
    static constexpr Vector2 OFFERS_LABEL_SIZE{480.0f, 44.0f};
    static constexpr Vector2 PENDING_SIZE{190.0f, 44.0f};
    static constexpr float ROWS_HEIGHT = 500.0f;
    static constexpr float COMPACT_Y = 712.0f;
    static constexpr Vector2 COMPACT_CELL{330.0f, 70.0f};
    static constexpr Vector2 COMPACT_SPACING{20.0f, 10.0f};
    static constexpr float FULL_Y = 300.0f;
    static constexpr Vector2 FULL_CELL{330.0f, 88.0f};
    static constexpr Vector2 FULL_SPACING{20.0f, 14.0f};

    GameObject* panel = nullptr;
    GameObject* offersTitle = nullptr;
    UiText* txtPending = nullptr;
    std::vector<StatsComponent*> lstStatsComponents;

    void Build(UiCanvas& canvas, GameObject* parent);
    // With the offers, their title and the compact stats; without, the stats title and full rows.
    void ShowOffers(bool shown);
    void SetPending(size_t pending);

private:
    GameObject* statsTitle_ = nullptr;
    GridLayout* rows_ = nullptr;
};
