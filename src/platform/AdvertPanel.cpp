/*
 * Builds the advert overlay's widgets once and from then on copies the network's state onto them.
 * Create puts the canvas on the object before the panel, because Awake looks it up there, builds
 * the tree beneath it and switches the root off. After that, Refresh shows or hides the root and
 * sets the texts, fade, close button and bar. Taps go the other way: the button handlers call the
 * network, and a later Refresh shows the outcome. Refresh uses the widget pointers unchecked, so
 * Awake must have run before it.
 */
#include "platform/AdvertPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AdNetwork.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace {

// A panel fading in is never quite clear, so it keeps pointers from the canvas below from its first frame.
constexpr float MIN_FADE_ALPHA = 0.05f;
constexpr Color BACKDROP{0.02f, 0.02f, 0.04f, 0.97f};
constexpr Color CREATIVE{0.16f, 0.34f, 0.52f, 1.0f};
constexpr Color CREATIVE_BAND{0.95f, 0.62f, 0.18f, 1.0f};
constexpr Color TAG{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color CLOSE_ON{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color CLOSE_OFF{0.35f, 0.36f, 0.40f, 1.0f};
constexpr Color BAR_BACK{0.22f, 0.23f, 0.28f, 1.0f};
constexpr Color BAR_FILL{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color TEXT_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color TEXT_DIM{0.75f, 0.78f, 0.85f, 1.0f};
constexpr Color TEXT_DARK{0.08f, 0.08f, 0.10f, 1.0f};
constexpr float CLOSE_SIZE = 96.0f;
constexpr float MARGIN = 24.0f;

// Placement of one widget relative to its parent. Callers fill it by position in braces, so the
// field order matters; leaving out the last pair keeps the pivot at the centre.
struct Spot {
    Vector2 anchor;
    Vector2 position;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
};

GameObject* Child(UiCanvas& canvas, GameObject& parent, std::string name, const Spot& spot) {
    GameObject* object = canvas.CreateChild(std::move(name), &parent);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchor(spot.anchor);
    rect->SetPivot(spot.pivot);
    rect->SetAnchoredPosition(spot.position);
    rect->SetSize(spot.size);
    return object;
}

UiText* Text(UiCanvas& canvas, GameObject& parent, std::string name, std::string_view text, const Spot& spot,
             float size, const Color& color, bool bold) {
    TextStyle style;
    style.size = size;
    style.align = TextAlign::Center;
    style.font = bold ? FontStyle::Bold : FontStyle::Regular;
    auto* label =
        Child(canvas, parent, std::move(name), spot)->AddComponent<UiText>(std::string(text), style);
    label->SetColor(color);
    return label;
}

}  // namespace

AdvertPanel* AdvertPanel::Create(Scene& scene, AdNetwork& network) {
    GameObject* object = scene.CreateGameObject(std::string(CANVAS_NAME));
    object->AddComponent<UiCanvas>(OVERLAY_ORDER, INPUT_PRIORITY);
    return object->AddComponent<AdvertPanel>(network);
}

void AdvertPanel::Awake() {
    canvas_ = gameObject().GetComponent<UiCanvas>();
    Build();
    // Hidden only after Build, which creates root_; the first Refresh that finds an advert showing
    // switches it on.
    root_->SetActive(false);
}

void AdvertPanel::Build() {
    root_ = canvas_->CreateChild("AdvertPanel");
    root_->GetComponent<RectTransform>()->SetStretch();
    fade_ = root_->AddComponent<CanvasGroup>();
    // The backdrop takes pointers too, so a tap beside the advert stops at the panel.
    root_->AddComponent<UiImage>(BACKDROP)->SetRaycastTarget(true);
    BuildBody(*root_);
    BuildHeader(*root_);
}

void AdvertPanel::BuildHeader(GameObject& panel) {
    UiCanvas& ui = *canvas_;
    GameObject* tag =
        Child(ui, panel, "tag", {{0.0f, 0.0f}, {MARGIN, MARGIN + 18.0f}, {76.0f, 44.0f}, {0.0f, 0.0f}});
    tag->AddComponent<UiImage>(TAG);
    Text(ui, *tag, "txtTag", "AD", {{0.5f, 0.5f}, {}, {70.0f, 40.0f}}, 26.0f, TEXT_DARK, true);
    // Pivoted on its right edge, 24 + 96 + 16 = 136 units in from the panel's right edge, which
    // leaves a 16-unit gap beside the close button.
    GameObject* counter =
        Child(ui, panel, "seconds",
              {{1.0f, 0.0f}, {-MARGIN - CLOSE_SIZE - 16.0f, MARGIN}, {120.0f, CLOSE_SIZE}, {1.0f, 0.0f}});
    counter->AddComponent<UiImage>(BAR_BACK);
    seconds_ =
        Text(ui, *counter, "txtSeconds", "", {{0.5f, 0.5f}, {}, {110.0f, 80.0f}}, 44.0f, TEXT_LIGHT, true);
    GameObject* close = Child(ui, panel, "btnClose",
                              {{1.0f, 0.0f}, {-MARGIN, MARGIN}, {CLOSE_SIZE, CLOSE_SIZE}, {1.0f, 0.0f}});
    closeImage_ = close->AddComponent<UiImage>(CLOSE_OFF);
    close_ = close->AddComponent<UiButton>();
    close_->onClick().Connect([this] { OnClose(); });
    Text(ui, *close, "label", TXT_CLOSE, {{0.5f, 0.5f}, {}, {80.0f, 80.0f}}, 52.0f, TEXT_DARK, true);
}

void AdvertPanel::BuildBody(GameObject& panel) {
    UiCanvas& ui = *canvas_;
    GameObject* creative = Child(ui, panel, "btnAdvert", {{0.5f, 0.5f}, {0.0f, -20.0f}, {620.0f, 760.0f}});
    creative->AddComponent<UiImage>(CREATIVE);
    creative->AddComponent<UiButton>()->onClick().Connect([this] { OnAdvertTapped(); });
    Child(ui, *creative, "band", {{0.5f, 0.0f}, {0.0f, 250.0f}, {620.0f, 16.0f}})
        ->AddComponent<UiImage>(CREATIVE_BAND);
    Text(ui, *creative, "txtTitle", TXT_TITLE, {{0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 120.0f}}, 96.0f,
         TEXT_LIGHT, true);
    format_ = Text(ui, *creative, "txtFormat", "", {{0.5f, 0.0f}, {0.0f, 340.0f}, {560.0f, 60.0f}}, 40.0f,
                   TEXT_LIGHT, true);
    status_ = Text(ui, *creative, "txtStatus", "", {{0.5f, 0.0f}, {0.0f, 420.0f}, {560.0f, 50.0f}}, 28.0f,
                   TEXT_DIM, false);
    GameObject* bar =
        Child(ui, panel, "progress", {{0.5f, 1.0f}, {0.0f, -MARGIN - 40.0f}, {620.0f, 18.0f}, {0.5f, 1.0f}});
    bar->AddComponent<UiImage>(BAR_BACK);
    // The pivot sits on the left edge, so scaling x in Refresh shrinks the fill towards the left:
    // at progress 0.25 it covers 155 of the 620 units.
    GameObject* fill = Child(ui, *bar, "fill", {{0.0f, 0.5f}, {}, {620.0f, 18.0f}, {0.0f, 0.5f}});
    progressFill_ = fill->AddComponent<UiImage>(BAR_FILL);
}

void AdvertPanel::Detach() {
    // Cleared before Refresh, which then takes its nothing-showing path and hides the root; later
    // updates do the same without touching the network.
    network_ = nullptr;
    Refresh();
}

bool AdvertPanel::IsOpen() const {
    // Answers false before Awake has built the root, unlike fadeAlpha, which needs the built
    // panel.
    return root_ != nullptr && root_->activeSelf();
}

float AdvertPanel::fadeAlpha() const {
    return fade_->alpha();
}

void AdvertPanel::Refresh() {
    const bool showing = network_ != nullptr && network_->IsShowing();
    if (root_->activeSelf() != showing) root_->SetActive(showing);
    if (!showing) {
        // No real countdown value is -1, so the next advert writes its first number even if it
        // equals the last one shown.
        shownSeconds_ = -1;
        return;
    }
    const bool rewarded = network_->showingFormat() == AdFormat::Rewarded;
    format_->SetText(rewarded ? TXT_REWARDED : TXT_INTERSTITIAL);
    // The ended text wins for both kinds; while playing, only a rewarded video has a status line.
    status_->SetText(network_->playedToEnd() ? TXT_ENDED : rewarded ? TXT_PLAYING : "");
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once no time remains.
    const int seconds = static_cast<int>(std::ceil(network_->secondsLeft()));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        seconds_->SetText(std::to_string(seconds));
    }
    const float fade = network_->settings().panelFadeSeconds;
    const float shown = network_->showLength() - network_->secondsLeft();
    // With a 2 second fade, 0.5 seconds shown gives alpha 0.25, and the first frame gets the 0.05
    // minimum instead of 0. A fade of 0 skips the division and covers at once.
    fade_->SetAlpha(fade > 0.0f ? std::clamp(shown / fade, MIN_FADE_ALPHA, 1.0f) : 1.0f);
    const bool closable = network_->CanClose();
    close_->SetInteractable(closable);
    closeImage_->SetColor(closable ? CLOSE_ON : CLOSE_OFF);
    const float length = network_->showLength();
    // A 15 second advert with 12 seconds left gives 1 - 12/15 = 0.2. A zero length counts as fully
    // played, which also avoids dividing by it.
    progress_ = length > 0.0f ? std::clamp(1.0f - network_->secondsLeft() / length, 0.0f, 1.0f) : 1.0f;
    progressFill_->transform().SetLocalScale({progress_, 1.0f, 1.0f});
}

void AdvertPanel::OnClose() {
    // Asks the network again because the button's state dates from the last Refresh, and the
    // settings may have changed since.
    if (network_ != nullptr && network_->CanClose()) network_->Close();
}

void AdvertPanel::OnAdvertTapped() {
    if (network_ != nullptr) network_->Click();
}
