/*
 * Lets the player rebind each action to two keys and a pad button and writes the result to the
 * profile. A click on a cell starts a capture; the next key or pad press is stored, and the
 * capture ends only when that key or button is released. A pointer press while waiting gives up
 * instead. The input handlers share the capture state, the chosen row and cell and the held input,
 * and Refresh redraws the cells from the profile. BuildUI has to fill rows_ before any of this
 * runs.
 */
#include "screens/UIControls.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyEvent.h"
#include "platform/PadEvent.h"
#include "platform/PointerEvent.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "profile/ControlBindings.h"
#include "profile/DataPlayer.h"
#include "profile/ProfileHolder.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{690.0f, 1190.0f};
constexpr Vector2 ROW_SIZE{650.0f, 92.0f};
constexpr Vector2 CELL_SIZE{140.0f, 76.0f};
constexpr float LABEL_WIDTH = 200.0f;
constexpr float FIRST_CELL_X = 214.0f;
// Cells start at 214, 362 and 510, and the last ends at 510 + 140 = 650, the full row width, so a
// fourth column or a wider cell needs new numbers here.
constexpr float CELL_STEP = 148.0f;
constexpr float HEADER_Y = 118.0f;
constexpr float FIRST_ROW_Y = 160.0f;
// Index 7 sits at 160 + 700 = 860; index 8 would land at 960, only 8 above the hint at 968, so
// more than eight actions need a new layout.
constexpr float ROW_STEP = 100.0f;
constexpr float HINT_Y = 968.0f;
constexpr float BUTTONS_Y = 1070.0f;
// The panel nearly fills the canvas's width, so the close button sits inside its corner.
constexpr float CLOSE_INSET = 56.0f;
constexpr std::array<const char*, 3> CELL_NAMES = {"key0", "key1", "pad"};
constexpr std::array<const char*, 3> HEADER_KEYS = {"controls_key", "controls_key", "controls_pad"};

std::string Upper(std::string_view name) {
    std::string out(name);
    // std::toupper is undefined for most negative values, so a byte above 127 in a signed char has
    // to pass through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Fills the first occurrence only; a translation without the field comes back unchanged, so the
// message still shows.
std::string Replace(std::string text, std::string_view field, std::string_view value) {
    const size_t at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}

std::string ActionLabel(std::string_view action) {
    return Helper::GetTranslation("controls_action_" + std::string(action));
}

// Null while there is no profile holder; callers then leave the page and the bindings as they are.
DataPlayer* Profile() {
    ProfileHolder* holder = ProfileHolder::Instance();
    return holder != nullptr ? &holder->PLayerData() : nullptr;
}

// The name in a cell, or empty when the cell is unbound.
std::string CellName(const ActionMap::Binding& binding, size_t cell) {
    if (cell == UIControls::PAD_CELL) return binding.padButtons.empty() ? std::string() : binding.padButtons.front();
    return cell < binding.keys.size() ? binding.keys[cell] : std::string();
}

}  // namespace

void UIControls::BuildUI() {
    IsGameplayUI = true;
    GameObject& root = gameObject();
    ScreenStyle::PopupPanel(canvas(), &root, PANEL_SIZE);
    ScreenStyle::Label(canvas(), &root, "title", Helper::GetTranslation("controls_title"),
                       ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 34.0f}, {440.0f, 60.0f}), ScreenStyle::HEADING_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT, true);
    GameObject* header =
        ScreenStyle::Child(canvas(), &root, "header", ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, HEADER_Y}, {ROW_SIZE.x, 36.0f}));
    for (size_t cell = 0; cell < CELL_NAMES.size(); ++cell) {
        ScreenStyle::Label(canvas(), header, CELL_NAMES[cell], Helper::GetTranslation(HEADER_KEYS[cell]),
                           {.anchor = {0.0f, 0.5f},
                            .position = {FIRST_CELL_X + CELL_STEP * static_cast<float>(cell), 0.0f},
                            .size = {CELL_SIZE.x, 36.0f},
                            .pivot = {0.0f, 0.5f}},
                           ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    }
    // The row index doubles as the index into ControlBindings::ACTIONS, so rows_ must not be
    // longer than that list.
    for (size_t row = 0; row < rows_.size(); ++row) BuildRow(root, row, FIRST_ROW_Y + ROW_STEP * static_cast<float>(row));
    hint_ = ScreenStyle::Label(canvas(), &root, "txtHint", "", ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, HINT_Y}, {630.0f, 80.0f}),
                               ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    ScreenStyle::Button(canvas(), &root, "btnReset", Helper::GetTranslation("controls_reset"),
                        ScreenStyle::OnPanel(PANEL_SIZE, {-165.0f, BUTTONS_Y}, {300.0f, 86.0f}), ScreenStyle::PANEL_LIGHT)
        ->onClick()
        .Connect([this] { ResetToDefaults(); });
    ScreenStyle::Button(canvas(), &root, "btnDone", Helper::GetTranslation("controls_done"),
                        ScreenStyle::OnPanel(PANEL_SIZE, {165.0f, BUTTONS_Y}, {300.0f, 86.0f}), ScreenStyle::ACCENT)
        ->onClick()
        .Connect([this] { Hide(); });
    AddCloseButton();
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - CLOSE_INSET, -PANEL_SIZE.y / 2.0f + CLOSE_INSET},
         .size = {84.0f, 84.0f}});
}

