/*
 * Keeps pixels as an image and, once drawn, as one handle in one backend. Resolve asks image() for
 * the pixels only when the cached handle does not belong to the asking backend, and gives the old
 * handle back first.
 */
#include "platform/Texture.h"

#include <utility>

#include "platform/DebugCustom.h"

Texture::Texture(int width, int height, Producer produce)
    : width_(width), height_(height), produce_(std::move(produce)) {}

Texture::Texture(Image image) : width_(image.width), height_(image.height), image_(std::move(image)) {}

Texture::~Texture() {
    ReleaseBackendCopy();
}

const Image& Texture::image() {
    if (produce_) {
        Producer produce = std::move(produce_);
        // A moved-from std::function has an unspecified state; the explicit null makes produced()
        // true and keeps the producer from running twice.
        produce_ = nullptr;
        produce(image_);
        if (image_.width != width_ || image_.height != height_) {
            DebugCustom::LogError("Texture: produced image does not have the announced size");
            image_ = Image(width_, height_);
        }
    }
    return image_;
}

RenderBackend::TextureId Texture::Resolve(const std::shared_ptr<RenderBackend>& backend) {
    if (!backend || !backend->drawsPixels()) return RenderBackend::NO_TEXTURE;
    // Comparing ownership blocks tells a new backend from a dead one even at the same address.
    bool sameBackend = !backend_.owner_before(backend) && !backend.owner_before(backend_);
    if (sameBackend && id_ != RenderBackend::NO_TEXTURE) return id_;
    ReleaseBackendCopy();
    id_ = backend->CreateTexture(image());
    backend_ = backend;
    return id_;
}

void Texture::ReleaseBackendCopy() {
    if (id_ == RenderBackend::NO_TEXTURE) return;
    // A backend that has died is not called; its handle is merely forgotten.
    if (std::shared_ptr<RenderBackend> owner = backend_.lock()) owner->DestroyTexture(id_);
    id_ = RenderBackend::NO_TEXTURE;
    backend_.reset();
}
