/*
 * Accepts the drawing calls of a frame and discards them, so callers can run the same sequence
 * without a display. The output size is the only state, and ReadPixels the only call that reports
 * an error.
 */
#pragma once

#include "platform/CanvasFit.h"
#include "platform/RenderBackend.h"

// The headless backend: reports an output size so layout and camera maths run, and draws nothing.
class NullBackend : public RenderBackend {
public:
    // Nothing here changes the size after construction.
    explicit NullBackend(Vector2 outputSize = CanvasFit::CanvasSize()) : outputSize_(outputSize) {}

    bool drawsPixels() const override { return false; }
    Vector2 outputSize() const override { return outputSize_; }
    // Every image gets NO_TEXTURE, which leaves DestroyTexture nothing to free.
    TextureId CreateTexture(const Image&) override { return NO_TEXTURE; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame(const Color&) override {}
    void SetClip(const Rect*) override {}
    void DrawQuad(const Quad&) override {}
    void FillRect(const Rect&, const Color&) override {}
    void DrawLine(const Vector2&, const Vector2&, float, const Color&) override {}
    void DrawGeometry(TextureId, const Vertex*, int, const int*, int) override {}
    void Present() override {}
    bool ReadPixels(Image& out, std::string& error) override;

private:
    Vector2 outputSize_;
};
