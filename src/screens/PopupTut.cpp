#include "screens/PopupTut.h"

#include "core/GameManager.h"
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
constexpr Vector2 HAND_SIZE{64.0f, 64.0f};
constexpr Vector2 HAND_OFFSET{46.0f, 46.0f};
constexpr float TEXT_INSET = 24.0f;

}  // namespace

void PopupTut::BuildUI() {
    GameObject* root = &gameObject();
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
    handPoint = &ScreenStyle::Icon(canvas(), highlight, "handPoint", std::string(ScreenStyle::CIRCLE_SPRITE),
                                   {CENTRE, HAND_OFFSET, HAND_SIZE}, ScreenStyle::TEXT)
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
    if (!highlightPlaced) RestoreHighlight();
    highlightPlaced = false;
    textTutorial->SetText(textTut);
    handPoint->SetActive(activeHand);
    Black->SetColor(BLACK_TINT.WithAlpha(_showBlack ? BLACK_ALPHA : 0.0f));
    if (_overrideAnchor) {
        if (_targetAnchor != nullptr) {
            childRect->transform().SetParent(_targetAnchor, false);
            childRect->SetAnchor(CENTRE);
            childRect->SetAnchoredPosition({});
            childRect->gameObject().SetActive(true);
            const Rect spot = childRect->rect();
            rectTut->SetAnchoredPosition(ToLocal({spot.x + spot.width / 2.0f, spot.yMax() + BOX_GAP}));
        } else {
            rectTut->SetAnchoredPosition(anchorPosition);
        }
    }
    currentButton = interActiveButton;
    if (!RunPaused()) Time::SetTimeScale(0.0f);
    hideOnClick = _hideOnClick;
    animZoom->Play(openAnim);
}

void PopupTut::OnClick() {
    if (hideOnClick) Hide();
    if (OnClicked) OnClicked();
}

void PopupTut::PlaceHighlight(const Vector2& canvasPoint) {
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
        currentButton = nullptr;
        pressed->Click();
    }
    if (!RunPaused()) Time::SetTimeScale(1.0f);
}

void PopupTut::RestoreHighlight() {
    if (childRect->transform().parent() != &transform()) childRect->transform().SetParent(&transform(), false);
    childRect->SetAnchor(TOP_LEFT);
    childRect->SetAnchoredPosition({});
    childRect->gameObject().SetActive(false);
}

Vector2 PopupTut::ToLocal(const Vector2& canvasPoint) const {
    const Rect area = gameObject().GetComponent<RectTransform>()->rect();
    return {canvasPoint.x - area.x, canvasPoint.y - area.y};
}

bool PopupTut::RunPaused() {
    const GameManager* run = GameManager::Instance();
    return run != nullptr && run->State == GameState::Pause;
}
