#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/InputListener.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/UiFocusNavigator.h"
#include "platform/Vector2.h"

class CanvasPainter;
class GameObject;
class Transform;
class UiButton;
class UiDraggable;
class UiDropTarget;
class UiElement;

// The root of a retained UI: the widgets are the UiElements in the subtree of this component's object,
// drawn as a renderer overlay in hierarchy order (later children on top) and fed pointers at
// Input::UI_PRIORITY. A pointer down on a raycast target is consumed, so the world never sees it; a
// down that hits nothing passes through. Layouts are applied before each draw and each hit test.
// Keys and pad buttons bound to the navigation actions (ActionMap) move a focus frame between the
// reachable buttons and confirm presses the focused one; the left stick of a pad navigates too. A
// pointer going down hides the frame again.
class UiCanvas : public Component, public InputListener {
public:
    static constexpr int DEFAULT_OVERLAY_ORDER = 100;
    // Canvas units a pointer must travel before a press turns into a drag or a scroll.
    static constexpr float DRAG_THRESHOLD = 10.0f;
    static constexpr size_t MAX_POINTERS = 10;
    // A stick pushed this far steps the focus once; it steps again only after coming back inside the
    // release zone.
    static constexpr float STICK_STEP = 0.6f;
    static constexpr float STICK_RELEASE = 0.3f;

    // A canvas drawn above another should also hear pointers first: give it a higher input priority.
    explicit UiCanvas(int overlayOrder = DEFAULT_OVERLAY_ORDER, int inputPriority = Input::UI_PRIORITY);
    int inputPriority() const { return inputPriority_; }

    // A child object with a RectTransform, under parent or else under the canvas root.
    GameObject* CreateChild(std::string name, GameObject* parent = nullptr);
    // Names below the canvas root joined with '/'; null when any step is missing.
    GameObject* FindObject(std::string_view path) const;
    // Clicks the button (or toggle) at path as a pointer would; false when there is none or when it,
    // or a canvas group above it, is inactive, hidden, blocking no raycasts or not interactable.
    bool Press(std::string_view path);
    // The top-most raycast target at a canvas point, or null.
    UiElement* Raycast(const Vector2& point);
    // Whether a pointer at the button's centre would click it: active, interactable, inside the canvas
    // and not covered. Uses the layout as it stands.
    bool IsReachable(const UiButton& button) const;
    UiFocusNavigator& focus() { return focus_; }

    void UpdateLayout();
    void Draw(CanvasPainter& painter);
    // Labels grow by this factor as far as their boxes allow, then shrink or wrap to fit as usual.
    float textScale() const { return textScale_; }
    void SetTextScale(float scale) { textScale_ = scale; }

    void OnEnable() override;
    void OnDisable() override;
    bool OnPointerEvent(const PointerEvent& event) override;
    bool OnKeyEvent(const KeyEvent& event) override;
    bool OnPadEvent(const PadEvent& event) override;

private:
    struct GroupState {
        float alpha = 1.0f;
        bool raycasts = true;
        bool interactable = true;

        GroupState Combine(const GameObject& object) const;
        bool Raycastable() const { return raycasts && alpha > 0.0f; }
    };
    struct HitQuery {
        Vector2 point;
        bool (*accepts)(const UiElement&) = nullptr;
        // A subtree left out, such as the element being dragged.
        const Transform* exclude = nullptr;
    };
    struct HitResult {
        UiElement* element = nullptr;
        bool interactable = false;
    };
    struct Capture {
        int pointerId = 0;
        Ref<UiElement> element;
        Ref<UiDropTarget> hover;
    };

    HitResult HitTest(const Transform& node, GroupState state, const HitQuery& query) const;
    void DrawNode(const Transform& node, GroupState state, CanvasPainter& painter);
    void LayoutNode(const Transform& node);
    bool OnPointerDown(const PointerEvent& event);
    void OnPointerMove(Capture& capture, const PointerEvent& event);
    void OnPointerUp(Capture& capture, const PointerEvent& event);
    // Hands a press that has travelled far enough to the nearest scroll strip above it.
    UiElement* PassToScrollStrip(Capture& capture, UiElement& pressed, const PointerEvent& event);
    void UpdateHover(Capture& capture, UiDraggable& dragged, const Vector2& point);
    void ReleaseCaptures();
    // Navigates or confirms when the name is bound to a navigation action.
    bool Navigate(bool (ActionMap::*bound)(std::string_view, std::string_view) const, std::string_view name);
    bool OnStick(const PadEvent& event);

    std::vector<Capture> captures_;
    UiFocusNavigator focus_{*this};
    // The direction the stick last stepped the focus; zero once it came back to the centre.
    Vector2 stickStep_;
    Renderer::OverlayId overlay_ = 0;
    int overlayOrder_;
    int inputPriority_;
    bool registered_ = false;
    float textScale_ = 1.0f;
};
