/*
 * Turns the registered world renderers and the overlays into one frame on the backend. DrawFrame
 * begins the frame, paints the canvas background, draws the visible renderers in sorted order and
 * then runs the overlays; Render and SaveScreenshot wrap it with Present and the end of the font
 * cache's frame. Renderers and cameras are held as raw pointers, so each must be unregistered
 * before it is destroyed. The list of overlays keeps its length while it is being walked, and
 * additions and removals are settled after the pass.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <tuple>

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/NullBackend.h"
#include "platform/SortingGroup.h"
#include "platform/Time.h"
#include "platform/WorldRenderer.h"

Renderer::Renderer() : backend_(std::make_shared<NullBackend>()) {}

Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend) {
        backend_ = std::move(backend);
    } else {
        backend_ = std::make_shared<NullBackend>();
    }
    // Refreshed here as well as in DrawFrame, so that canvasFit() already matches the new backend
    // before the next frame.
    fit_.SetWindowSize(backend_->outputSize());
}

Renderer::OverlayId Renderer::AddOverlay(Overlay overlay, int order) {
    OverlayId id = ++nextOverlayId_;
    if (drawingOverlays_) {
        // Joins from the next frame; inserting now would shift the entries being walked.
        pendingOverlays_.push_back(OverlayEntry{id, order, std::move(overlay)});
    } else {
        InsertOverlay(OverlayEntry{id, order, std::move(overlay)});
    }
    return id;
}

void Renderer::InsertOverlay(OverlayEntry entry) {
    // Finds the first entry with a greater order, which puts a newcomer behind its equals: adding
    // order 0 to a list of 0, 5 inserts it at index 1.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), entry.order,
                               [](int value, const OverlayEntry& e) { return value < e.order; });
    overlays_.insert(at, std::move(entry));
}

void Renderer::RemoveOverlay(OverlayId id) {
    // An overlay added during the current pass exists only in the pending list, so that list is
    // searched first; otherwise its removal would be missed and it would join after the pass.
    if (std::erase_if(pendingOverlays_, [id](const OverlayEntry& e) { return e.id == id; }) > 0) return;
    auto found =
        std::find_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; });
    if (found == overlays_.end()) return;
    if (drawingOverlays_) {
        // The pass is walking the list: forget the callback now, compact afterwards.
        found->draw = nullptr;
        overlaysRemoved_ = true;
        return;
    }
    overlays_.erase(found);
}

void Renderer::Render() {
    DrawFrame();
    backend_->Present();
    fonts_.EndFrame();
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    DrawFrame();
    // The pixels must be read before Present. A failed save still presents and ends the font
    // frame, so the frame is closed in either case.
    bool saved = backend_->SaveScreenshot(path, error);
    backend_->Present();
    fonts_.EndFrame();
    return saved;
}

void Renderer::DrawFrame() {
    fit_.SetWindowSize(backend_->outputSize());
    backend_->BeginFrame(letterboxColor_);
    CanvasPainter painter(backend_, fit_, fonts_);
    painter.FillRect({0.0f, 0.0f, CanvasFit::CANVAS_WIDTH, CanvasFit::CANVAS_HEIGHT}, clearColor_);
    // Cleared even when there is no camera, so that drawnCount() reports 0 and not the previous
    // frame's items.
    drawItems_.clear();
    if (Camera* camera = mainCamera()) DrawWorld(painter, *camera);
    DrawOverlays(painter);
}

void Renderer::CollectVisible(const Camera& camera) {
    Rect view = camera.worldRect();
    // A screenshot right after a rendered frame must not move particles a second time.
    bool animate = Time::frameCount() != animatedFrame_;
    animatedFrame_ = Time::frameCount();
    float deltaTime = Time::deltaTime();
    for (WorldRenderer* renderer : renderers_) {
        // Animation comes before the bounds test, so renderers outside the view keep moving and
        // the test sees their updated bounds.
        if (animate && renderer->animates_) renderer->Animate(deltaTime);
        Rect box;
        if (!renderer->GetBounds(box) || !box.Overlaps(view)) continue;
        if (const SortingGroup* group = renderer->sortingGroup()) {
            // Members of a group share the first three keys, so an outside renderer cannot sort
            // between them. In one layer, a group of order 2 draws wholly before a lone renderer
            // of order 3, even if a member's inner order is 9.
            drawItems_.push_back({group->sortingLayer(), group->sortingOrder(), group->serial(),
                                  renderer->sortingLayer(), renderer->sortingOrder(), renderer->serial(),
                                  renderer});
        } else {
            drawItems_.push_back(
                {renderer->sortingLayer(), renderer->sortingOrder(), renderer->serial(), 0, 0, 0, renderer});
        }
    }
}

void Renderer::DrawWorld(CanvasPainter& painter, const Camera& camera) {
    CollectVisible(camera);
    // Serials are unique, so the order is total and the same every frame.
    std::sort(drawItems_.begin(), drawItems_.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.layer, a.order, a.serial, a.innerLayer, a.innerOrder, a.innerSerial) <
               std::tie(b.layer, b.order, b.serial, b.innerLayer, b.innerOrder, b.innerSerial);
    });
    for (const DrawItem& item : drawItems_) item.renderer->Draw(painter, camera);
}

void Renderer::DrawOverlays(CanvasPainter& painter) {
    drawingOverlays_ = true;
    for (OverlayEntry& entry : overlays_) {
        if (entry.draw) entry.draw(painter);
    }
    drawingOverlays_ = false;
    if (overlaysRemoved_) {
        std::erase_if(overlays_, [](const OverlayEntry& e) { return !e.draw; });
        overlaysRemoved_ = false;
    }
    // Runs after the flag is lowered and the walk is over. Entries go in by the order they were
    // added, which keeps equal orders in that sequence.
    for (OverlayEntry& entry : pendingOverlays_) InsertOverlay(std::move(entry));
    pendingOverlays_.clear();
}

void Renderer::Register(WorldRenderer& renderer) {
    renderer.registryIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void Renderer::Unregister(WorldRenderer& renderer) {
    size_t index = renderer.registryIndex_;
    // A renderer that is not in the list, for example one already removed, fails this test and
    // leaves the list untouched.
    if (index >= renderers_.size() || renderers_[index] != &renderer) return;
    // Draw order comes from the sort, so the list itself may be reordered freely.
    renderers_[index] = renderers_.back();
    // The moved renderer must learn its new index, or its own removal would fail the test above.
    // Removing index 1 of 4 moves the renderer at index 3 into place 1.
    renderers_[index]->registryIndex_ = index;
    renderers_.pop_back();
}

void Renderer::RegisterCamera(Camera& camera) {
    cameras_.push_back(&camera);
}

void Renderer::UnregisterCamera(Camera& camera) {
    // Keeps the remaining cameras in order, unlike the swap used for renderers, because the front
    // one is the main camera.
    std::erase(cameras_, &camera);
}
