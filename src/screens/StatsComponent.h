#pragma once

#include <string>
#include <vector>

#include "data/EBaseAttribute.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

class GameObject;
class UiCanvas;
class UiText;

// One row of the stats tab: a base stat's current total, coloured by how it compares with the
// character's own base (more green, less red).
class StatsComponent : public Behaviour {
public:
    static constexpr Color HIGHER{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color LOWER{1.0f, 0.0f, 0.0f, 1.0f};
    // Rows sit on the dark panels of the screens, where black would not read.
    static constexpr Color EQUAL = Color{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Vector2 ROW_SIZE{330.0f, 72.0f};

    struct Shown {
        std::string text;
        Color color;
    };

    EBaseAttribute statsType = EBaseAttribute::Hp;
    bool percentStats = false;
    UiText* txtCount = nullptr;
    UiText* txtName = nullptr;

    void Build(UiCanvas& canvas);
    void InitUI();

    static Shown Compute(int statsType, bool percent);
    // Whether the stat reads as a percentage on its row.
    static bool IsPercent(EBaseAttribute attribute);
    // One row per base stat, in enumeration order, as children of parent.
    static std::vector<StatsComponent*> BuildRows(UiCanvas& canvas, GameObject* parent);
};
