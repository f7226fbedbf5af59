/*
 * Creates the offer cards hidden and remembers each one's centre in places_, at the same index as
 * its slot in lstSkillSlot. ResetPlaces uses those pairs to undo any movement.
 */
#include "screens/EndDaySkillCards.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "screens/ScreenStyle.h"

void EndDaySkillCards::Build(UiCanvas& canvas, GameObject* parent) {
    const float step = SkillSlot::SIZE.x + CARD_GAP;
    // Centres the row on WIDTH: with cards 200 wide the step is 224 and the centres are 136, 360
    // and 584.
    const float first = WIDTH * 0.5f - step * static_cast<float>(CARD_COUNT - 1) * 0.5f;
    for (int32_t i = 0; i < CARD_COUNT; ++i) {
        const Vector2 centre{first + step * static_cast<float>(i), CENTRE_Y};
        GameObject* card = ScreenStyle::Child(canvas, parent, "SkillSlot" + std::to_string(i),
                                              UiPlace{{0.0f, 0.0f}, centre, SkillSlot::SIZE});
        auto* slot = card->AddComponent<SkillSlot>();
        slot->Build(canvas);
        card->SetActive(false);
        lstSkillSlot.push_back(slot);
        places_.push_back(centre);
    }
}

void EndDaySkillCards::ResetPlaces() {
    for (size_t i = 0; i < lstSkillSlot.size(); ++i) {
        RectTransform* rect = lstSkillSlot[i]->gameObject().GetComponent<RectTransform>();
        // Stopped before the move, since a tween still running would pull the card away again.
        lstSkillSlot[i]->engine().scheduler().KillTweens(rect);
        rect->SetAnchoredPosition(places_[i]);
    }
}
