#pragma once

#include <memory>

#include "data/WeaponConfig.h"
#include "platform/Behaviour.h"
#include "platform/Signal.h"

class ItemSlot;
class UiButton;
class UiCanvas;
class UiText;

// The lucky upgrade: a weapon just paid for is offered one star better for an advert. Whatever the
// player does, the paid weapon is never lost: declining, or the screen going away, hands it over.
class PanelWeaponReward : public Behaviour {
public:
    ItemSlot* slotOld = nullptr;
    ItemSlot* slotNew = nullptr;
    UiButton* btnTakeReward = nullptr;
    UiButton* btnNoThanks = nullptr;
    UiText* txtOld = nullptr;
    UiText* txtNew = nullptr;
    // Raised once the weapon, upgraded or not, has been handed over and the panel has closed.
    Signal<> onGranted;

    void Build(UiCanvas& canvas);

    void ShowReward(std::shared_ptr<WeaponConfig> bought);
    void TakeReward();
    void NoThanks();
    bool IsPending() const { return pending_ != nullptr; }

private:
    void Grant(std::shared_ptr<WeaponConfig> weapon);

    std::shared_ptr<WeaponConfig> pending_;
};
