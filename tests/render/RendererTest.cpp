/*
 * Checks what the renderer sends to its backend: which sprites, in what order, at which place, and
 * when textures are uploaded or released. The fixture installs a recording backend and a camera,
 * tests add sprites whose texture width doubles as an id, and after Render the recorded quads are
 * turned back into ids. Layer comes first in the sorting, then order, then creation, with a
 * sorting group counting as one entry. The headless test at the end runs without that backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Numbered.h"
#include "RecordingBackend.h"
#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"

namespace {

// Each sprite gets its own texture size (w x 4), so a quad's source width tells which sprite it was.
Sprite MakeSprite(int width, float ppu = 4.0f) {
    auto texture = std::make_shared<Texture>(Image(width, 4));
    // At 4 pixels per unit the sprite is one unit high, and a width of 8 gives 2 units.
    return Sprite(texture, ppu, {0.5f, 0.5f});
}

class RendererTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine's own renderer, so engine must stay declared before it.
    Renderer& renderer = engine.renderer();
    // Not owned: the renderer holds the backend, and this pointer is valid only until the next
    // SetBackend. A test that swaps backends has to repoint it before using DrawnIds.
    RecordingBackend* backend = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        renderer.SetBackend(std::move(owned));
        GameObject* cam = engine.scene().CreateGameObject("camera");
        camera = cam->AddComponent<Camera>();
        // The view is 20 units high and 11.25 wide, which makes 1280 / 20 = 64 canvas units per
        // world unit.
        camera->SetOrthographicSize(10);
    }

    // The id becomes the texture width, so it must be positive and differ between sprites that a
    // test wants to tell apart. The position is local to the parent when one is given.
    SpriteRenderer* AddSprite(int id, int layer, int order, Vector3 at = {}, Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(Numbered("s", id), parent);
        go->transform().SetLocalPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(MakeSprite(id));
        sprite->SetSortingLayer(layer);
        sprite->SetSortingOrder(order);
        return sprite;
    }

    // Sees the last frame only, because the backend empties its quads at the start of each one.
    std::vector<int> DrawnIds() const {
        std::vector<int> ids;
        for (const auto& quad : backend->quads) ids.push_back(static_cast<int>(quad.source.width));
        return ids;
    }
};

TEST_F(RendererTest, SortsByLayerThenOrderThenCreation) {
    AddSprite(1, 1, 0);
    AddSprite(2, 0, 5);
    AddSprite(3, 0, -5);
    AddSprite(4, 1, 0);
    AddSprite(5, 0, 5);
    renderer.Render();
    // Layer 0 holds orders -5, 5 and 5, so 3 leads and 2 precedes 5 by creation. Layer 1 follows
    // with 1 before 4, although 1 was created first of all.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{3, 2, 5, 1, 4}));
}

TEST_F(RendererTest, OrderChangesAndDisablingTakeEffectNextFrame) {
    SpriteRenderer* a = AddSprite(1, 0, 0);
    SpriteRenderer* b = AddSprite(2, 0, 1);
    renderer.Render();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
    // Raising the order to 2 puts this sprite above the other one at 1, so a sorted list kept from
    // the last frame would be out of date.
    a->SetSortingOrder(2);
    renderer.Render();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1}));
    b->gameObject().SetActive(false);
    renderer.Render();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1}));
    // Hides sprites in both possible ways, by an inactive object and by a disabled component, and
    // brings one back to show that it is drawn again.
    b->gameObject().SetActive(true);
    a->SetEnabled(false);
    renderer.Render();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2}));
}

TEST_F(RendererTest, SortingGroupSortsItsMembersAsOneUnit) {
    GameObject* body = engine.scene().CreateGameObject("body");
    auto* group = body->AddComponent<SortingGroup>();
    group->SetSortingOrder(10);
    AddSprite(1, 0, 100, {}, &body->transform());  // high own order, but inside the group
    AddSprite(2, 0, -1, {}, &body->transform());
    AddSprite(3, 0, 11);
    AddSprite(4, 0, 9);
    renderer.Render();
    // The group stands at 10, between 9 and 11, and orders -1 and 100 count only inside it.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{4, 2, 1, 3}));
    group->SetEnabled(false);
    renderer.Render();
    // The plain orders are now -1, 9, 11 and 100.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 4, 3, 1})) << "without the group the own orders count";
}

TEST_F(RendererTest, CullsRenderersOutsideTheView) {
    AddSprite(1, 0, 0, {0, 0, 0});
    AddSprite(2, 0, 0, {0, 12, 0});     // view reaches y 10; half height 0.5
    AddSprite(3, 0, 0, {0, 10.4f, 0});  // its lower edge at 9.9 is inside
    SpriteRenderer* faded = AddSprite(4, 0, 0);
    // Stands in the middle of the view, so only its zero alpha can keep it from being drawn.
    faded->SetColor(Color::White().WithAlpha(0));
    renderer.Render();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(renderer.drawnCount(), 2u);
}

TEST_F(RendererTest, PlacesSpritesThroughCameraAndLetterbox) {
    // Twice as wide as the canvas at the same height: the scale stays 1 and (1440 - 720) / 2 = 360
    // is left on each side.
    auto wide = std::make_unique<RecordingBackend>(Vector2{1440, 1280});
    backend = wide.get();
    renderer.SetBackend(std::move(wide));
    SpriteRenderer* s = AddSprite(8, 0, 0, {1, 2, 0});  // 2 x 1 world units
    s->transform().SetLocalScale({-1, 1, 1});
    s->SetFlipY(true);
    renderer.Render();
    ASSERT_EQ(backend->quads.size(), 1u);
    const auto& quad = backend->quads[0];
    // 64 canvas units per world unit; the canvas starts 360 px in from the left.
    EXPECT_FLOAT_EQ(quad.dest.width, 128.0f);
    EXPECT_FLOAT_EQ(quad.dest.height, 64.0f);
    // Destination plus origin gives the pivot on screen. Across it is the bar, half the canvas and
    // one unit of 64, which makes 784; down it is 640 - 2 * 64 = 512, since world y points up.
    EXPECT_FLOAT_EQ(quad.dest.x + quad.origin.x, 360.0f + 360.0f + 64.0f);
    EXPECT_FLOAT_EQ(quad.dest.y + quad.origin.y, 640.0f - 128.0f);
    // The mirroring travels as a flag while the width above stays positive.
    EXPECT_TRUE(quad.flipX) << "negative scale mirrors";
    EXPECT_TRUE(quad.flipY);
    ASSERT_FALSE(backend->fills.empty());
    EXPECT_EQ(backend->fills[0], (Rect{360, 0, 720, 1280})) << "ground fills the canvas area only";
}

TEST_F(RendererTest, ARenderersOffsetAndScalePlaceItLikeAChildObject) {
    SpriteRenderer* owner = AddSprite(6, 0, 0, {1, 2, 0});
    Transform& parent = owner->transform();
    // Rotation together with an uneven, mirrored scale makes the order of the transform steps
    // matter; with a plain parent a wrong order could pass.
    parent.SetLocalRotation(30.0f);
    parent.SetLocalScale({2, -1, 1});
    SpriteRenderer* child = AddSprite(4, 0, 1, {0.5f, 1, 0}, &parent);
    child->transform().SetLocalScale({0.5f, 1.5f, 1});
    // The owner now draws the child's image with the child's position and scale as its own offset
    // and scale, so both quads must coincide.
    owner->SetSprite(child->sprite());
    owner->SetOffset({0.5f, 1});
    owner->SetScale({0.5f, 1.5f});
    renderer.Render();
    ASSERT_EQ(backend->quads.size(), 2u);
    // The owner has order 0 and the child order 1, which fixes which quad is which.
    const auto& piece = backend->quads[0];
    const auto& separate = backend->quads[1];
    EXPECT_NEAR(piece.dest.x, separate.dest.x, 1e-3f);
    EXPECT_NEAR(piece.dest.y, separate.dest.y, 1e-3f);
    EXPECT_NEAR(piece.dest.width, separate.dest.width, 1e-3f);
    EXPECT_NEAR(piece.dest.height, separate.dest.height, 1e-3f);
    EXPECT_NEAR(piece.origin.x, separate.origin.x, 1e-3f);
    EXPECT_NEAR(piece.origin.y, separate.origin.y, 1e-3f);
    EXPECT_NEAR(piece.angle, separate.angle, 1e-3f);
    EXPECT_EQ(piece.flipY, separate.flipY);
}

TEST_F(RendererTest, OverlaysDrawAfterTheWorldInOrder) {
    std::vector<std::string> log;
    AddSprite(1, 0, 0);
    // Registered as 0, 100 and -5 on purpose, so that the expected log proves sorting by number
    // and not by registration.
    renderer.AddOverlay([&](CanvasPainter&) { log.push_back("ui"); }, 0);
    Renderer::OverlayId debug = renderer.AddOverlay([&](CanvasPainter&) { log.push_back("debug"); }, 100);
    renderer.AddOverlay(
        [&](CanvasPainter& painter) {
            // A count of 1 shows that the world's sprite has already reached the backend when the
            // lowest overlay runs.
            log.push_back("back:" + std::to_string(backend->quads.size()));
            painter.FillRect({0, 0, 10, 10}, Color::Red());
        },
        -5);
    renderer.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"back:1", "ui", "debug"}));
    renderer.RemoveOverlay(debug);
    log.clear();
    renderer.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"back:1", "ui"}));
}

TEST_F(RendererTest, TexturesAreUploadedOncePerBackendAndReleasedIntoTheirOwn) {
    std::vector<RenderBackend::TextureId> destroyedFirst;
    auto first = std::make_unique<RecordingBackend>(Vector2{720, 1280}, &destroyedFirst);
    RecordingBackend* firstRaw = first.get();
    renderer.SetBackend(std::move(first));
    SpriteRenderer* s = AddSprite(3, 0, 0);
    renderer.Render();
    // The second render must find the texture already uploaded.
    renderer.Render();
    EXPECT_EQ(firstRaw->created.size(), 1u);

    std::vector<RenderBackend::TextureId> destroyedSecond;
    auto second = std::make_unique<RecordingBackend>(Vector2{720, 1280}, &destroyedSecond);
    RecordingBackend* secondRaw = second.get();
    // This frees the first backend, so firstRaw must not be read from here on; only its list of
    // destroyed ids remains usable.
    renderer.SetBackend(std::move(second));
    renderer.Render();
    EXPECT_EQ(secondRaw->created.size(), 1u) << "uploaded again to the new backend";
    EXPECT_TRUE(destroyedFirst.empty()) << "a backend that is gone is not called";
    // The sprite holds the last reference to its texture, so letting go of it releases the texture
    // in the current backend, where it was the first one created and has id 1.
    s->SetSprite(nullptr);
    engine.scene().DestroyImmediate(&s->gameObject());
    EXPECT_EQ(destroyedSecond, (std::vector<RenderBackend::TextureId>{1}));
}

TEST(RendererHeadless, NullBackendDrawsNothingAndRasterisesNothing) {
    // No backend is set, so the engine works with the one it starts with.
    Engine engine;
    engine.scene().CreateGameObject("camera")->AddComponent<Camera>();
    SpriteDefinition def;
    def.width = 16;
    def.height = 16;
    def.shapes.resize(1);
    def.shapes[0].radii = {4, 4};
    def.shapes[0].center = {8, 8};
    def.shapes[0].fill = Color::Red();
    // Define only registers the description; as the check on produced() shows, the image is not
    // made before a backend needs it.
    const Sprite& sprite = engine.renderer().sprites().Define("dot", def);
    auto* s = engine.scene().CreateGameObject("dot")->AddComponent<SpriteRenderer>();
    s->SetSprite(sprite);
    engine.renderer().Render();
    EXPECT_EQ(engine.renderer().drawnCount(), 1u) << "sorting and culling still run";
    EXPECT_FALSE(sprite.texture->produced());
    std::string error;
    // With no picture to read, saving must report failure and fill in the error text.
    EXPECT_FALSE(engine.renderer().SaveScreenshot("/tmp/never.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
