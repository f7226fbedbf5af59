#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/InputListener.h"
#include "screens/UIBase.h"

class GameObject;
class UiButton;
class UiText;

// The controls page, opened from the settings: every action with its two keys and its pad button.
// Choosing a cell captures the next press: a key goes into the chosen key cell (the first one when the
// pad cell was chosen), a pad button into the pad cell. A key or button bound to two actions is shown in
// red with a line naming both; reset puts back the defaults. Every change is stored in the profile.
// The pad button bound to back cancels a capture instead of being captured.
class UIControls : public UIBase, public InputListener {
public:
    // Above every canvas, so the captured press reaches nothing else.
    static constexpr int CAPTURE_PRIORITY = 10'000;
    static constexpr size_t PAD_CELL = 2;

    void OnDisable() override;
    bool OnPointerEvent(const PointerEvent& event) override;
    bool OnKeyEvent(const KeyEvent& event) override;
    bool OnPadEvent(const PadEvent& event) override;

    void StartCapture(size_t row, size_t cell);
    void ResetToDefaults();
    bool capturing() const { return capture_ == Capture::Waiting; }

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    enum class Capture { None, Waiting, Releasing };
    struct Row {
        std::array<UiButton*, 3> cells{};
    };

    void BuildRow(GameObject& root, size_t index, float y);
    void Refresh();
    void RefreshCell(size_t row, size_t cell);
    void ShowConflict();
    // Keeps the back action from closing the page while the captured press is still held.
    void EndCapture();
    void Store(const std::string& key, const std::string& padButton);

    std::array<Row, 8> rows_{};
    UiText* hint_ = nullptr;
    Capture capture_ = Capture::None;
    size_t captureRow_ = 0;
    size_t captureCell_ = 0;
    // The key or pad button whose release ends the capture.
    std::string heldKey_;
    std::string heldPadButton_;
    int heldPad_ = 0;
};
