#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderBackend.h"

// SDL2 drawing, either in a resizable window or offscreen. Offscreen uses SDL's software renderer on a
// surface in memory, so it needs no display, no GPU and no video driver.
class SdlBackend : public RenderBackend {
public:
    static constexpr const char* WINDOW_TITLE = "Morvane Survival";

    struct PollResult {
        bool closeRequested = false;
        bool resized = false;
    };
    using EventHandler = std::function<void(const SDL_Event& event)>;

    // A window with a hardware renderer synced to the display, or a software one when that fails.
    static std::unique_ptr<SdlBackend> CreateWindowed(std::string& error);
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height, std::string& error);
    ~SdlBackend() override;

    bool windowed() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    const std::string& rendererName() const { return rendererName_; }
    // Hands every pending event to the handler and reports close requests and size changes. Offscreen
    // there are no events.
    PollResult PollEvents(const EventHandler& onEvent);
    // Mouse positions come in window points, which differ from output pixels on high-density displays.
    Vector2 WindowPointToPixels(const Vector2& point) const;

    bool drawsPixels() const override { return true; }
    Vector2 outputSize() const override;
    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(const Color& clear) override;
    void SetClip(const Rect* area) override;
    void DrawQuad(const Quad& quad) override;
    void FillRect(const Rect& area, const Color& color) override;
    void DrawLine(const Vector2& from, const Vector2& to, float width, const Color& color) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void Present() override;
    bool ReadPixels(Image& out, std::string& error) override;

private:
    SdlBackend(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Texture* Find(TextureId texture) const;
    void SetDrawColor(const Color& color);

    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::string rendererName_;
    // Index + 1 is the handle; freed slots are reused.
    std::vector<SDL_Texture*> textures_;
    std::vector<TextureId> freeTextures_;
    std::vector<SDL_Vertex> vertexScratch_;
    bool clipEmpty_ = false;
};