void UIControls::BuildRow(GameObject& root, size_t index, float y) {
    const std::string_view action = ControlBindings::ACTIONS[index];
    GameObject* row = &ScreenStyle::Panel(canvas(), &root, "row_" + std::string(action),
                                          ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, y}, ROW_SIZE), ScreenStyle::PANEL_DARK)
                           ->gameObject();
    ScreenStyle::Label(canvas(), row, "label", ActionLabel(action),
                       {.anchor = {0.0f, 0.5f}, .position = {14.0f, 0.0f}, .size = {LABEL_WIDTH - 14.0f, 60.0f}, .pivot = {0.0f, 0.5f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    for (size_t cell = 0; cell < CELL_NAMES.size(); ++cell) {
        UiButton* button = ScreenStyle::Button(
            canvas(), row, CELL_NAMES[cell], "",
            {.anchor = {0.0f, 0.5f},
             .position = {FIRST_CELL_X + CELL_STEP * static_cast<float>(cell), 0.0f},
             .size = CELL_SIZE,
             .pivot = {0.0f, 0.5f}},
            ScreenStyle::PANEL_LIGHT, ScreenStyle::SMALL_SIZE);
        // Row and cell are captured by value, since the click comes after these loops have ended.
        button->onClick().Connect([this, index, cell] { StartCapture(index, cell); });
        rows_[index].cells[cell] = button;
    }
    if (index == 0) rows_[0].cells[0]->SetFocusDefault(true);
}

void UIControls::InitUI() {
    EndCapture();
    Refresh();
}

void UIControls::OnDisable() {
    UIBase::OnDisable();
    // Without this the page would stay an input listener after being hidden in the middle of a
    // capture.
    EndCapture();
}

void UIControls::Refresh() {
    for (size_t row = 0; row < rows_.size(); ++row) {
        for (size_t cell = 0; cell < CELL_NAMES.size(); ++cell) RefreshCell(row, cell);
    }
    ShowConflict();
}

void UIControls::RefreshCell(size_t row, size_t cell) {
    const DataPlayer* profile = Profile();
    if (profile == nullptr) return;
    const ControlBindings& bindings = profile->controlBindings;
    const std::string_view action = ControlBindings::ACTIONS[row];
    const std::string name = CellName(bindings.Of(action), cell);
    const bool waiting = capturing() && captureRow_ == row && captureCell_ == cell;
    // The lookups give the other action that uses the same name, or an empty one if there is none.
    // Unbound cells are ruled out first, so two empty cells never count as a clash.
    const bool conflict = !name.empty() && !(cell == PAD_CELL ? bindings.PadConflict(action, name)
                                                              : bindings.KeyConflict(action, name))
                                                 .empty();
    UiButton& button = *rows_[row].cells[cell];
    ScreenStyle::ButtonLabel(button)->SetText(waiting        ? Helper::GetTranslation("controls_press")
                                              : name.empty() ? Helper::GetTranslation("controls_unbound")
                                                             : Upper(name));
    const Color color = waiting ? ScreenStyle::ACCENT : conflict ? ScreenStyle::NEGATIVE : ScreenStyle::PANEL_LIGHT;
    if (auto* image = button.gameObject().GetComponent<UiImage>()) image->SetColor(color);
}

// One line of text serves three messages: the capture prompt, a conflict or the general hint.
// Conflicts are searched in action order, keys before pad, and the search stops at the first, so a
// second clash is named only once the first is resolved; the cells still mark both.
void UIControls::ShowConflict() {
    const DataPlayer* profile = Profile();
    if (profile == nullptr) return;
    if (capturing()) {
        hint_->SetText(Replace(Helper::GetTranslation("controls_capture_hint"), "{action}",
                               ActionLabel(ControlBindings::ACTIONS[captureRow_])));
        return;
    }
    const ControlBindings& bindings = profile->controlBindings;
    for (std::string_view action : ControlBindings::ACTIONS) {
        const ActionMap::Binding& binding = bindings.Of(action);
        for (size_t cell = 0; cell < CELL_NAMES.size(); ++cell) {
            const std::string name = CellName(binding, cell);
            if (name.empty()) continue;
            const std::string_view other = cell == PAD_CELL ? bindings.PadConflict(action, name) : bindings.KeyConflict(action, name);
            if (other.empty()) continue;
            std::string text = Replace(Helper::GetTranslation("controls_conflict"), "{name}", Upper(name));
            text = Replace(std::move(text), "{first}", ActionLabel(action));
            hint_->SetText(Replace(std::move(text), "{second}", ActionLabel(other)));
            return;
        }
    }
    hint_->SetText(Helper::GetTranslation("controls_hint"));
}

void UIControls::StartCapture(size_t row, size_t cell) {
    capture_ = Capture::Waiting;
    captureRow_ = row;
    captureCell_ = cell;
    // Stays off until EndCapture, which covers the release too, so that a press meant for binding,
    // Escape for one, does not also count as going back.
    IsActiveBackButton = false;
    engine().input().AddListener(*this, CAPTURE_PRIORITY);
    Refresh();
}

// Also called with no capture running, from InitUI and OnDisable, so each step here must do no
// harm then.
void UIControls::EndCapture() {
    capture_ = Capture::None;
    heldKey_.clear();
    heldPadButton_.clear();
    IsActiveBackButton = true;
    engine().input().RemoveListener(*this);
}

// Works on a copy and writes it back only if the new name is accepted, so a refused press leaves
// the profile as it was. The kind of press decides what is stored, not the cell alone: a key
// pressed while the pad cell waits goes to key slot 0, and a pad button pressed while a key cell
// waits goes to the pad binding.
void UIControls::Store(const std::string& key, const std::string& padButton) {
    DataPlayer* profile = Profile();
    if (profile == nullptr) return;
    ControlBindings bindings = profile->controlBindings;
    const std::string_view action = ControlBindings::ACTIONS[captureRow_];
    if (!key.empty() && !bindings.SetKey(action, captureCell_ == PAD_CELL ? 0 : captureCell_, key)) return;
    if (!padButton.empty() && !bindings.SetPadButton(action, padButton)) return;
    profile->SetControlBindings(bindings);
}

// While waiting every press is the page's; after it, the page only watches for the release.
bool UIControls::OnKeyEvent(const KeyEvent& event) {
    if (capture_ == Capture::Waiting && event.phase == KeyPhase::Down) {
        // Leaving Waiting at once means a repeated Down of the held key stores nothing more.
        capture_ = Capture::Releasing;
        heldKey_ = std::string(event.key);
        Store(heldKey_, "");
        Refresh();
        return true;
    }
    // The release that ends the capture returns false, as the state is None by then; other key
    // events before it return true.
    if (capture_ == Capture::Releasing && event.phase == KeyPhase::Up && event.key == heldKey_) EndCapture();
    return capture_ != Capture::None;
}

// The pad's back button gives up waiting, so a player with a pad alone is never stuck; the keyboard
// still binds Escape like any key.
bool UIControls::OnPadEvent(const PadEvent& event) {
    if (capture_ == Capture::Waiting && event.phase == PadPhase::ButtonDown) {
        capture_ = Capture::Releasing;
        heldPadButton_ = std::string(event.button);
        heldPad_ = event.pad;
        // A back button skips Store, leaving the binding alone, yet still goes through Releasing,
        // so its own release ends the capture.
        if (!engine().input().actions().HasPadButton(ActionMap::BACK, event.button))
            Store("", heldPadButton_);
        Refresh();
        return true;
    }
    // An unplugged pad can no longer send ButtonUp, so its disconnection counts as the release.
    // The pad is compared below as well, because the same button let go on another pad must not
    // end this capture.
    const bool released = event.phase == PadPhase::Disconnected ||
                          (event.phase == PadPhase::ButtonUp && event.button == heldPadButton_);
    if (capture_ == Capture::Releasing && event.pad == heldPad_ && released) EndCapture();
    return capture_ != Capture::None;
}

// A click elsewhere gives up waiting; a click on another cell then starts capturing there.
bool UIControls::OnPointerEvent(const PointerEvent& event) {
    if (capture_ == Capture::Waiting && event.phase == PointerPhase::Down) {
        EndCapture();
        // EndCapture changes only state, so the cell's prompt and the hint have to be redrawn
        // here.
        Refresh();
    }
    return false;
}

void UIControls::ResetToDefaults() {
    if (DataPlayer* profile = Profile()) profile->SetControlBindings(ControlBindings());
    Refresh();
}
