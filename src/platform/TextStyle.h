#pragma once

#include "platform/Color.h"

enum class FontStyle { Regular, Bold };

// How the lines of a multi-line text line up with each other.
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    // Em size in canvas units.
    float size = 24.0f;
    TextAlign align = TextAlign::Left;
    // Lines break at spaces to fit this width (canvas units); 0 breaks only at '\n'.
    float wrapWidth = 0.0f;
    // Drawn under the text, offset down and right; a transparent colour draws none.
    Color shadow = Color::Clear();
};
