/*
 * Lays out, draws and hit-tests the object subtree by recursive walks from the root, with a
 * GroupState that folds in each canvas group on the way down. A pointer down that hits something
 * stores a capture under its pointer id, and later moves and the release follow that capture,
 * whatever lies beneath the pointer by then. Keys, pad buttons and stick steps go to the focus
 * navigator, which calls back into the canvas to ask what is reachable. Enabling registers the
 * input listener and the overlay; disabling removes both and cancels the presses still held.
 */
#include "platform/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/CanvasFit.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasPainter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GridLayout.h"
#include "platform/HorizontalLayout.h"
#include "platform/Input.h"
#include "platform/KeyEvent.h"
#include "platform/PadEvent.h"
#include "platform/PointerEvent.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SessionTap.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiDraggable.h"
#include "platform/UiDropTarget.h"
#include "platform/UiElement.h"
#include "platform/UiScrollStrip.h"

namespace {

bool IsRaycastTarget(const UiElement& element) {
    return element.raycastTarget();
}

// UpdateHover relies on this type check when it casts the hit element to UiDropTarget without
// testing it again.
bool IsDropTarget(const UiElement& element) {
    return dynamic_cast<const UiDropTarget*>(&element) != nullptr;
}

UiElement* LiveElement(Component* component) {
    auto* element = dynamic_cast<UiElement*>(component);
    return element != nullptr && element->isActiveAndEnabled() ? element : nullptr;
}

}  // namespace

UiCanvas::UiCanvas(int overlayOrder, int inputPriority)
    : overlayOrder_(overlayOrder), inputPriority_(inputPriority) {
    captures_.reserve(MAX_POINTERS);
}

// Returns a copy, so a group affects its own subtree and not its siblings. Alphas multiply and the
// flags can only turn off: a 0.5 group inside a 0.5 group gives 0.25, and an inner group cannot
// bring back raycasts that an outer one blocks.
UiCanvas::GroupState UiCanvas::GroupState::Combine(const GameObject& object) const {
    GroupState out = *this;
    if (!object.HasMark(GameObject::MARK_CANVAS_GROUP)) return out;
    const auto* group = object.GetComponent<CanvasGroup>();
    if (group == nullptr || !group->isActiveAndEnabled()) return out;
    out.alpha *= group->alpha();
    out.raycasts = out.raycasts && group->blocksRaycasts();
    out.interactable = out.interactable && group->interactable();
    return out;
}

GameObject* UiCanvas::CreateChild(std::string name, GameObject* parent) {
    Transform* under = parent != nullptr ? &parent->transform() : &transform();
    GameObject* child = scene().CreateGameObject(std::move(name), under);
    child->AddComponent<RectTransform>();
    return child;
}

// For "A/B" the first pass looks for A and leaves "B", the second looks for B and leaves nothing.
// Among siblings with the same name the first wins. An empty path never leaves the root and so
// gives null.
GameObject* UiCanvas::FindObject(std::string_view path) const {
    const Transform* node = &transform();
    while (!path.empty()) {
        size_t cut = path.find('/');
        std::string_view step = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        const auto& children = node->children();
        auto it = std::find_if(children.begin(), children.end(),
                               [step](const Transform* c) { return c->gameObject().name() == step; });
        if (it == children.end()) return nullptr;
        node = *it;
    }
    return node == &transform() ? nullptr : &node->gameObject();
}

bool UiCanvas::Press(std::string_view path) {
    GameObject* object = FindObject(path);
    if (object == nullptr || !isActiveAndEnabled()) return false;
    auto* button = object->GetComponent<UiButton>();
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable()) return false;
    GroupState state;
    // Climbs from the button to the canvas root, the root's own group included. The order does not
    // matter, as Combine only multiplies and ands.
    for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        state = state.Combine(t->gameObject());
        if (t == &transform()) break;
    }
    // No hit test is made here, so unlike IsReachable this does not ask whether the button is
    // covered or off the canvas.
    if (!state.Raycastable() || !state.interactable) return false;
    // The tap hears of the press before the click, so it comes ahead of anything the click sets
    // off.
    if (SessionTap* tap = Engine::Instance()->sessionTap()) tap->OnPress(path);
    button->Click();
    return true;
}

UiElement* UiCanvas::Raycast(const Vector2& point) {
    UpdateLayout();
    return HitTest(transform(), GroupState{}, HitQuery{point, IsRaycastTarget, nullptr}).element;
}

