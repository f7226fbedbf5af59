/*
 * Offers an advert reward on skill cards: one card's skill added again, or a whole row taken.
 * Build lays out the hidden panel once; an InitUI then opens it and flies the cards to their
 * markers, and a landing card reveals the buttons. Both rewards and the refusal leave through
 * OnNoThank, which closes the panel and raises onFinished. Flights and adverts end later, so each
 * remembers the opening_ number it began with and does nothing if that has changed.
 */
#include "screens/SkillRewardPannel.h"

#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/SkillController.h"
#include "screens/ScreenStyle.h"
#include "screens/SkillSlot.h"
#include "services/Helper.h"

namespace {

constexpr float CARDS_Y = 572.0f;
constexpr float CARD_GAP = 38.0f;
// Makes a marker 20 wider and taller than a card, which leaves a rim of 10 around a card centred
// on it.
constexpr float MARKER_GROW = 20.0f;
constexpr Color MARKER_COLOR = ScreenStyle::COIN.WithAlpha(0.45f);
constexpr const char* TITLE_DOUBLE = "end_day_reward_double_title";
constexpr const char* TITLE_TAKE_ALL = "end_day_reward_take_all_title";

// The default pivot is the centre, so x and CARDS_Y give the marker's middle, measured from the
// parent's top-left corner.
GameObject* Marker(UiCanvas& canvas, GameObject* parent, std::string name, float x) {
    const Vector2 size{SkillSlot::SIZE.x + MARKER_GROW, SkillSlot::SIZE.y + MARKER_GROW};
    return &ScreenStyle::Panel(canvas, parent, std::move(name), UiPlace{{0.0f, 0.0f}, {x, CARDS_Y}, size},
                               MARKER_COLOR)
                ->gameObject();
}

// Both advert buttons are built on this one spot, so only one may show per opening: Open hides
// both and Reveal brings back the one passed to it.
UiButton* AdvertButton(UiCanvas& canvas, GameObject* parent, const char* name, const std::string& label) {
    UiButton* button = ScreenStyle::Button(canvas, parent, name, label,
                                           UiPlace{{0.5f, 0.0f}, {0.0f, 808.0f}, {440.0f, 100.0f}, {0.5f, 0.0f}},
                                           ScreenStyle::ADVERT, ScreenStyle::HEADING_SIZE);
    ScreenStyle::Icon(canvas, &button->gameObject(), "icon", "icon_video",
                      UiPlace{{0.0f, 0.5f}, {28.0f, 0.0f}, {48.0f, 48.0f}, {0.0f, 0.5f}});
    return button;
}

}  // namespace

