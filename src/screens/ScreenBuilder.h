#pragma once

class DataGift;
class GdprPopup;
class LoadingScreen;
class PopupTut;
class Scene;
class UIManager;
class UiHome;
class UiCanvas;

// Puts the screen canvas into the game scene: the screen framework and every screen and popup, each
// built once, hidden, and registered with the framework.
class ScreenBuilder {
public:
    struct Screens {
        UiCanvas* canvas = nullptr;
        UIManager* manager = nullptr;
        PopupTut* popupTut = nullptr;
        // The launch overlays, which the clock drives through the first opening.
        LoadingScreen* loading = nullptr;
        GdprPopup* consent = nullptr;
    };

    static Screens Build(Scene& scene, const DataGift& gifts);

private:
    static void BuildRunScreens(UiCanvas& canvas, UIManager& manager);
    static void BuildPopups(UiCanvas& canvas, UIManager& manager, const DataGift& gifts);
    static void BuildOptions(UiCanvas& canvas, UIManager& manager);
    static void BuildLaunchOverlays(UiCanvas& canvas, UiHome& home, Screens& screens);
};