// Searches in the reverse of the drawing order, so the first hit is the one seen on top. An
// inactive, excluded or non-raycastable node drops out with its whole subtree.
UiCanvas::HitResult UiCanvas::HitTest(const Transform& node, GroupState state, const HitQuery& query) const {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy() || &node == query.exclude) return {};
    state = state.Combine(object);
    if (!state.Raycastable()) return {};
    const auto& components = object.components();
    bool childrenReachable = true;
    for (const auto& component : components) {
        UiElement* element = LiveElement(component.get());
        // A point outside a clipping element rules out the children only; the elements on this
        // same object are still tested below.
        if (element != nullptr && element->ClipsChildren() && !element->rect().Contains(query.point)) {
            childrenReachable = false;
        }
    }
    if (childrenReachable) {
        const auto& children = node.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            HitResult hit = HitTest(**it, state, query);
            if (hit.element != nullptr) return hit;
        }
    }
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        UiElement* element = LiveElement(it->get());
        if (element != nullptr && query.accepts(*element) && element->rect().Contains(query.point)) {
            // An element in a non-interactable group is still returned, with the flag false, so
            // the caller can swallow the pointer instead of letting it through to what lies
            // behind.
            return {element, state.interactable};
        }
    }
    return {};
}

bool UiCanvas::IsReachable(const UiButton& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable() || !button.navigable()) return false;
    const Vector2 centre = button.rect().center();
    if (!Rect(0.0f, 0.0f, CanvasFit::CANVAS_WIDTH, CanvasFit::CANVAS_HEIGHT).Contains(centre)) return false;
    HitResult hit = HitTest(transform(), GroupState{}, HitQuery{centre, IsRaycastTarget, nullptr});
    if (hit.element == nullptr || !hit.interactable) return false;
    // The hit may be a child of the button, such as a label that is a raycast target, so any
    // element at or below the button counts.
    for (const Transform* t = &hit.element->transform(); t != nullptr; t = t->parent()) {
        if (t == &button.transform()) return true;
    }
    return false;
}

void UiCanvas::UpdateLayout() {
    LayoutNode(transform());
}

// Parents are applied before their children, so a nested layout runs after the layouts above it.
void UiCanvas::LayoutNode(const Transform& node) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (object.HasMark(GameObject::MARK_LAYOUT)) {
        if (auto* row = object.GetComponent<HorizontalLayout>(); row != nullptr && row->isActiveAndEnabled())
            row->Apply();
        if (auto* grid = object.GetComponent<GridLayout>(); grid != nullptr && grid->isActiveAndEnabled())
            grid->Apply();
    }
    for (const Transform* child : node.children()) LayoutNode(*child);
}

void UiCanvas::Draw(CanvasPainter& painter) {
    UpdateLayout();
    const float outer = painter.textScale();
    painter.SetTextScale(textScale_);
    DrawNode(transform(), GroupState{}, painter);
    // The caller's scale is put back before the focus frame is drawn, and the frame comes last so
    // that it lies over the widgets.
    painter.SetTextScale(outer);
    focus_.Draw(painter);
}

void UiCanvas::DrawNode(const Transform& node, GroupState state, CanvasPainter& painter) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    state = state.Combine(object);
    // Zero alpha skips the whole subtree, in step with Raycastable: what is invisible cannot be
    // hit either.
    if (state.alpha <= 0.0f) return;
    int clips = 0;
    for (const auto& component : object.components()) {
        UiElement* element = LiveElement(component.get());
        if (element == nullptr) continue;
        Rect area = element->rect();
        element->Draw(painter, area, state.alpha);
        if (element->ClipsChildren()) {
            // Pushed after the element's own Draw, so it is not cut by its own clip, but later
            // components on this object and all children are. The count keeps pushes and pops
            // paired when several elements clip.
            painter.PushClip(area);
            ++clips;
        }
    }
    for (const Transform* child : node.children()) DrawNode(*child, state, painter);
    for (; clips > 0; --clips) painter.PopClip();
}

void UiCanvas::OnEnable() {
    engine().input().AddListener(*this, inputPriority_);
    // The overlay holds this pointer, so OnDisable has to remove it before the canvas goes away.
    overlay_ =
        engine().renderer().AddOverlay([this](CanvasPainter& painter) { Draw(painter); }, overlayOrder_);
    registered_ = true;
}

