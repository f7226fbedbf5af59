/*
 * Assembles a character picture from five canvas images, one per body part, and poses them with
 * the player's rig. Build has to run first, because it creates the images that Show and SetTint
 * dereference. Show turns a character into a sprite name prefix, adds a suffix for each part and
 * hands the name and rig point to Place, which looks the sprite up and either lays the image out
 * or hides it.
 */
#include "screens/CharPortrait.h"

#include "data/DataCharacter.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SpriteCache.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisual.h"
#include "player/CharacterVisualFactory.h"
#include "player/Player.h"
#include "profile/CharacterController.h"

namespace {

// Indexed by Part in Build, so the order must match that enum; both arms have their own image but
// share one sprite suffix.
constexpr std::array<const char*, 5> PART_NAMES = {"backArm", "body", "head", "hat", "frontArm"};

}  // namespace

void CharPortrait::Build(UiCanvas& canvas) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        parts_[i] = canvas.CreateChild(PART_NAMES[i], &gameObject())->AddComponent<UiImage>(Color::White());
    }
}

std::string CharPortrait::VisualName(EIdChar character) {
    const CharacterController* characters = CharacterController::Instance();
    if (characters == nullptr || characters->dataCharacter == nullptr) return {};
    return characters->dataCharacter->GetCharVisual(character);
}

// Every character shares the player's rig; before the player wears one, the rig's own defaults serve.
const CharacterRigConfig& CharPortrait::Rig() {
    // Static because the function returns a reference, which has to outlive the call.
    static const CharacterRigConfig fallback;
    const Player* player = Player::Instance();
    if (player == nullptr || player->currentVisual == nullptr ||
        player->currentVisual->_skeleton == nullptr) {
        return fallback;
    }
    return player->currentVisual->_skeleton->config();
}

void CharPortrait::Show(EIdChar character, float scale) {
    const std::string visual = VisualName(character);
    const CharacterRigConfig& rig = Rig();
    Place(BACK_ARM, std::string(visual).append(CharacterVisualFactory::ARM_SUFFIX), rig.backArm, scale);
    Place(BODY, std::string(visual).append(CharacterVisualFactory::BODY_SUFFIX), rig.body, scale);
    Place(HEAD, std::string(visual).append(CharacterVisualFactory::HEAD_SUFFIX), rig.head, scale);
    Place(HAT, std::string(visual).append(CharacterVisualFactory::HAT_SUFFIX), rig.hat, scale);
    Place(FRONT_ARM, std::string(visual).append(CharacterVisualFactory::ARM_SUFFIX), rig.frontArm, scale);
}

void CharPortrait::Place(Part part, const std::string& sprite, const Vector2& rigPoint, float scale) {
    UiImage& image = *parts_[part];
    const Sprite* found = engine().renderer().sprites().Find(sprite);
    // A part whose sprite is not found is hidden, and a later Show that finds one turns it back
    // on.
    image.gameObject().SetActive(found != nullptr);
    if (found == nullptr) return;
    image.SetSprite(*found);
    RectTransform& rect = image.rectTransform();
    rect.SetAnchor({0.5f, 1.0f});
    // Sprite pivots count from the bottom; the canvas counts from the top.
    rect.SetPivot({found->pivot.x, 1.0f - found->pivot.y});
    rect.SetSize({found->rect.width * scale, found->rect.height * scale});
    // Rig points are in sprite units. With 100 pixels per unit and a scale of 0.72, a rig point at
    // y 0.5 lands 0.5 * 72 = 36 units above the bottom edge; y is negated because the canvas
    // counts downwards.
    const float pixels = found->pixelsPerUnit * scale;
    rect.SetAnchoredPosition({rigPoint.x * pixels, -rigPoint.y * pixels});
}

// Alpha stays at 1, so a low brightness darkens the parts without making them see-through.
void CharPortrait::SetTint(float brightness) {
    for (UiImage* image : parts_) image->SetColor(Color{brightness, brightness, brightness, 1.0f});
}
