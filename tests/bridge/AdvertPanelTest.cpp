/*
 * Plays adverts on the simulated network and checks the panel that displays them: the remaining
 * seconds, progress, fade, close button and its hold on pointers. The fixture initialises the
 * network and loads an advert of both formats before a test begins. Show then creates the panel on
 * first use, engine frames advance it, and taps or canvas presses act on its buttons. Results come
 * back as network events collected in a list, which the tests search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/AdvertPanel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float VIDEO_SECONDS = 6.0f;
constexpr float INTERSTITIAL_SECONDS = 3.0f;
// Shorter than both adverts, so the close button becomes usable before either has ended.
constexpr float CLOSE_DELAY_SECONDS = 2.0f;

class AdvertPanelTest : public ::testing::Test {
protected:
    AdvertPanelTest() {
        AdNetworkSettings settings;
        settings.initSeconds = 0.1f;
        settings.loadSeconds = 0.1f;
        settings.videoSeconds = VIDEO_SECONDS;
        settings.interstitialSeconds = INTERSTITIAL_SECONDS;
        settings.closeDelaySeconds = CLOSE_DELAY_SECONDS;
        network = std::make_unique<AdNetwork>(settings);
        // The handler is in place before Init, so early events are recorded too. Loading starts
        // after the frames that complete the 0.1 seconds of initialisation.
        network->SetEventHandler([this](AdFormat, AdEvent event) { events.push_back(event); });
        network->Init("tester", true, nullptr);
        Run(0.2f);
        network->Load(AdFormat::Rewarded);
        network->Load(AdFormat::Interstitial);
        Run(0.2f);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / DT));
        for (int i = 0; i < frames; ++i) engine.Frame(DT);
    }
    void Tap(const Vector2& at) {
        // Both halves of the tap are queued and then handled in a single frame, which also moves
        // the advert's clock on.
        engine.input().InjectPointer(PointerPhase::Down, 1, at.x, at.y);
        engine.input().InjectPointer(PointerPhase::Up, 1, at.x, at.y);
        engine.Frame(DT);
    }
    // Usable only after the first Show; until then the network has no panel and the pointer is
    // null.
    AdvertPanel& panel() { return *network->panel(); }
    // Taken from the button's actual rectangle, so a tap goes through real hit testing and follows
    // changes of layout.
    Vector2 CloseSpot() {
        return panel()
            .canvas()
            .FindObject("AdvertPanel/btnClose")
            ->GetComponent<RectTransform>()
            ->rect()
            .center();
    }
    bool Saw(AdEvent event) const {
        for (AdEvent e : events) {
            if (e == event) return true;
        }
        return false;
    }

    Engine engine;
    std::unique_ptr<AdNetwork> network;
    std::vector<AdEvent> events;
};

TEST_F(AdvertPanelTest, ARewardedVideoShowsItsSecondsAndOffersCloseOnlyAfterTheDelay) {
    EXPECT_EQ(network->panel(), nullptr) << "made with the first advert";
    network->Show(AdFormat::Rewarded, "placement");
    ASSERT_NE(network->panel(), nullptr);
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_EQ(panel().formatText().text(), AdvertPanel::TXT_REWARDED);
    EXPECT_EQ(panel().secondsText().text(), "6");
    EXPECT_FALSE(panel().closeButton().interactable());
    EXPECT_FALSE(panel().canvas().Press("AdvertPanel/btnClose"));

    Run(CLOSE_DELAY_SECONDS + 0.1f);
    // After 2.1 of 6 seconds 3.9 remain and are displayed as 4. Progress at that moment is 2.1 / 6
    // = 0.35.
    EXPECT_EQ(panel().secondsText().text(), "4");
    EXPECT_NEAR(panel().progress(), (CLOSE_DELAY_SECONDS + 0.1f) / VIDEO_SECONDS, 0.02f);
    EXPECT_TRUE(panel().closeButton().interactable());
    Tap(CloseSpot());
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_TRUE(Saw(AdEvent::Closed));
    EXPECT_FALSE(Saw(AdEvent::Rewarded)) << "closed before its end";
}

TEST_F(AdvertPanelTest, WithAFadeThePanelComesInGraduallyWithoutOneItCoversAtOnce) {
    network->Show(AdFormat::Interstitial, "placement");
    EXPECT_FLOAT_EQ(panel().fadeAlpha(), 1.0f);
    Run(INTERSTITIAL_SECONDS + 0.1f);
    Tap(CloseSpot());
    // The first show used up the loaded interstitial, so another is needed. The new fade length
    // applies from the next Show: after 0.3 of 0.6 seconds alpha is near 0.5, and after 0.7 it
    // rests at 1.
    network->Load(AdFormat::Interstitial);
    Run(0.2f);
    network->settings().panelFadeSeconds = 0.6f;
    network->Show(AdFormat::Interstitial, "placement");
    EXPECT_LT(panel().fadeAlpha(), 0.1f);
    EXPECT_GT(panel().fadeAlpha(), 0.0f) << "it keeps pointers from the canvas below from the start";
    Run(0.3f);
    EXPECT_NEAR(panel().fadeAlpha(), 0.5f, 0.06f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(panel().fadeAlpha(), 1.0f);
}

TEST_F(AdvertPanelTest, APlayedVideoSaysSoAndClosesWithItsReward) {
    network->Show(AdFormat::Rewarded, "placement");
    Run(VIDEO_SECONDS + 0.1f);
    EXPECT_TRUE(panel().IsOpen()) << "an ended advert waits for its close button";
    EXPECT_EQ(panel().statusText().text(), AdvertPanel::TXT_ENDED);
    EXPECT_EQ(panel().secondsText().text(), "0");
    EXPECT_FLOAT_EQ(panel().progress(), 1.0f);
    // The reward event comes when the video ends, before the close button is pressed; Closed
    // follows as a separate event.
    EXPECT_TRUE(Saw(AdEvent::Rewarded));
    EXPECT_TRUE(panel().canvas().Press("AdvertPanel/btnClose"));
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_TRUE(Saw(AdEvent::Closed));
}

TEST_F(AdvertPanelTest, AnInterstitialNamesItselfAndTappingItCountsAsAClick) {
    network->Show(AdFormat::Interstitial, "placement");
    EXPECT_EQ(panel().formatText().text(), AdvertPanel::TXT_INTERSTITIAL);
    EXPECT_TRUE(panel().canvas().Press("AdvertPanel/btnAdvert"));
    EXPECT_TRUE(Saw(AdEvent::Clicked));
}

TEST_F(AdvertPanelTest, ThePanelKeepsPointersFromTheCanvasBelow) {
    GameObject* root = engine.scene().CreateGameObject("Canvas");
    auto* game = root->AddComponent<UiCanvas>();
    GameObject* buttonObject = game->CreateChild("btnUnder");
    // Stretched over the whole canvas, so a tap that gets past the panel at either spot would be
    // counted.
    buttonObject->GetComponent<RectTransform>()->SetStretch();
    int clicks = 0;
    buttonObject->AddComponent<UiButton>()->onClick().Connect([&clicks] { ++clicks; });

    network->Show(AdFormat::Rewarded, "placement");
    Tap({360.0f, 1100.0f});
    Tap(CloseSpot());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(network->IsShowing()) << "too early to close";

    // The two taps have already run two frames, which puts the clock just past the 2 second delay.
    // The closing tap must not reach the button below either: the final count of 1 comes from the
    // last tap alone.
    Run(CLOSE_DELAY_SECONDS);
    Tap(CloseSpot());
    EXPECT_FALSE(network->IsShowing());
    Tap({360.0f, 1100.0f});
    EXPECT_EQ(clicks, 1) << "with the advert gone the canvas below hears pointers again";
}

TEST_F(AdvertPanelTest, ThePanelOutlivingItsNetworkStaysHidden) {
    network->Show(AdFormat::Rewarded, "placement");
    AdvertPanel* shown = network->panel();
    // The panel outlives the network, so the pointer taken beforehand can still be read. The
    // frames after it check that an orphaned panel keeps updating without calling into the
    // destroyed network.
    network.reset();
    EXPECT_FALSE(shown->IsOpen());
    Run(0.1f);
}

}  // namespace
