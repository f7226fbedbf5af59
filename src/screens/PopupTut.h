#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "screens/UIBase.h"

class GameObject;
class RectTransform;
class Transform;
class UiAnimator;
class UiButton;
class UiImage;
class UiText;

// The tutorial's hint: a text box, an optional dark layer, a pointing hand and a highlight frame over
// a spot or a widget. While it is on screen game time stands still, unless the run was already paused
// (then the pause owns the time scale). A tap anywhere on it ("PopupTut/Black") answers the hint; when
// a button is highlighted, that tap also presses the button once the hint has closed.
class PopupTut : public UIBase {
public:
    static constexpr float BLACK_ALPHA = 0.9f;
    static constexpr Color BLACK_TINT{0.02f, 0.03f, 0.08f, 1.0f};
    static constexpr Vector2 BOX_SIZE{600.0f, 190.0f};
    static constexpr Vector2 HIGHLIGHT_SIZE{150.0f, 150.0f};
    static constexpr float HIGHLIGHT_ALPHA = 0.35f;
    // The hint box hangs this far below the spot it explains, so it never hides it.
    static constexpr float BOX_GAP = 90.0f;

    UiText* textTutorial = nullptr;
    GameObject* handPoint = nullptr;
    RectTransform* rectTut = nullptr;
    UiImage* Black = nullptr;
    RectTransform* childRect = nullptr;
    UiAnimator* animZoom = nullptr;
    std::function<void()> OnClicked;

    void InitTut(const std::string& textTut, bool _showBlack, bool _overrideAnchor, Transform* _targetAnchor,
                 const Vector2& anchorPosition, UiButton* interActiveButton, bool activeHand, bool _hideOnClick);
    void OnClick();
    // Places the highlight frame, with the hand, at a point of the canvas (from its top-left) for the
    // next hint; a hint with neither such a point nor a target shows no frame.
    void PlaceHighlight(const Vector2& canvasPoint);

    UiButton* CurrentButton() const { return currentButton; }

protected:
    void BuildUI() override;
    void InitUI() override {}
    void ActionAfterShow() override;
    void AfterHideAction() override;

private:
    void RestoreHighlight();
    Vector2 ToLocal(const Vector2& canvasPoint) const;
    Vector2 OnCanvas(const Vector2& topCentre) const;
    static bool RunPaused();

    UiButton* currentButton = nullptr;
    bool hideOnClick = true;
    bool highlightPlaced = false;
};
