#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

// What a drawing surface can do. Every coordinate is in output pixels: origin top-left, y down.
// Text is not a primitive: FontCache turns strings into textures, so every backend measures and lays
// out text the same way, and the headless one can measure without drawing.
class RenderBackend {
public:
    using TextureId = uint32_t;
    static constexpr TextureId NO_TEXTURE = 0;

    // A textured quad: `source` (texture pixels) is stretched over `dest`, mirrored inside it by the
    // flips, then turned `angle` degrees clockwise about `origin` (pixels from dest's top-left corner).
    struct Quad {
        TextureId texture = NO_TEXTURE;
        Rect source;
        Rect dest;
        Vector2 origin;
        float angle = 0.0f;
        bool flipX = false;
        bool flipY = false;
        Color tint;
    };

    // A vertex of a triangle list; uv is in 0..1 of the texture (ignored when there is none).
    struct Vertex {
        Vector2 position;
        Color color;
        Vector2 uv;
    };

    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    // False when nothing is ever drawn: callers then skip producing pixels at all.
    virtual bool drawsPixels() const = 0;
    virtual Vector2 outputSize() const = 0;

    // Returns NO_TEXTURE when the image is empty or the backend cannot hold textures.
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    // Later drawing is limited to the area; nullptr lifts the limit.
    virtual void SetClip(const Rect* area) = 0;
    virtual void DrawQuad(const Quad& quad) = 0;
    virtual void FillRect(const Rect& area, const Color& color) = 0;
    virtual void DrawLine(const Vector2& from, const Vector2& to, float width, const Color& color) = 0;
    // Triangles given by index triples into the vertices; indices may be null for consecutive triples.
    virtual void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    virtual void Present() = 0;

    // The frame drawn so far (call before Present).
    virtual bool ReadPixels(Image& out, std::string& error) = 0;
    bool SaveScreenshot(const std::string& path, std::string& error);
};
