#include "screens/PopupRate.h"

#include <string>

#include "platform/DeviceServices.h"
#include "platform/GameObject.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "player/Player.h"
#include "screens/UIManager.h"

namespace {

constexpr float STAR_SECONDS = 0.15f;
constexpr float LIT_SCALE = 1.15f;
constexpr float UNLIT_ALPHA = 0.4f;

void SaveProfile() {
    if (Player* player = Player::Instance()) player->SaveData();
}

}  // namespace

void PopupRate::BuildUI() {
    AddCloseButton();
    for (int32_t i = 0; i < STAR_COUNT; ++i) {
        GameObject* star = canvas().CreateChild("star" + std::to_string(i), &gameObject());
        star->AddComponent<UiButton>()->onClick().Connect([this, i] {
            SelectStars(i);
            ShowButtonYes();
        });
        auto* animator = star->AddComponent<UiAnimator>();
        animator->SetState({.name = std::string(LIT_STAR), .toScale = LIT_SCALE, .duration = STAR_SECONDS});
        animator->SetState(
            {.name = std::string(UNLIT_STAR), .toAlpha = UNLIT_ALPHA, .duration = STAR_SECONDS});
        stars.push_back(animator);
    }
    btnYes = canvas().CreateChild("btnYes", &gameObject())->AddComponent<UiButton>();
    btnYes->onClick().Connect([this] { SelectYes(); });
}

void PopupRate::InitUI() {
    if (Player* player = Player::Instance()) {
        player->PLayerData().rated = true;
        player->SaveData();
    }
    isSelectYes = false;
    for (UiAnimator* star : stars) star->Play(IDLE_STAR);
    resultRate = STAR_COUNT;
}

void PopupRate::SelectStars(int32_t id) {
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
    review_ = std::make_shared<ReviewFlow>();
    device->RequestReview([this, flow = std::weak_ptr<ReviewFlow>(review_)](bool success) {
        if (!flow.expired()) OnReviewRequested(success);
    });
}

void PopupRate::OnReviewRequested(bool success) {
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
    StopReview();
    if (UIManager* manager = UIManager::Instance()) manager->OnRateUsTimer();
    UIBase::Hide();
}

void PopupRate::OnDestroy() {
    StopReview();
}
