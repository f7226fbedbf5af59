#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ColorTarget.h"
#include "platform/TextStyle.h"
#include "platform/Vector2.h"
#include "platform/WorldRenderer.h"

// Text placed in the world: its size is the em height in world units (times the object's vertical
// scale), so it zooms with the camera. The pivot is the point of the text box, as fractions of its size
// from the top-left corner, that sits on the object's position. It does not turn with the object.
class TextRenderer : public WorldRenderer, public ColorTarget {
public:
    const std::string& text() const { return text_; }
    // Reuses the string's storage, so updating a counter every frame does not allocate.
    void SetText(std::string_view text) { text_.assign(text); }
    float size() const { return size_; }
    void SetSize(float worldUnits) { size_ = worldUnits > 0.0f ? worldUnits : 0.0f; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const GameObject* ColorOwner() const override { return &gameObject(); }
    FontStyle font() const { return font_; }
    void SetFont(FontStyle font) { font_ = font; }
    TextAlign align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    Color shadow() const { return shadow_; }
    void SetShadow(const Color& shadow) { shadow_ = shadow; }

    // A generous estimate from the character count: measuring needs the font, culling should not.
    bool GetBounds(Rect& worldBox) const override;
    void Draw(CanvasPainter& painter, const Camera& camera) override;

private:
    std::string text_;
    float size_ = 0.5f;
    Color color_ = Color::White();
    FontStyle font_ = FontStyle::Regular;
    TextAlign align_ = TextAlign::Center;
    Vector2 pivot_{0.5f, 0.5f};
    Color shadow_ = Color::Clear();
};