void SkillRewardPannel::Build(UiCanvas& canvas, float screenWidth, int32_t takeAllCount) {
    GameObject& self = gameObject();
    ScreenStyle::Place(self, UiPlace::Fill());
    ScreenStyle::Backdrop(canvas, &self);
    ScreenStyle::Panel(canvas, &self, "panel", UiPlace{{0.5f, 0.0f}, {0.0f, 180.0f}, {680.0f, 870.0f}, {0.5f, 0.0f}},
                       ScreenStyle::PANEL);
    ScreenStyle::Label(canvas, &self, "txtBonus", Helper::GetTranslation("end_day_reward_bonus"), UiPlace{{0.5f, 0.0f}, {0.0f, 206.0f}, {600.0f, 60.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    txtTitle = ScreenStyle::Label(canvas, &self, "txtTitle", "",
                                  UiPlace{{0.5f, 0.0f}, {0.0f, 270.0f}, {600.0f, 80.0f}, {0.5f, 0.0f}},
                                  ScreenStyle::BODY_SIZE + 4.0f, TextAlign::Center, ScreenStyle::TEXT, false, true);
    const float centre = screenWidth * 0.5f;
    pos1 = Marker(canvas, &self, "pos1", centre);
    const float step = SkillSlot::SIZE.x + CARD_GAP;
    // Centres the row: three markers land at centre - step, centre and centre + step, two at half
    // a step to either side. Their names go on from pos2, as pos1 marks the single card.
    const float first = centre - step * static_cast<float>(takeAllCount - 1) * 0.5f;
    for (int32_t i = 0; i < takeAllCount; ++i) {
        lstPos.push_back(Marker(canvas, &self, "pos" + std::to_string(i + 2), first + step * static_cast<float>(i)));
    }
    btnX2 = AdvertButton(canvas, &self, "btnX2", Helper::GetTranslation("end_day_reward_double"));
    btnTakeAll = AdvertButton(canvas, &self, "btnTakeAll", Helper::GetTranslation("end_day_reward_take_all"));
    btnNoThanks = ScreenStyle::Button(canvas, &self, "btnNoThanks", Helper::GetTranslation("end_day_reward_decline"),
                                      UiPlace{{0.5f, 0.0f}, {0.0f, 932.0f}, {320.0f, 84.0f}, {0.5f, 0.0f}},
                                      ScreenStyle::PANEL_LIGHT);
    // Going on without an advert is the choice that never leaves the game.
    btnNoThanks->SetFocusDefault(true);
    btnX2->onClick().Connect([this] { OnX2(); });
    btnTakeAll->onClick().Connect([this] { OnTakeAll(); });
    btnNoThanks->onClick().Connect([this] { OnNoThank(); });
    self.SetActive(false);
}

// Common start of both InitUI forms. Raising opening_ makes callbacks of an earlier opening stale.
// Markers and buttons stay hidden until a card lands, so no choice can be made in mid-flight.
void SkillRewardPannel::Open(const char* title) {
    ++opening_;
    gameObject().SetActive(true);
    txtTitle->SetText(Helper::GetTranslation(title));
    btnNoThanks->gameObject().SetActive(false);
    pos1->SetActive(false);
    for (GameObject* marker : lstPos) marker->SetActive(false);
    btnX2->gameObject().SetActive(false);
    btnTakeAll->gameObject().SetActive(false);
}

void SkillRewardPannel::InitUI(SkillSlot& card) {
    Open(TITLE_DOUBLE);
    // Borrowed, not owned: the card must outlive the opening, since OnX2 reads its cachedSkill
    // when the reward arrives.
    cardToDouble = &card;
    lstSlot.clear();
    card.btnSelect->gameObject().SetActive(false);
    card.gameObject().SetActive(true);
    Fly(card, *pos1, [this] { Reveal(btnX2, pos1); });
}

void SkillRewardPannel::InitUI(const std::vector<SkillSlot*>& cards) {
    Open(TITLE_TAKE_ALL);
    cardToDouble = nullptr;
    lstSlot = cards;
    // Stops at the shorter list, so no marker index runs past the end. The first card to land
    // shows the buttons, and later ones only add their own marker. At least one card must fly, as
    // nothing else brings the buttons up.
    for (size_t i = 0; i < cards.size() && i < lstPos.size(); ++i) {
        SkillSlot& card = *cards[i];
        card.btnSelect->gameObject().SetActive(false);
        card.gameObject().SetActive(true);
        GameObject* marker = lstPos[i];
        Fly(card, *marker, [this, marker] { Reveal(btnTakeAll, marker); });
    }
}

// Cards and markers share the screen's frame: both are placed from its top-left corner.
void SkillRewardPannel::Fly(SkillSlot& card, const GameObject& marker, std::function<void()> arrived) {
    RectTransform* rect = card.gameObject().GetComponent<RectTransform>();
    const Vector2 from = rect->anchoredPosition();
    const Vector2 to = marker.GetComponent<RectTransform>()->anchoredPosition();
    // Captured by value to recognise this opening later. If it is 5 and the panel closes in
    // mid-flight, opening_ becomes 6 and the landing no longer reveals anything.
    const int32_t opening = opening_;
    engine()
        .scheduler()
        .TweenFloat(0.0f, 1.0f, FLY_SECONDS, [rect, from, to](float t) { rect->SetAnchoredPosition(Vector2::Lerp(from, to, t)); })
        .SetUpdate(true)
        .SetLink(card.gameObject())
        .OnComplete([this, opening, arrived = std::move(arrived)] {
            if (opening == opening_ && IsOpen()) arrived();
        });
}

void SkillRewardPannel::Reveal(UiButton* reward, GameObject* marker) {
    reward->gameObject().SetActive(true);
    marker->SetActive(true);
    btnNoThanks->gameObject().SetActive(true);
}

void SkillRewardPannel::OnX2() {
    RunControl* run = RunControl::Instance();
    if (run == nullptr || cardToDouble == nullptr) return;
    // If the player declines while the advert is pending, Close raises opening_, so a reward that
    // comes afterwards adds nothing.
    const int32_t opening = opening_;
    run->ShowAdsReward(
        [this, opening] {
            if (opening != opening_ || !IsOpen() || cardToDouble == nullptr) return;
            if (SkillController* skills = SkillController::Instance()) skills->AddSkill(cardToDouble->cachedSkill, true);
            OnNoThank();
        },
        Constant::rewarded_video_x2_stats);
}

void SkillRewardPannel::OnTakeAll() {
    RunControl* run = RunControl::Instance();
    if (run == nullptr || lstSlot.empty()) return;
    const int32_t opening = opening_;
    run->ShowAdsReward(
        [this, opening] {
            if (opening != opening_ || !IsOpen()) return;
            if (SkillController* skills = SkillController::Instance()) {
                // The skills are added before OnNoThank, because its Close empties lstSlot.
                for (const SkillSlot* card : lstSlot) skills->AddSkill(card->cachedSkill, true);
            }
            OnNoThank();
        },
        Constant::rewarded_video_take_all_stats);
}

// The way out for a refusal and for both rewards. Close goes first, so a listener of onFinished
// may open the panel again without it being shut straight after.
void SkillRewardPannel::OnNoThank() {
    Close();
    onFinished.Invoke();
}

void SkillRewardPannel::Close() {
    ++opening_;
    cardToDouble = nullptr;
    lstSlot.clear();
    gameObject().SetActive(false);
}

bool SkillRewardPannel::IsOpen() const {
    return gameObject().activeSelf();
}
