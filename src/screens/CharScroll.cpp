/*
 * Builds a horizontal strip of character slots with an arrow at each end and keeps it in step with
 * the selected character. Build makes the frame, the scrolling row and the arrows; the slots
 * themselves wait for the first InitUI, so Build has to come before it. InitUI refreshes the
 * slots, forces a layout and then optionally centres the selected one. The row's x position is the
 * shared state: the arrows' visibility and the click targets are both worked out from it.
 */
#include "screens/CharScroll.h"

#include <string>

#include "data/EIdChar.h"
#include "data/EnumInfo.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayout.h"
#include "platform/RectTransform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiScrollStrip.h"
#include "profile/CharacterController.h"
#include "screens/CharSlot.h"
#include "screens/ScreenStyle.h"

namespace {

// The gap that makes a slot plus its gap one STEP: 120 - 110 = 10.
constexpr float SLOT_SPACING = CharScroll::STEP - CharSlot::SIZE;
constexpr float ROW_PADDING = (CharScroll::VIEW_HEIGHT - CharSlot::SIZE) / 2.0f;
constexpr Vector2 ARROW_SIZE{44.0f, 84.0f};
constexpr float ARROW_ICON = 30.0f;

// anchorX serves as both anchor and pivot, so 0 puts the arrow flush inside the left edge and 1
// flush inside the right.
GameObject* Arrow(UiCanvas& canvas, GameObject* parent, const char* name, const char* icon, float anchorX) {
    UiButton* arrow = ScreenStyle::Button(
        canvas, parent, name, "",
        {.anchor = {anchorX, 0.5f}, .position = {}, .size = ARROW_SIZE, .pivot = {anchorX, 0.5f}},
        ScreenStyle::ACCENT);
    ScreenStyle::Icon(canvas, &arrow->gameObject(), "icon", icon,
                      {.position = {}, .size = {ARROW_ICON, ARROW_ICON}});
    return &arrow->gameObject();
}

}  // namespace

void CharScroll::Build(UiCanvas& canvas) {
    canvas_ = &canvas;
    ScreenStyle::Panel(canvas, &gameObject(), "frame", UiPlace::Fill(), ScreenStyle::PANEL_DARK);
    GameObject* view = ScreenStyle::Child(canvas, &gameObject(), "viewport", UiPlace::Fill());
    scrollRect = view->AddComponent<UiScrollStrip>();
    GameObject* content = ScreenStyle::Child(
        canvas, view, "content",
        {.anchor = {0.0f, 0.0f}, .position = {}, .size = {VIEW_WIDTH, VIEW_HEIGHT}, .pivot = {0.0f, 0.0f}});
    auto* row = content->AddComponent<HorizontalLayout>();
    row->SetSpacing(SLOT_SPACING);
    // With half a gap at both ends, n slots take exactly n steps: 5 + 110n + 10(n - 1) + 5 = 120n.
    row->SetPadding({SLOT_SPACING / 2.0f, ROW_PADDING});
    row->SetResizeToContent(true);
    slotHolder = content->GetComponent<RectTransform>();
    scrollRect->SetContent(slotHolder);
    auto* left = Arrow(canvas, &gameObject(), "iconLeft", "icon_arrow_left", 0.0f);
    left->GetComponent<UiButton>()->onClick().Connect([this] { ClickLeft(); });
    auto* right = Arrow(canvas, &gameObject(), "iconRight", "icon_arrow_right", 1.0f);
    right->GetComponent<UiButton>()->onClick().Connect([this] { ClickRight(); });
    iconLeft = left;
    iconRight = right;
}

void CharScroll::CreateSlots() {
    for (EIdChar id : EnumValues<EIdChar>()) {
        GameObject* object = canvas_->CreateChild(std::string(EnumName(id)), &slotHolder->gameObject());
        auto* slot = object->AddComponent<CharSlot>();
        slot->Build(*canvas_);
        lstSlot.push_back(slot);
    }
}

void CharScroll::InitUI(bool snap) {
    if (lstSlot.empty()) CreateSlots();
    const CharacterController* characters = CharacterController::Instance();
    const EIdChar selected = characters != nullptr ? characters->CurrentConfig().charID : EIdChar::Char_1;
    constexpr auto ids = EnumValues<EIdChar>();
    for (size_t i = 0; i < ids.size(); ++i) {
        // lstSlot and ids line up by index because CreateSlots walks the same enumeration.
        lstSlot[i]->InitUI(ids[i]);
        if (ids[i] == selected) selectedIndex_ = static_cast<int>(i);
    }
    // Has to precede the snap and the arrows, which read the slots' positions and the row's width.
    canvas_->UpdateLayout();
    if (snap) SnapToSelected();
    UpdateArrows();
}

// The strip cannot scroll past its ends, so the first and last slots stay at the view's edges rather
// than leaving an empty stretch beside them.
void CharScroll::SnapToSelected() {
    const RectTransform& slot = lstSlot[static_cast<size_t>(selectedIndex_)]->rect();
    const float slotCentre = slot.anchoredPosition().x + slot.size().x / 2.0f;
    // The first slot has its centre at 5 + 55 = 60 and so asks for 60 - 330 = -270, which the
    // strip holds at its start.
    scrollRect->SetScroll(slotCentre - VIEW_WIDTH / 2.0f);
}

float CharScroll::anchoredX() const {
    return slotHolder->anchoredPosition().x;
}

void CharScroll::Update() {
    UpdateArrows();
}

void CharScroll::UpdateArrows() {
    const float x = anchoredX();
    // The row's x is 0 at the left end and falls as the strip scrolls right, so this arrow appears
    // from -5 on.
    iconLeft->SetActive(x <= -EDGE);
    // With a row 960 wide the right end is at x = 660 - 960 = -300, and the arrow shows down to
    // -295. A row of 480 needs x >= 185, so at rest it shows no arrow.
    iconRight->SetActive(x >= VIEW_WIDTH - slotHolder->size().x + EDGE);
}

void CharScroll::ClickRight() {
    // SetScroll counts the distance scrolled as positive, hence the negated x: at x = -240 a click
    // to the right asks for 360 and one to the left for 120.
    scrollRect->SetScroll(-anchoredX() + STEP);
}

void CharScroll::ClickLeft() {
    scrollRect->SetScroll(-anchoredX() - STEP);
}
