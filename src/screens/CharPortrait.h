#pragma once

#include <array>
#include <string>

#include "data/CharacterRigConfig.h"
#include "data/EIdChar.h"
#include "platform/Component.h"

class UiCanvas;
class UiImage;

// A character drawn on the canvas from its rig sprites ("<visual>_arm", "_body", "_head", "_hat"),
// each part where the rig puts it and scaled up by `scale` canvas units per sprite pixel. The
// character's feet stand on the middle of the object's bottom edge.
class CharPortrait : public Component {
public:
    // Creates the part images under this object; runs once.
    void Build(UiCanvas& canvas);
    void Show(EIdChar character, float scale);
    // The tint of every part, e.g. to darken a locked character.
    void SetTint(float brightness);

private:
    enum Part { BACK_ARM, BODY, HEAD, HAT, FRONT_ARM, PART_COUNT };

    static std::string VisualName(EIdChar character);
    static const CharacterRigConfig& Rig();
    void Place(Part part, const std::string& sprite, const Vector2& rigPoint, float scale);

    std::array<UiImage*, PART_COUNT> parts_{};
};
