/*
 * Stands in for a drawing backend and stores the calls it receives in public lists that tests read
 * after a render. Quads, fills and clips describe the latest frame only, while created textures
 * and the frame count build up over the backend's life.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/RenderBackend.h"

// A backend that keeps what it was asked to do, for checking what the renderer sends.
class RecordingBackend : public RenderBackend {
public:
    // The optional list belongs to the caller, so it can still be read after the renderer has
    // dropped this backend. It must outlive the backend's last call.
    explicit RecordingBackend(Vector2 size = {720, 1280}, std::vector<TextureId>* destroyed = nullptr)
        : size_(size), destroyed_(destroyed) {}

    bool drawsPixels() const override { return true; }
    Vector2 outputSize() const override { return size_; }
    TextureId CreateTexture(const Image& image) override {
        // Packs the size into one number, so a 16 x 4 image is stored as 16004. Ids are the count
        // after the insert and therefore start at 1.
        created.push_back(image.width * 1000 + image.height);
        return static_cast<TextureId>(created.size());
    }
    void DestroyTexture(TextureId texture) override {
        if (destroyed_ != nullptr) destroyed_->push_back(texture);
    }
    void BeginFrame(const Color&) override {
        quads.clear();
        fills.clear();
        clips.clear();
        ++frames;
    }
    void SetClip(const Rect* area) override {
        // A null area means no clipping and is kept as a rectangle of -1s, which tells it apart
        // from a real clip.
        clips.push_back(area == nullptr ? Rect{-1, -1, -1, -1} : *area);
    }
    void DrawQuad(const Quad& quad) override { quads.push_back(quad); }
    void FillRect(const Rect& area, const Color&) override { fills.push_back(area); }
    // Lines and geometry are dropped, so what is drawn with them leaves no trace in the lists.
    void DrawLine(const Vector2&, const Vector2&, float, const Color&) override {}
    void DrawGeometry(TextureId, const Vertex*, int, const int*, int) override {}
    void Present() override {}
    bool ReadPixels(Image&, std::string& error) override {
        error = "recording only";
        return false;
    }

    std::vector<int> created;
    std::vector<Quad> quads;
    std::vector<Rect> fills;
    std::vector<Rect> clips;
    int frames = 0;

private:
    Vector2 size_;
    std::vector<TextureId>* destroyed_;
};
