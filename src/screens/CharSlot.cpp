/*
 * Builds one character tile and sets its badges from the character controller. Build creates the
 * frame, face, lock and dot and has to run before InitUI, which toggles them and adds the portrait
 * on its first call. A click passes the tile's character to the controller and changes nothing on
 * the tile itself; the frame moves when InitUI next runs.
 */
#include "screens/CharSlot.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "profile/CharacterController.h"
#include "screens/CharPortrait.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr Color LOCK_GLOW{0.05f, 0.06f, 0.12f, 0.55f};
// Negated for Fill, so the frame reaches 5 units past each side. That makes it 110 + 2 * 5 = 120
// wide, one strip step, and keeps it off the neighbouring tiles.
constexpr float SELECT_OUTSET = 5.0f;
constexpr float DOT_SIZE = 26.0f;
constexpr float LOCK_SIZE = 34.0f;
// The picture's feet stand this far above the tile's bottom edge.
constexpr float FEET_INSET = 12.0f;

}  // namespace

// The selection frame lies behind the tile and shows as a border around it.
void CharSlot::Build(UiCanvas& canvas) {
    canvas_ = &canvas;
    GameObject* tile = &gameObject();
    ScreenStyle::Place(*tile, {.position = {}, .size = {SIZE, SIZE}});
    tile->AddComponent<UiButton>()->onClick().Connect([this] { SelectChar(); });
    // Added after the UiButton, because CommonButton looks that up when enabled and hooks nothing
    // if it is absent.
    tile->AddComponent<CommonButton>();
    selectObj =
        &ScreenStyle::Panel(canvas, tile, "selectObj", UiPlace::Fill(-SELECT_OUTSET), ScreenStyle::ACCENT)
             ->gameObject();
    ScreenStyle::Panel(canvas, tile, "face", UiPlace::Fill(), ScreenStyle::PANEL_LIGHT);
    visualParent = ScreenStyle::Child(canvas, tile, "visualParent",
                                      {.anchor = {0.5f, 1.0f},
                                       .position = {0.0f, -FEET_INSET},
                                       .size = {SIZE, SIZE},
                                       .pivot = {0.5f, 1.0f}});
    // Created after the picture's parent so that it lies over the picture; the lock and the dot
    // follow and stay undimmed.
    lockGlow = &ScreenStyle::Panel(canvas, tile, "lockGlow", UiPlace::Fill(), LOCK_GLOW)->gameObject();
    lockObj = &ScreenStyle::Icon(canvas, tile, "lockObj", "icon_lock",
                                 {.anchor = {1.0f, 1.0f},
                                  .position = {-8.0f, -8.0f},
                                  .size = {LOCK_SIZE, LOCK_SIZE},
                                  .pivot = {1.0f, 1.0f}})
                   ->gameObject();
    notiObj = &ScreenStyle::NotificationDot(
                   canvas, tile, "notiObj",
                   {.anchor = {1.0f, 0.0f}, .position = {-10.0f, 10.0f}, .size = {DOT_SIZE, DOT_SIZE}})
                   ->gameObject();
}

void CharSlot::InitUI(EIdChar configID) {
    currentChar = configID;
    const CharacterController* characters = CharacterController::Instance();
    if (characters == nullptr) return;
    // The portrait is made once, with the first call's character. CharScroll gives a slot the same
    // id each time, so later calls only need to update the badges.
    if (currentVisual == nullptr) {
        currentVisual = visualParent->AddComponent<CharPortrait>();
        currentVisual->Build(*canvas_);
        currentVisual->Show(configID, PORTRAIT_SCALE);
    }
    const bool owned = characters->CharacterUnlocked(configID);
    lockObj->SetActive(!owned);
    lockGlow->SetActive(!owned);
    // An owned character shows no dot, whatever CanUnlockChar would answer.
    notiObj->SetActive(!owned && characters->CanUnlockChar(configID));
    selectObj->SetActive(characters->CurrentConfig().charID == configID);
}

RectTransform& CharSlot::rect() const {
    return *gameObject().GetComponent<RectTransform>();
}

void CharSlot::SelectChar() {
    if (CharacterController* characters = CharacterController::Instance())
        characters->SelectCharacter(currentChar);
}
