#include <gtest/gtest.h>

#include "app/DayWorld.h"
#include "app/StickThumb.h"
#include "platform/CircleCollider2D.h"

namespace {

class AutoplayStickThumbTest : public DayWorld {
protected:
    Vector2 Body() {
        return world.player().gameObject().GetComponent<CircleCollider2D>()->WorldShape().center;
    }

    StickThumb thumb{world.engine().input()};
};

// Two seconds of pushing along one axis teach the pace along it: the hero's own speed across, that
// speed stretched by the joystick's vertical drag up and down.
TEST_F(AutoplayStickThumbTest, LearnsThePaceAPushGivesAlongEachAxis) {
    const float speed = world.player().MoveSpeed();
    const float stretch = Shipped().data.dataPlayerUnit.joystick.speedDeltaDrag;
    struct Case {
        Vector2 stick;
        bool vertical;
        float pace;
    };
    for (const Case& c : {Case{{1.0f, 0.0f}, false, speed}, Case{{0.0f, -1.0f}, true, speed * stretch}}) {
        for (int i = 0; i < 120; ++i) {
            thumb.Feel(Body(), false);
            thumb.Push(c.stick);
            world.Step();
        }
        const Vector2 pace = thumb.Pace();
        EXPECT_NEAR(c.vertical ? pace.y : pace.x, c.pace, 0.03f * c.pace) << c.stick.x << "," << c.stick.y;
    }
}

}  // namespace
