#pragma once

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "services/Singleton.h"

class BoxCollider2D;
class SpriteRenderer;

// The arena: a rectangle centred on the world origin whose size is the box's, and the ground drawn
// under it. Everything that moves or is placed stays inside it through the two queries.
class MapController : public Singleton<MapController> {
public:
    // Random item positions keep this far from every edge.
    static constexpr float ITEM_MARGIN = 1.0f;
    static constexpr float BG_TWEEN_TIME = 10.0f;

    // Read for its size only: the box takes no part in physics.
    BoxCollider2D* mapBox = nullptr;
    SpriteRenderer* bg = nullptr;

    Vector2 ClampInMap(const Vector2& input) const;
    Vector2 GetRandomItemPos() const;
    void SetBG(const Color& co);
    void ResetBG() { SetBG(Color::White()); }

private:
    Vector2 HalfSize() const;

};
