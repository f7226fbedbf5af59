#include "player/CharacterVisual.h"

#include "platform/GameObject.h"
#include "platform/SortingGroup.h"
#include "platform/TextRenderer.h"
#include "platform/Transform.h"
#include "player/CharacterRig.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "services/Helper.h"
#include "stats/StatsController.h"

void CharacterVisual::Awake() {
    if (chatBox != nullptr && armRoot != nullptr) {
        // Taken once, as a world-space gap. LateUpdate adds it unmirrored, so the chat box keeps
        // to the same side whichever way the rig faces.
        offset = chatBox->transform().position() - armRoot->position();
    }
    const CharacterController* characters = CharacterController::Instance();
    if (txtWord != nullptr && characters != nullptr)
        txtWord->SetText(Helper::GetTranslation(characters->CurrentConfig().charWord));
    ShowFakeWeapon();
    SetIdle();
}

void CharacterVisual::LateUpdate() {
    if (armRoot == nullptr) return;
    const Vector3 root = armRoot->position();
    if (chatBox != nullptr) chatBox->transform().SetPosition(root + offset);
    Player* player = Player::Instance();
    if (player != nullptr && player->armRoot != nullptr) {
        player->armRoot->SetPosition(root + Vector3{0.0f, ARM_ROOT_LIFT, 0.0f});
    }
}

void CharacterVisual::ShowFakeWeapon() {
    if (fakeWeapon != nullptr) fakeWeapon->SetActive(true);
    if (chatBox != nullptr) chatBox->SetActive(true);
    const CharacterController* characters = CharacterController::Instance();
    // Exactly one of w1 and w2 is chosen; without a controller it is w1.
    const bool second = characters != nullptr && characters->CurrentConfig().charLevel == SECOND_WEAPON_LEVEL;
    if (w1 != nullptr) w1->SetActive(!second);
    if (w2 != nullptr) w2->SetActive(second);
}

void CharacterVisual::HideFakeWeapon() {
    if (fakeWeapon != nullptr) fakeWeapon->SetActive(false);
    if (chatBox != nullptr) chatBox->SetActive(false);
}

void CharacterVisual::SetIdle() {
    if (_skeleton != nullptr) _skeleton->SetMoving(false);
}

void CharacterVisual::SetMove(bool right) {
    if (_skeleton != nullptr) _skeleton->SetMoving(true);
    SetTurn(right);
}

void CharacterVisual::SetTurn(bool right) {
    // Turning right mirrors the rig with x scale -1. The whole scale is replaced, so any other
    // size set on that node is lost.
    if (_skeleton != nullptr) _skeleton->transform().SetLocalScale({right ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void CharacterVisual::SetSorting() {
    const Player* player = Player::Instance();
    if (sortingGroup != nullptr && player != nullptr) {
        // Uses the player's position, not this object's, and holds only until the player moves, so
        // it must be called again.
        sortingGroup->SetSortingOrder(Helper::GetSorting(player->transform().position()));
    }
}

void CharacterVisual::SetAlpha() {
    const StatsController* stats = StatsController::Instance();
    // Evasion is read as a percentage: 30 gives alpha 0.7. The value is not followed afterwards,
    // so a change needs another call.
    if (_skeleton != nullptr && stats != nullptr)
        _skeleton->SetAlpha((100.0f - stats->EvasionValue()) / 100.0f);
}

void CharacterVisual::ResetAlpha() {
    if (_skeleton != nullptr) _skeleton->SetAlpha(1.0f);
}
