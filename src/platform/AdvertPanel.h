#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Input.h"

class AdNetwork;
class CanvasGroup;
class GameObject;
class Scene;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

// What the simulated advert network puts on screen while an advert plays: a full-screen layer on its
// own canvas, drawn above every other canvas and hearing pointers first, so nothing behind it reacts.
// It names the advert kind, counts the seconds left, fills a progress bar and offers a close button
// once the network allows it; tapping the advert itself counts as a click. It reads the network's
// showing state every frame and hides itself when nothing plays.
class AdvertPanel : public Behaviour {
public:
    static constexpr int OVERLAY_ORDER = 900;
    static constexpr int INPUT_PRIORITY = Input::UI_PRIORITY + 100;
    static constexpr std::string_view CANVAS_NAME = "AdvertCanvas";
    static constexpr std::string_view TXT_TITLE = "Advert";
    static constexpr std::string_view TXT_REWARDED = "Rewarded video";
    static constexpr std::string_view TXT_INTERSTITIAL = "Interstitial";
    static constexpr std::string_view TXT_PLAYING = "Plays to the end for its reward";
    static constexpr std::string_view TXT_ENDED = "Finished: close to go back";
    static constexpr std::string_view TXT_CLOSE = "X";

    // The panel on its own canvas object at the top of the scene, hidden until the network shows.
    static AdvertPanel* Create(Scene& scene, AdNetwork& network);

    explicit AdvertPanel(AdNetwork& network) : network_(&network) {}

    // The network is going away; the panel hides and stays hidden.
    void Detach();
    // Follows the network's showing state now rather than at the next frame.
    void Refresh();

    void Awake() override;
    void Update() override { Refresh(); }

    UiCanvas& canvas() const { return *canvas_; }
    bool IsOpen() const;
    const UiText& secondsText() const { return *seconds_; }
    const UiText& formatText() const { return *format_; }
    const UiText& statusText() const { return *status_; }
    const UiButton& closeButton() const { return *close_; }
    // Fraction of the advert already played, 0 to 1.
    float progress() const { return progress_; }
    // How far the panel has faded in, 0 to 1 (see AdNetworkSettings::panelFadeSeconds).
    float fadeAlpha() const;

private:
    void Build();
    void BuildHeader(GameObject& panel);
    void BuildBody(GameObject& panel);
    void OnClose();
    void OnAdvertTapped();

    AdNetwork* network_;
    UiCanvas* canvas_ = nullptr;
    GameObject* root_ = nullptr;
    CanvasGroup* fade_ = nullptr;
    UiText* format_ = nullptr;
    UiText* seconds_ = nullptr;
    UiText* status_ = nullptr;
    UiButton* close_ = nullptr;
    UiImage* closeImage_ = nullptr;
    UiImage* progressFill_ = nullptr;
    float progress_ = 0.0f;
    int shownSeconds_ = -1;
};
