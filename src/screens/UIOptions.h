#pragma once

#include <array>
#include <cstddef>

#include "screens/UIBase.h"
#include "services/DisplayOptions.h"

class GameObject;
class UiButton;

// The display options, one row each with an "on" or "off" mark: damage numbers, screen shake, reduced
// flashes, the colour-blind rarity palette, large text and weather effects. A click flips the option in
// the profile at once, and the game follows without a restart. Opened from the home settings and from
// the pause screen, above both.
class UIOptions : public UIBase {
public:
    struct Row {
        bool DisplayOptions::*option;
        const char* name;
        const char* label;
    };
    static constexpr size_t ROW_COUNT = 6;
    static const std::array<Row, ROW_COUNT>& Rows();

    // Flips the option of that row and saves it.
    void Toggle(size_t row);
    void SetMarks();

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    struct Marks {
        UiButton* button = nullptr;
        GameObject* on = nullptr;
        GameObject* off = nullptr;
    };
    Marks BuildRow(GameObject& parent, const Row& row, float y);

    std::array<Marks, ROW_COUNT> marks_{};
};
