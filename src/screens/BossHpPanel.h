#pragma once

#include <array>
#include <cstddef>

#include "platform/Behaviour.h"

struct Color;
class Boss;
class GameObject;
class UiCanvas;
class UiImage;
class UiText;

// The hit-point bars of the living bosses across the HUD, one row each, stacked: the boss's name, the
// remaining part and a white band over the part just lost that catches up and fades, as on the bars
// the enemies carry. It follows the spawner's list of living bosses every frame, so a row shows for as
// long as its boss lives and the panel is empty when none does.
class BossHpPanel : public Behaviour {
public:
    // The most bosses a day sends at once.
    static constexpr size_t MAX_ROWS = 2;
    static constexpr float ROW_HEIGHT = 64.0f;
    static constexpr float ROW_SPACING = 8.0f;

    struct Row {
        GameObject* root = nullptr;
        UiText* txtName = nullptr;
        UiImage* fill = nullptr;
        UiImage* lost = nullptr;
        // Compared with the spawner's list only, never read once its boss has left it.
        const Boss* boss = nullptr;
        float ratio = 1.0f;
    };

    // Builds the rows, of the given width and background, under the panel's own object, which the
    // caller has placed; they start hidden.
    void Build(UiCanvas& canvas, float width, const Color& background);
    void Update() override;
    // Hides every row and forgets their bosses.
    void Clear();

    const Row& row(size_t index) const { return rows_[index]; }

private:
    Row BuildRow(UiCanvas& canvas, size_t index, float width, const Color& background);
    void Follow(Row& row, const Boss* boss);
    void Bind(Row& row, const Boss* boss);
    void Lose(Row& row, float ratio);
    void KillTweens(Row& row);

    std::array<Row, MAX_ROWS> rows_;
};
