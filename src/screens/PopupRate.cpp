/*
 * Shows a row of stars, keeps the chosen rating and, for the top rating, asks the device for a
 * store review. The review takes two asynchronous steps, a request and then a launch, and each
 * answer returns through a callback. Those callbacks act only while the ReviewFlow object held by
 * review_ is alive, so Hide and OnDestroy call off a pending review by dropping it. InitUI resets
 * the choice.
 */
#include "screens/PopupRate.h"

#include <string>

#include "platform/DeviceServices.h"
#include "platform/GameObject.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "player/Player.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"

namespace {

constexpr float STAR_SECONDS = 0.15f;
constexpr float LIT_SCALE = 1.15f;
constexpr float UNLIT_ALPHA = 0.4f;
constexpr Vector2 PANEL_SIZE{620.0f, 560.0f};
constexpr float STAR_SIZE = 88.0f;
constexpr float STAR_STEP = 104.0f;
constexpr float STARS_TOP = 250.0f;

UiPlace At(float x, float top, const Vector2& size) {
    return ScreenStyle::OnPanel(PANEL_SIZE, {x, top}, size);
}

void SaveProfile() {
    if (Player* player = Player::Instance()) player->SaveData();
}

}  // namespace

void PopupRate::BuildUI() {
    IsGameplayUI = true;
    GameObject* root = &gameObject();
    ScreenStyle::PopupPanel(canvas(), root, PANEL_SIZE);
    ScreenStyle::Label(canvas(), root, "title", Helper::GetTranslation("rate_title"), At(0.0f, 44.0f, {520.0f, 70.0f}),
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    ScreenStyle::Label(canvas(), root, "txtMessage", Helper::GetTranslation("rate_message"),
                       At(0.0f, 130.0f, {520.0f, 90.0f}), ScreenStyle::BODY_SIZE, TextAlign::Center,
                       ScreenStyle::TEXT_DIM, false, true);
    AddCloseButton();
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - 20.0f, -PANEL_SIZE.y / 2.0f + 20.0f}, .size = {84.0f, 84.0f}});
    for (int32_t i = 0; i < STAR_COUNT; ++i) {
        // Centres the row on the panel: with five stars and a step of 104 the positions are -208,
        // -104, 0, 104 and 208. Stars 88 wide leave gaps of 16.
        const float x = (static_cast<float>(i) - static_cast<float>(STAR_COUNT - 1) / 2.0f) * STAR_STEP;
        GameObject* star = ScreenStyle::Child(canvas(), root, "star" + std::to_string(i),
                                              At(x, STARS_TOP, {STAR_SIZE, STAR_SIZE}));
        ScreenStyle::SetSprite(*star->AddComponent<UiImage>(ScreenStyle::COIN), "icon_star");
        // The index is captured by value, as the loop variable is gone by the time a star is
        // pressed.
        star->AddComponent<UiButton>()->onClick().Connect([this, i] {
            SelectStars(i);
            ShowButtonYes();
        });
        star->AddComponent<CommonButton>();
        auto* animator = star->AddComponent<UiAnimator>();
        animator->SetState({.name = std::string(LIT_STAR), .toScale = LIT_SCALE, .duration = STAR_SECONDS});
        animator->SetState(
            {.name = std::string(UNLIT_STAR), .toAlpha = UNLIT_ALPHA, .duration = STAR_SECONDS});
        stars.push_back(animator);
    }
    btnYes = ScreenStyle::Button(canvas(), root, "btnYes", Helper::GetTranslation("rate_button"), At(0.0f, 410.0f, {380.0f, 96.0f}),
                                 ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    btnYes->onClick().Connect([this] { SelectYes(); });
}

void PopupRate::InitUI() {
    if (Player* player = Player::Instance()) {
        player->PLayerData().rated = true;
        player->SaveData();
    }
    isSelectYes = false;
    for (UiAnimator* star : stars) star->Play(IDLE_STAR);
    // The rating starts at the maximum, so confirming without touching a star counts as five.
    resultRate = STAR_COUNT;
}

void PopupRate::SelectStars(int32_t id) {
    // Ids count from zero and ratings from one: pressing id 2 stores 3, lights stars 0 to 2 and
    // dims 3 and 4.
    resultRate = id + 1;
    for (int32_t i = 0; i < static_cast<int32_t>(stars.size()); ++i) {
        stars[static_cast<size_t>(i)]->Play(i <= id ? LIT_STAR : UNLIT_STAR);
    }
}

void PopupRate::ShowButtonYes() {
    btnYes->gameObject().SetActive(true);
}

bool PopupRate::IsActiveButtonYes() const {
    return btnYes->gameObject().activeSelf();
}

void PopupRate::SelectYes() {
    isSelectYes = true;
    SaveProfile();
    // Ratings of one to four end here; only five goes on to the review.
    if (resultRate <= STAR_COUNT - 1) {
        Hide();
        return;
    }
    StartReview();
}

void PopupRate::StartReview() {
    DeviceServices* device = DeviceServices::Instance();
    if (device == nullptr) {
        Hide();
        return;
    }
    // A new flow replaces the old one, so answers to an earlier request find their weak pointer
    // expired and are ignored.
    review_ = std::make_shared<ReviewFlow>();
    device->RequestReview([this, flow = std::weak_ptr<ReviewFlow>(review_)](bool success) {
        // The flow is owned by the popup, so this test also keeps the callback from using this
        // after the popup is destroyed.
        if (!flow.expired()) OnReviewRequested(success);
    });
}

void PopupRate::OnReviewRequested(bool success) {
    // Looked up again, because the answer may come later than the request and the service may be
    // gone by then.
    DeviceServices* device = DeviceServices::Instance();
    if (!success || device == nullptr) {
        Hide();
        return;
    }
    review_->hasInfo = true;
    device->LaunchReview([this, flow = std::weak_ptr<ReviewFlow>(review_)](bool launched) {
        if (!flow.expired()) OnReviewLaunched(launched);
    });
}

void PopupRate::OnReviewLaunched(bool success) {
    review_->hasInfo = false;
    // After a flow that ran, the popup stays open: the store never says whether a review was written.
    if (!success) Hide();
}

void PopupRate::Hide() {
    // Dropped before closing, so a late answer cannot act on a popup that is already hidden.
    StopReview();
    if (UIManager* manager = UIManager::Instance()) manager->OnRateUsTimer();
    UIBase::Hide();
}

// Covers a popup destroyed without passing through Hide.
void PopupRate::OnDestroy() {
    StopReview();
}
