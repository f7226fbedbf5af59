#include "arena/ChestInGame.h"

#include "platform/Scene.h"
#include "services/Helper.h"

void ChestInGame::OnTriggerEnter2D(Collider2D& /*other*/) {
    Hit();
}

void ChestInGame::Hit() {
    // A touch and a blast in the same step must not burst it twice.
    if (inPool()) return;
    if (const Template* fx = scene().FindTemplate(fxChestExplose)) {
        Helper::SpawnEffect(*fx, transform().position(), nullptr, 1.0f);
    }
    Despawn();
}