void UiCanvas::OnDisable() {
    // Makes a call without a matching OnEnable harmless, as there is nothing to remove.
    if (!registered_) return;
    registered_ = false;
    engine().input().RemoveListener(*this);
    engine().renderer().RemoveOverlay(overlay_);
    ReleaseCaptures();
}

void UiCanvas::ReleaseCaptures() {
    std::vector<Capture> released;
    // The list is emptied before the callbacks run, so one that gets back into the canvas cannot
    // disturb this loop or cancel the same press twice. The swap also gives away the reserved
    // storage, hence the new reserve.
    released.swap(captures_);
    captures_.reserve(MAX_POINTERS);
    for (Capture& capture : released) {
        if (UiElement* element = capture.element.get()) element->OnPointerCancel();
    }
}

bool UiCanvas::OnPointerEvent(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) return OnPointerDown(event);
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.pointerId == event.pointerId; });
    // A pointer nobody took is offered to everyone again, and it is not ours.
    if (it == captures_.end()) return false;
    // Work on a copy: the callbacks may disable the canvas and release every capture.
    Capture capture = *it;
    if (event.phase == PointerPhase::Up) {
        // Erased before the callbacks, so if one of them disables the canvas, this press is not
        // cancelled on top of being released.
        captures_.erase(it);
        OnPointerUp(capture, event);
        return true;
    }
    OnPointerMove(capture, event);
    // The earlier iterator may no longer be valid, so the capture is looked up again by id. The
    // copy is written back because the move may have changed its element or hover; if the capture
    // is gone, it stays gone.
    auto again = std::find_if(captures_.begin(), captures_.end(),
                              [&](const Capture& c) { return c.pointerId == event.pointerId; });
    if (again != captures_.end()) *again = capture;
    return true;
}

bool UiCanvas::OnKeyEvent(const KeyEvent& event) {
    if (event.phase != KeyPhase::Down) return false;
    return Navigate(&ActionMap::HasKey, event.key);
}

bool UiCanvas::OnPadEvent(const PadEvent& event) {
    if (event.phase == PadPhase::ButtonDown) return Navigate(&ActionMap::HasPadButton, event.button);
    if (event.phase == PadPhase::Axis) return OnStick(event);
    // A pad that goes away mid-push would otherwise leave its direction behind and block the next
    // step that way.
    if (event.phase == PadPhase::Disconnected) stickStep_ = {};
    return false;
}

// The member pointer picks the key or the pad-button lookup, so both share one order of tests:
// confirm first, then the directions. Up is negative because y grows downwards on the canvas.
bool UiCanvas::Navigate(bool (ActionMap::*bound)(std::string_view, std::string_view) const,
                        std::string_view name) {
    const ActionMap& actions = engine().input().actions();
    if ((actions.*bound)(ActionMap::CONFIRM, name)) return focus_.Confirm();
    if ((actions.*bound)(ActionMap::UP, name)) return focus_.Move({0.0f, -1.0f});
    if ((actions.*bound)(ActionMap::DOWN, name)) return focus_.Move({0.0f, 1.0f});
    if ((actions.*bound)(ActionMap::LEFT, name)) return focus_.Move({-1.0f, 0.0f});
    if ((actions.*bound)(ActionMap::RIGHT, name)) return focus_.Move({1.0f, 0.0f});
    return false;
}

// The stick steps once per push along its stronger axis, like a d-pad press.
bool UiCanvas::OnStick(const PadEvent& event) {
    if (event.axis != PadAxis::LeftX && event.axis != PadAxis::LeftY) return false;
    const Input& input = engine().input();
    // An event names one axis, but choosing the stronger one takes the current values of both.
    const Vector2 stick{input.PadAxisValue(event.pad, PadAxis::LeftX), input.PadAxisValue(event.pad, PadAxis::LeftY)};
    const float strongest = std::max(std::abs(stick.x), std::abs(stick.y));
    // Between the two limits the last step is kept. A push right to 0.7 steps, easing to 0.4 and
    // back to 0.7 does nothing, while easing to 0.2 first lets the next push step again.
    if (strongest < STICK_RELEASE) stickStep_ = {};
    if (strongest < STICK_STEP) return false;
    // A tie goes to the horizontal axis.
    const Vector2 step = std::abs(stick.x) >= std::abs(stick.y) ? Vector2{stick.x > 0.0f ? 1.0f : -1.0f, 0.0f}
                                                                 : Vector2{0.0f, stick.y > 0.0f ? 1.0f : -1.0f};
    // Compares directions, so rolling the stick from right to down steps again without passing
    // through the centre.
    if (step == stickStep_) return false;
    stickStep_ = step;
    return focus_.Move(step);
}

