#pragma once

#include <functional>
#include <memory>

#include "platform/Image.h"
#include "platform/RenderBackend.h"

// Pixels that can be drawn. The image may be produced lazily, the first time a backend that draws asks
// for it, so the headless game never rasterises; the backend copy is made per backend and released when
// the texture dies or a different backend asks.
class Texture {
public:
    using Producer = std::function<void(Image& out)>;

    // `produce` must fill an image of exactly width x height.
    Texture(int width, int height, Producer produce);
    explicit Texture(Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    bool produced() const { return produce_ == nullptr; }
    // Produces the pixels on first use.
    const Image& image();
    // The backend's handle for this texture, uploading it on first use; NO_TEXTURE for a backend that
    // draws nothing.
    RenderBackend::TextureId Resolve(const std::shared_ptr<RenderBackend>& backend);

private:
    void ReleaseBackendCopy();

    int width_;
    int height_;
    Producer produce_;
    Image image_;
    std::weak_ptr<RenderBackend> backend_;
    RenderBackend::TextureId id_ = RenderBackend::NO_TEXTURE;
};
