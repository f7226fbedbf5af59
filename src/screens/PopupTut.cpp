/*
 * Shows one tutorial hint at a time and holds game time still until it is answered. The host may
 * first call PlaceHighlight to mark a point, then InitTut fills in the text, places the box and
 * remembers the button to press. A tap on the dark layer reaches OnClick, and once the popup has
 * closed AfterHideAction takes the highlight back, presses the remembered button and lets time run
 * again. The highlight is a single widget that moves between this popup and the target, so
 * RestoreHighlight has to bring it home between hints.
 */
#include "screens/PopupTut.h"

#include <algorithm>

#include "core/RunControl.h"
#include "platform/CanvasFit.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr Vector2 TOP_LEFT{0.0f, 0.0f};
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 TOP_CENTRE{0.5f, 0.0f};
constexpr Vector2 HAND_SIZE{72.0f, 72.0f};
// Below and right of the spot, its finger pointing up and left at it.
constexpr const char* HAND_SPRITE = "icon_hand";
constexpr Vector2 HAND_OFFSET{46.0f, 46.0f};
constexpr float TEXT_INSET = 24.0f;

}  // namespace

void PopupTut::BuildUI() {
    GameObject* root = &gameObject();
    // Starts fully transparent but still carries the button that catches taps, so a hint without
    // darkening can be answered too.
    Black = ScreenStyle::Backdrop(canvas(), root, BLACK_TINT.WithAlpha(0.0f));
    Black->gameObject().SetName("Black");
    Black->gameObject().AddComponent<UiButton>()->onClick().Connect([this] { OnClick(); });
    Black->gameObject().AddComponent<CommonButton>();

    GameObject* highlight = ScreenStyle::Child(canvas(), root, "childRect", {TOP_LEFT, {}, HIGHLIGHT_SIZE});
    // See-through, so the spot it marks stays visible.
    ScreenStyle::SetSprite(*highlight->AddComponent<UiImage>(ScreenStyle::ACCENT.WithAlpha(HIGHLIGHT_ALPHA)),
                           ScreenStyle::CIRCLE_SPRITE);
    childRect = highlight->GetComponent<RectTransform>();
    highlight->SetActive(false);
    handPoint = &ScreenStyle::Icon(canvas(), highlight, "handPoint", HAND_SPRITE, {CENTRE, HAND_OFFSET, HAND_SIZE})
                     ->gameObject();
    handPoint->AddComponent<UiAnimator>()->Play("Idle");

    UiImage* box = ScreenStyle::Panel(canvas(), root, "rectTut", {TOP_LEFT, {}, BOX_SIZE, TOP_CENTRE},
                                      ScreenStyle::PANEL);
    rectTut = box->gameObject().GetComponent<RectTransform>();
    animZoom = box->gameObject().AddComponent<UiAnimator>();
    textTutorial = ScreenStyle::Label(canvas(), &box->gameObject(), "textTutorial", "", UiPlace::Fill(TEXT_INSET),
                                      ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, false, true);
}

