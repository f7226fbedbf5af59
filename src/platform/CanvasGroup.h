#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

// Fades and gates a whole UI subtree. Alphas multiply down the tree; a subtree whose combined alpha is
// zero, or under a group that does not block raycasts, never receives pointers; a non-interactable
// group disables every widget beneath it.
class CanvasGroup : public Component {
public:
    static constexpr uint8_t OBJECT_MARK = GameObject::MARK_CANVAS_GROUP;

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};
