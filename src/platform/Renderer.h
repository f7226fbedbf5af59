#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CanvasFit.h"
#include "platform/Color.h"
#include "platform/FontCache.h"
#include "platform/RenderBackend.h"
#include "platform/SpriteCache.h"

class Camera;
class CanvasPainter;
class WorldRenderer;

// Draws one frame: the canvas area cleared to the ground colour (bars around it in the letterbox
// colour), the enabled world renderers that meet the main camera's view in sorting order, then the
// overlays (UI canvas, debug text) in canvas space. Starts with the headless backend.
class Renderer {
public:
    using Overlay = std::function<void(CanvasPainter& painter)>;
    using OverlayId = uint32_t;

    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Null restores the headless backend. Textures move over to the new backend on their next use.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *backend_; }
    // Kept in step with the backend's output size at every frame.
    const CanvasFit& canvasFit() const { return fit_; }
    SpriteCache& sprites() { return sprites_; }
    FontCache& fonts() { return fonts_; }

    // The first enabled camera, or null.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    const Color& clearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    const Color& letterboxColor() const { return letterboxColor_; }
    void SetLetterboxColor(const Color& color) { letterboxColor_ = color; }

    // Overlays draw in ascending order, equal orders in the order they were added.
    OverlayId AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(OverlayId id);

    void Render();
    // Draws a frame, writes it as a PNG and presents it; false with a message when nothing can be read.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // World renderers drawn by the last frame.
    size_t drawnCount() const { return drawItems_.size(); }

    // Called by the components themselves.
    void Register(WorldRenderer& renderer);
    void Unregister(WorldRenderer& renderer);
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    uint64_t NextSerial() { return ++serial_; }

private:
    struct DrawItem {
        int layer;
        int order;
        uint64_t serial;
        int innerLayer;
        int innerOrder;
        uint64_t innerSerial;
        WorldRenderer* renderer;
    };
    struct OverlayEntry {
        OverlayId id;
        int order;
        Overlay draw;
    };

    void DrawFrame();
    void DrawWorld(CanvasPainter& painter, const Camera& camera);
    void DrawOverlays(CanvasPainter& painter);
    void CollectVisible(const Camera& camera);
    void InsertOverlay(OverlayEntry entry);

    // Declared first so it is destroyed last: cached textures release their copies into it.
    std::shared_ptr<RenderBackend> backend_;
    CanvasFit fit_;
    FontCache fonts_;
    SpriteCache sprites_;
    std::vector<WorldRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> drawItems_;
    std::vector<OverlayEntry> overlays_;
    std::vector<OverlayEntry> pendingOverlays_;
    Color clearColor_{0.18f, 0.2f, 0.22f, 1.0f};
    Color letterboxColor_ = Color::Black();
    uint64_t serial_ = 0;
    int64_t animatedFrame_ = -1;
    OverlayId nextOverlayId_ = 0;
    bool drawingOverlays_ = false;
    bool overlaysRemoved_ = false;
};