void PopupTut::InitTut(const std::string& textTut, bool _showBlack, bool _overrideAnchor, Transform* _targetAnchor,
                       const Vector2& anchorPosition, UiButton* interActiveButton, bool activeHand,
                       bool _hideOnClick) {
    // A frame set by PlaceHighlight is kept for this hint alone; clearing the flag makes the next
    // InitTut put it away unless it is placed again.
    if (!highlightPlaced) RestoreHighlight();
    highlightPlaced = false;
    textTutorial->SetText(textTut);
    handPoint->SetActive(activeHand);
    Black->SetColor(BLACK_TINT.WithAlpha(_showBlack ? BLACK_ALPHA : 0.0f));
    // Without the override the box stays where it was last placed.
    if (_overrideAnchor) {
        if (_targetAnchor != nullptr) {
            // As a child of the target, the frame is centred on it by anchor alone and needs no
            // coordinates.
            childRect->transform().SetParent(_targetAnchor, false);
            childRect->SetAnchor(CENTRE);
            childRect->SetAnchoredPosition({});
            childRect->gameObject().SetActive(true);
            // The target's own rect: the highlight's is laid out only on the next frame.
            const auto* target = _targetAnchor->gameObject().GetComponent<RectTransform>();
            const Rect spot = target != nullptr ? target->rect() : Rect{};
            // Centres the box under the spot. With the popup unscaled at the origin, a target at x
            // 100, 80 wide and ending at y 300 gives (140, 390); OnCanvas then moves x to 300,
            // half the box width.
            rectTut->SetAnchoredPosition(OnCanvas(ToLocal({spot.x + spot.width / 2.0f, spot.yMax() + BOX_GAP})));
        } else {
            rectTut->SetAnchoredPosition(OnCanvas(anchorPosition));
        }
    }
    currentButton = interActiveButton;
    // In a paused run the time scale is left alone, both here and on closing.
    if (!RunPaused()) Time::SetTimeScale(0.0f);
    hideOnClick = _hideOnClick;
    animZoom->Play(openAnim);
}

void PopupTut::OnClick() {
    // Closing is requested before OnClicked runs; a hint with hideOnClick off stays up and only
    // reports the tap.
    if (hideOnClick) Hide();
    if (OnClicked) OnClicked();
}

void PopupTut::PlaceHighlight(const Vector2& canvasPoint) {
    // The frame may still hang from an earlier target with a centre anchor, while the point below
    // is measured from this popup's top left.
    RestoreHighlight();
    childRect->SetAnchoredPosition(ToLocal(canvasPoint));
    childRect->gameObject().SetActive(true);
    highlightPlaced = true;
}

void PopupTut::ActionAfterShow() {
    // The zoom runs on game time, which the hint has just stopped.
    if (Time::timeScale() == 0.0f) animZoom->Play(normalAnim);
}

void PopupTut::AfterHideAction() {
    RestoreHighlight();
    if (currentButton != nullptr) {
        UiButton* pressed = currentButton;
        // Forgotten before the click, so the handler sees no leftover button and whatever it sets
        // is not wiped afterwards.
        currentButton = nullptr;
        pressed->Click();
    }
    // Checked after the click, so if the button has paused the run, time stays stopped.
    if (!RunPaused()) Time::SetTimeScale(1.0f);
}

void PopupTut::RestoreHighlight() {
    if (childRect->transform().parent() != &transform()) childRect->transform().SetParent(&transform(), false);
    childRect->SetAnchor(TOP_LEFT);
    childRect->SetAnchoredPosition({});
    childRect->gameObject().SetActive(false);
}

// The box is placed by its top centre; it is kept whole on the canvas.
Vector2 PopupTut::OnCanvas(const Vector2& topCentre) const {
    const float half = BOX_SIZE.x / 2.0f;
    // The box is 600 wide and 190 high, so its top centre stays at least 300 from either side and
    // 190 above the bottom edge.
    return {std::clamp(topCentre.x, half, CanvasFit::CANVAS_WIDTH - half),
            std::clamp(topCentre.y, 0.0f, CanvasFit::CANVAS_HEIGHT - BOX_SIZE.y)};
}

// The popup may be mid-way through its opening zoom: its scale is undone as well as its offset.
Vector2 PopupTut::ToLocal(const Vector2& canvasPoint) const {
    const auto* root = gameObject().GetComponent<RectTransform>();
    const Rect area = root->rect();
    const Vector2 scale = root->Resolve().scale;
    // Takes off the popup's offset, then its scale: with the area at x 36 and a scale of 0.9,
    // canvas x 396 becomes 400. A scale of zero gives 0 instead of a division by zero.
    return {scale.x != 0.0f ? (canvasPoint.x - area.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (canvasPoint.y - area.y) / scale.y : 0.0f};
}

bool PopupTut::RunPaused() {
    const RunControl* run = RunControl::Instance();
    // With no run in progress there is no pause to respect, so the hint controls the time scale.
    return run != nullptr && run->State == GameState::Pause;
}
