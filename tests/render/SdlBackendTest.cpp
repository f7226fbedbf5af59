/*
 * Renders frames through the engine's renderer and reads pixels back, so that scene, sprites,
 * letterbox bars, overlays, text and screenshots are checked together. The fixture owns an Engine,
 * hands a backend to its renderer and keeps a raw pointer for reading pixels. A test calls
 * UseOffscreen first, then fills the scene or adds an overlay, then takes a Frame, which renders
 * before it reads. Two tests outside the fixture cover missing font files and the windowed
 * backend. The stb_image implementation is compiled into this unit as static functions, and the
 * test uses it to decode the saved PNG independently of the renderer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Engine.h"
#include "platform/FontCache.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SdlBackend.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

// Widening the bytes to int makes failure messages show plain numbers, since gtest prints a
// uint8_t as a character.
Rgba At(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The default tolerance absorbs rounding: a channel of 0.5 is 127.5 of 255 and may come back as
// 127 or 128. Alpha is not compared, so a test that cares about it checks it separately.
void ExpectColour(const Rgba& actual, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

// The process id in the name keeps test processes that run side by side from overwriting one
// another's files.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("morvane_render_" + std::to_string(getpid()) + "_" + name);
}

// A frame like the game's: a ground colour, a procedural sprite in the middle of the view.
class OffscreenTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this binds to the
    // engine's own renderer.
    Renderer& renderer = engine.renderer();
    // Not owned; the renderer holds the backend. Null until UseOffscreen has run, and Frame
    // dereferences it.
    SdlBackend* backend = nullptr;

    void UseOffscreen(int width, int height) {
        std::string error;
        auto owned = SdlBackend::CreateOffscreen(width, height, error);
        ASSERT_NE(owned, nullptr) << error;
        EXPECT_FALSE(owned->windowed());
        // The raw pointer has to be taken before the move, which leaves owned empty.
        backend = owned.get();
        renderer.SetBackend(std::move(owned));
    }

    // Camera and dot both keep their default positions, which puts the dot in the middle of the
    // view. Its 64 pixels at 64 pixels per unit make one world unit. The clear colour's green of
    // 0.5 is read back as about 128.
    void AddScene() {
        renderer.SetClearColor(Color{0.0f, 0.5f, 0.0f, 1.0f});
        engine.scene().CreateGameObject("camera")->AddComponent<Camera>()->SetOrthographicSize(5);
        std::string error;
        ASSERT_TRUE(renderer.sprites().LoadJsonText(R"({"dot": {"size": [64, 64], "ppu": 64,
            "shapes": [{"type": "circle", "center": [32, 32], "radius": 30, "fill": "#FF8800"}]}})",
                                                    error))
            << error;
        auto* dot = engine.scene().CreateGameObject("dot")->AddComponent<SpriteRenderer>();
        dot->SetSprite(renderer.sprites().Find("dot"));
    }

    Image Frame() {
        renderer.Render();
        Image frame;
        std::string error;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // do not compile in a function that returns an Image.
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        return frame;
    }
};

TEST_F(OffscreenTest, ScreenshotIsAPngWithTheSpriteInTheMiddle) {
    UseOffscreen(720, 1280);
    AddScene();
    std::filesystem::path path = TempPath("shot.png");
    std::string error;
    ASSERT_TRUE(renderer.SaveScreenshot(path.string(), error)) << error;
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);

    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; channels receives
    // the file's own count. The pixel offsets below rely on this.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
    auto pixel = [&](int x, int y) {
        // Rows are tightly packed from the top: pixel (10, 10) starts at byte (10 * 720 + 10) * 4
        // = 28840.
        const stbi_uc* p =
            pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    ExpectColour(pixel(360, 640), 255, 136, 0);
    EXPECT_EQ(pixel(360, 640).a, 255);
    ExpectColour(pixel(10, 10), 0, 128, 0);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

TEST_F(OffscreenTest, WideOutputGetsBarsAndTheCanvasInTheMiddle) {
    UseOffscreen(400, 200);  // canvas 112.5 x 200 in the middle
    AddScene();
    renderer.SetLetterboxColor(Color{0, 0, 1, 1});
    Image frame = Frame();
    // The canvas covers x from 143.75 to 256.25, with (400 - 112.5) / 2 on each side, so 20 and
    // 380 lie in the blue bars. Pixel (200, 5) is inside the canvas but above the dot and shows
    // the clear colour.
    ExpectColour(At(frame, 20, 100), 0, 0, 255);
    ExpectColour(At(frame, 380, 100), 0, 0, 255);
    ExpectColour(At(frame, 200, 100), 255, 136, 0);
    ExpectColour(At(frame, 200, 5), 0, 128, 0);
}

TEST_F(OffscreenTest, SpritesAreClippedToTheCanvas) {
    UseOffscreen(400, 200);
    AddScene();
    renderer.SetLetterboxColor(Color{0, 0, 1, 1});
    // At 20 times its size the circle is 18.75 units across, 60/64 of the sprite, and would reach
    // x = 20 if the canvas did not cut it off.
    engine.scene().FindByName("dot")->transform().SetLocalScale({20, 20, 1});
    Image frame = Frame();
    ExpectColour(At(frame, 20, 100), 0, 0, 255);
    ExpectColour(At(frame, 200, 100), 255, 136, 0);
}

TEST_F(OffscreenTest, TextAndPrimitivesDrawInTheirColours) {
    UseOffscreen(720, 1280);
    renderer.SetClearColor(Color::Black());
    renderer.AddOverlay([](CanvasPainter& painter) {
        // Half-transparent red over black gives 0.5 * 255, about 128. The line below is 6 thick
        // around y = 300 and covers 297 to 303, so row 305 stays black.
        painter.FillRect({100, 100, 50, 50}, Color{1, 0, 0, 0.5f});
        painter.DrawLine({0, 300}, {720, 300}, 6, Color::Green());
        TextStyle style;
        style.font = FontStyle::Bold;
        style.size = 80;
        painter.DrawText("MMMM", style, {360, 640}, {0.5f, 0.5f}, Color{1, 1, 0, 1});
    });
    Image frame = Frame();
    ExpectColour(At(frame, 125, 125), 128, 0, 0);
    ExpectColour(At(frame, 360, 300), 0, 255, 0);
    ExpectColour(At(frame, 360, 305), 0, 0, 0);
    int yellow = 0;
    int outside = 0;
    // Scans 80 rows above and below the anchor at y = 640. The box reaches 200 pixels to either
    // side of x = 360, so badly centred text would leave lit pixels outside it. The thresholds
    // skip the dim pixels at glyph edges.
    for (int y = 560; y < 720; ++y) {
        for (int x = 0; x < 720; ++x) {
            Rgba p = At(frame, x, y);
            bool lit = p.r > 200 && p.g > 200 && p.b < 50;
            bool inBox = x > 160 && x < 560;
            yellow += lit && inBox;
            outside += lit && !inBox;
        }
    }
    EXPECT_GT(yellow, 2000) << "four bold letters at 80 px";
    EXPECT_EQ(outside, 0) << "centred on the anchor";
}

TEST_F(OffscreenTest, WorldTextUsesTheFontCacheOnce) {
    UseOffscreen(360, 640);
    engine.scene().CreateGameObject("camera")->AddComponent<Camera>();
    auto* label = engine.scene().CreateGameObject("label")->AddComponent<TextRenderer>();
    label->SetText("123");
    label->SetSize(1.0f);
    Frame();
    // Drawing the same string again must reuse its entry, while the changed text below adds a
    // second one and leaves the first in place.
    Frame();
    EXPECT_EQ(renderer.fonts().cachedCount(), 1u);
    label->SetText("124");
    Frame();
    EXPECT_EQ(renderer.fonts().cachedCount(), 2u);
    // Ends frames without drawing, so neither string is requested again and both pass the eviction
    // age.
    for (int i = 0; i < FontCache::EVICT_AFTER_FRAMES + 60; ++i) renderer.fonts().EndFrame();
    EXPECT_EQ(renderer.fonts().cachedCount(), 0u) << "strings nobody draws are dropped";
}

TEST(FontCache, MissingFontIsReportedAndDrawsNothing) {
    FontCache fonts;
    std::string error;
    EXPECT_TRUE(fonts.Verify(error)) << error;
    fonts.SetFontPath(FontStyle::Bold, "/nonexistent/Nothing-Bold.ttf");
    EXPECT_FALSE(fonts.Verify(error));
    EXPECT_NE(error.find("/nonexistent/Nothing-Bold.ttf"), std::string::npos) << error;
    EXPECT_EQ(fonts.Get("hello", FontStyle::Bold, 20, TextAlign::Left, 0), nullptr);
    EXPECT_NE(fonts.lastError().find("/nonexistent/Nothing-Bold.ttf"), std::string::npos);
    const FontCache::Text* regular = fonts.Get("hello", FontStyle::Regular, 20, TextAlign::Left, 0);
    ASSERT_NE(regular, nullptr) << "the other face still works";
    EXPECT_GT(regular->size.x, 20.0f);

    // The same failure through the whole drawing path: the overlay runs inside Render, so its
    // expectation is checked there, and text without a usable font measures as zero.
    Engine engine;
    engine.renderer().fonts().SetFontPath(FontStyle::Regular, "/nonexistent/Nothing.ttf");
    std::string backendError;
    engine.renderer().SetBackend(SdlBackend::CreateOffscreen(72, 128, backendError));
    engine.renderer().AddOverlay([](CanvasPainter& painter) {
        painter.DrawText("no font", TextStyle{}, {10, 10}, {0, 0}, Color::White());
        EXPECT_EQ(painter.MeasureText("no font", TextStyle{}), (Vector2{}));
    });
    engine.renderer().Render();
}

TEST(SdlWindow, OpensWithoutADisplay) {
    // The offscreen driver probes the system's GL stack for windows, which leaks inside it and would
    // trip the leak checker; the dummy driver takes the same path through our code.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    auto window = SdlBackend::CreateWindowed(error);
    // Reset before the assertion, so that a failed creation does not leave the dummy driver forced
    // on later tests.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_TRUE(window->windowed());
    EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Morvane Survival");
    EXPECT_GT(window->outputSize().x, 0.0f);
    window->PollEvents(nullptr);
    window->BeginFrame(Color::Red());
    Image frame;
    // Read before Present, because SDL does not promise the back buffer's contents after
    // presenting.
    ASSERT_TRUE(window->ReadPixels(frame, error)) << error;
    ExpectColour(At(frame, frame.width / 2, frame.height / 2), 255, 0, 0);
    window->Present();
}

}  // namespace
