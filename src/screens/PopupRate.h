#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screens/UIBase.h"

class UiAnimator;
class UiButton;

// Asks for a star rating. Five stars hand the player to the store's review flow; fewer simply close.
// Merely opening the popup marks the profile as rated, which ends the reminder for good.
class PopupRate : public UIBase {
public:
    static constexpr int32_t STAR_COUNT = 5;
    static constexpr std::string_view IDLE_STAR = "Idle";
    static constexpr std::string_view LIT_STAR = "Slect";
    static constexpr std::string_view UNLIT_STAR = "UnSelect";

    std::vector<UiAnimator*> stars;

    void Hide() override;
    void OnDestroy() override;

    void SelectStars(int32_t id);
    void ShowButtonYes();
    bool IsActiveButtonYes() const;
    void SelectYes();

    int32_t ResultRate() const { return resultRate; }
    bool IsSelectYes() const { return isSelectYes; }
    bool IsReviewing() const { return review_ != nullptr; }

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    // Stands for the store's review service while a flow runs; its callbacks hold it weakly, so
    // dropping it cancels whatever answer is still to come.
    struct ReviewFlow {
        bool hasInfo = false;
    };

    void StartReview();
    void OnReviewRequested(bool success);
    void OnReviewLaunched(bool success);
    void StopReview() { review_.reset(); }

    UiButton* btnYes = nullptr;
    bool isSelectYes = false;
    int32_t resultRate = STAR_COUNT;
    std::shared_ptr<ReviewFlow> review_;
};
