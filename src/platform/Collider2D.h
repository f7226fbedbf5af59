#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Shape2D.h"
#include "platform/Vector2.h"

class Physics2D;

// Base of the 2D colliders. A collider takes part in physics while it is active and enabled: it
// registers with the world's Physics2D when it becomes live and leaves it when it stops being live.
// Its layer is its GameObject's; its shape follows its transform.
class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    // Read at each step; queries find triggers and solid colliders alike.
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    const Vector2& offset() const { return offset_; }
    // The centre relative to the transform, in local units: it turns and scales with the object.
    void SetOffset(const Vector2& value);
    int layer() const;

    // Rises with every registration, so a collider enabled later sorts after one enabled earlier; 0
    // before the first registration.
    uint32_t serial() const { return serial_; }
    bool registered() const { return slot_ != NOT_REGISTERED; }

    // The footprint read from the transform now.
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(const Vector2& point) const { return WorldShape().Contains(point); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Shape setters call this so that queries see the change before the next step.
    void ShapeChanged();

private:
    friend class Physics2D;
    static constexpr uint32_t NOT_REGISTERED = UINT32_MAX;

    Vector2 offset_{};
    bool isTrigger_ = false;
    uint32_t serial_ = 0;
    uint32_t slot_ = NOT_REGISTERED;
    // Trigger pairs this collider is part of, so leaving skips the pair search when it has none.
    uint32_t pairCount_ = 0;
};
