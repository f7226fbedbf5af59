#pragma once

#include <array>
#include <string>
#include <string_view>

#include "services/ETextDamageType.h"
#include "services/PoolingObject.h"

class TextRenderer;
class Template;
struct DataSprite;

// The number that pops up where damage or healing happens, or "MISS!" on an evasion: it drifts a
// little, grows to its type's size, fades in and half out again, and returns to the pool.
class TextDamage : public PoolingObject {
public:
    static constexpr float FADE_OUT_ALPHA = 0.6f;
    static constexpr std::string_view MISS_TEXT = "MISS!";

    TextRenderer* textDamage = nullptr;

    void OnSpawn() override;
    void Despawn() override;

    void InitText(float value, ETextDamageType type);
    void InitMiss();
    void FadeOut();

    static Template MakeTemplate(const std::string& name);

private:
    // Font sizes of the catalogue are turned into world units by its scale.
    void GrowTo(float fontSize, float duration);
    void FadeIn(float duration);
    void StopTweens();
    static const DataSprite& Settings();

    // Whole numbers are written here, so a text costs no allocation once the renderer's string has grown.
    std::array<char, 16> digits_{};
};
