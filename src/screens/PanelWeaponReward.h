#pragma once

#include <memory>

#include "data/WeaponConfig.h"
#include "platform/Behaviour.h"

class ItemSlot;
class UIEndDay;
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

    void Build(UiCanvas& canvas, UIEndDay& owner);

    void ShowReward(std::shared_ptr<WeaponConfig> bought);
    void TakeReward();
    void NoThanks();
    bool IsPending() const { return pending_ != nullptr; }

private:
    void Grant(std::shared_ptr<WeaponConfig> weapon);

    UIEndDay* owner_ = nullptr;
    std::shared_ptr<WeaponConfig> pending_;
};