bool UiCanvas::OnPointerDown(const PointerEvent& event) {
    focus_.Hide();
    UpdateLayout();
    HitResult hit = HitTest(transform(), GroupState{}, HitQuery{event.position, IsRaycastTarget, nullptr});
    if (hit.element == nullptr) return false;
    bool accepted = hit.interactable && hit.element->AcceptsPointer();
    // Keeps at most one capture per pointer id, which the lookups in OnPointerEvent count on.
    std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == event.pointerId; });
    // A refused press is still captured, with no element, so its moves and release stay swallowed.
    captures_.push_back(Capture{event.pointerId, Ref<UiElement>(accepted ? hit.element : nullptr), {}});
    // The capture is stored first, so a callback that disables the canvas finds this press in the
    // list and cancels it.
    if (accepted) hit.element->OnPointerDown(event);
    return true;
}

UiElement* UiCanvas::PassToScrollStrip(Capture& capture, UiElement& pressed, const PointerEvent& event) {
    // Strips and draggables make their own use of movement, so they keep the press.
    if (dynamic_cast<UiScrollStrip*>(&pressed) != nullptr ||
        dynamic_cast<UiDraggable*>(&pressed) != nullptr) {
        return &pressed;
    }
    // Measured in a straight line from the press: a move of 6 across and 8 down is exactly 10 and
    // already goes to the strip.
    if ((event.position - event.pressPosition).Magnitude() < DRAG_THRESHOLD) return &pressed;
    const Transform* parent = pressed.transform().parent();
    auto* strip = parent == nullptr ? nullptr : parent->gameObject().GetComponentInParent<UiScrollStrip>();
    if (strip == nullptr || !strip->isActiveAndEnabled()) return &pressed;
    // The old element is cancelled before the strip gets its Down, so the two never hold the press
    // together. From here the capture sends moves and the release to the strip.
    pressed.OnPointerCancel();
    capture.element.Reset(strip);
    strip->OnPointerDown(event);
    return strip;
}

void UiCanvas::OnPointerMove(Capture& capture, const PointerEvent& event) {
    UiElement* element = capture.element.get();
    if (element == nullptr) return;
    element = PassToScrollStrip(capture, *element, event);
    element->OnPointerMove(event);
    // Read from the capture again, as the strip may have taken over and callbacks have run since
    // the first read.
    auto* dragged = dynamic_cast<UiDraggable*>(capture.element.get());
    if (dragged != nullptr && dragged->dragging()) UpdateHover(capture, *dragged, event.position);
}

void UiCanvas::OnPointerUp(Capture& capture, const PointerEvent& event) {
    UiElement* element = capture.element.get();
    if (element == nullptr) return;
    auto* dragged = dynamic_cast<UiDraggable*>(element);
    // A draggable that never passed the threshold gets a plain release, like any other element.
    if (dragged == nullptr || !dragged->dragging()) {
        element->OnPointerUp(event, element->rect().Contains(event.position));
        return;
    }
    // The release may be at a point no move reported, so the hover is brought up to date before
    // choosing the target.
    UpdateHover(capture, *dragged, event.position);
    Ref<UiDraggable> keep(dragged);
    UiDropTarget* target = capture.hover.get();
    if (target != nullptr) {
        target->onDrop().Invoke(*dragged);
        // Listeners may destroy the dragged element or the target, so both references are tested
        // again after each signal. EndDrag comes last and names the target only if it is still
        // there.
        if (keep && capture.hover) target->onDragExit().Invoke(*dragged);
    }
    if (keep) dragged->EndDrag(capture.hover.get());
}

void UiCanvas::UpdateHover(Capture& capture, UiDraggable& dragged, const Vector2& point) {
    UpdateLayout();
    // The dragged element sits under the pointer, so its subtree is left out or it could hide the
    // target or be found as one.
    HitQuery query{point, IsDropTarget, &dragged.transform()};
    auto* now = static_cast<UiDropTarget*>(HitTest(transform(), GroupState{}, query).element);
    UiDropTarget* before = capture.hover.get();
    if (now == before) return;
    // Stored before the signals go out. Moving from target A straight to B gives exit on A, then
    // enter on B; staying on A gives neither.
    capture.hover.Reset(now);
    if (before != nullptr) before->onDragExit().Invoke(dragged);
    if (now != nullptr) now->onDragEnter().Invoke(dragged);
}
