/*
 * Offers a choice between a bought weapon and a copy with one more star. ShowReward stores the
 * bought weapon in pending_ and fills both previews; TakeReward goes through an advert and
 * NoThanks goes directly, and both end in Grant. Grant clears pending_, adds the chosen weapon,
 * closes the panel and raises onGranted. A non-null pending_ marks an open offer, and the two
 * button handlers do nothing without one.
 */
#include "screens/PanelWeaponReward.h"

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr float SLOT_SIDE = 150.0f;
// Distance of each slot's centre from the panel's middle. With a side of 150 the slots cover -225
// to -75 and 75 to 225, which leaves 150 units between them for the 64-unit arrow.
constexpr float SLOT_OFFSET = 150.0f;

ItemSlot* PreviewSlot(UiCanvas& canvas, GameObject* parent, const char* name, float x) {
    GameObject* object =
        ScreenStyle::Child(canvas, parent, name, UiPlace{{0.5f, 0.0f}, {x, 140.0f}, {SLOT_SIDE, SLOT_SIDE}, {0.5f, 0.0f}});
    auto* slot = object->AddComponent<ItemSlot>();
    slot->Build(canvas, SLOT_SIDE);
    slot->opensInfo = false;
    return slot;
}

UiText* NameLabel(UiCanvas& canvas, GameObject* parent, const char* name, float x) {
    return ScreenStyle::Label(canvas, parent, name, "", UiPlace{{0.5f, 0.0f}, {x, 300.0f}, {240.0f, 36.0f}, {0.5f, 0.0f}},
                              ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
}

}  // namespace

void PanelWeaponReward::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    ScreenStyle::Place(self, UiPlace::Fill());
    ScreenStyle::Backdrop(canvas, &self);
    GameObject* panel =
        &ScreenStyle::Panel(canvas, &self, "panel", UiPlace{{0.5f, 0.5f}, {}, {620.0f, 640.0f}}, ScreenStyle::PANEL)->gameObject();
    ScreenStyle::Label(canvas, panel, "txtTitle", Helper::GetTranslation("shop_lucky_title"), UiPlace{{0.5f, 0.0f}, {0.0f, 40.0f}, {560.0f, 64.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    slotOld = PreviewSlot(canvas, panel, "slotOld", -SLOT_OFFSET);
    slotNew = PreviewSlot(canvas, panel, "slotNew", SLOT_OFFSET);
    txtOld = NameLabel(canvas, panel, "txtOld", -SLOT_OFFSET);
    txtNew = NameLabel(canvas, panel, "txtNew", SLOT_OFFSET);
    ScreenStyle::Icon(canvas, panel, "arrow", "icon_arrow_right", UiPlace{{0.5f, 0.0f}, {0.0f, 185.0f}, {64.0f, 64.0f}, {0.5f, 0.0f}},
                      ScreenStyle::ACCENT);
    ScreenStyle::Label(canvas, panel, "txtInfo", Helper::GetTranslation("shop_lucky_info"),
                       UiPlace{{0.5f, 0.0f}, {0.0f, 345.0f}, {540.0f, 70.0f}, {0.5f, 0.0f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT, false, true);
    btnTakeReward = ScreenStyle::Button(canvas, panel, "btnTakeReward", Helper::GetTranslation("shop_lucky_take"),
                                        UiPlace{{0.5f, 0.0f}, {0.0f, 428.0f}, {420.0f, 96.0f}, {0.5f, 0.0f}},
                                        ScreenStyle::ADVERT, ScreenStyle::HEADING_SIZE);
    ScreenStyle::Icon(canvas, &btnTakeReward->gameObject(), "icon", "icon_video",
                      UiPlace{{0.0f, 0.5f}, {26.0f, 0.0f}, {46.0f, 46.0f}, {0.0f, 0.5f}});
    btnNoThanks = ScreenStyle::Button(canvas, panel, "btnNoThanks", Helper::GetTranslation("shop_lucky_decline"),
                                      UiPlace{{0.5f, 0.0f}, {0.0f, 538.0f}, {300.0f, 80.0f}, {0.5f, 0.0f}},
                                      ScreenStyle::PANEL_LIGHT);
    // Default focus goes to the choice that hands over the weapon without an advert.
    btnNoThanks->SetFocusDefault(true);
    btnTakeReward->onClick().Connect([this] { TakeReward(); });
    btnNoThanks->onClick().Connect([this] { NoThanks(); });
    self.SetActive(false);
}

void PanelWeaponReward::ShowReward(std::shared_ptr<WeaponConfig> bought) {
    const ItemController* items = ItemController::Instance();
    // Checked before anything is stored, so a failed call leaves pending_ and the panel as they
    // were.
    if (bought == nullptr || items == nullptr) return;
    pending_ = std::move(bought);
    slotOld->InitWeapon(pending_, false);
    // A weapon with 2 stars is previewed with 3. This slot is also where the upgraded weapon is
    // kept: TakeReward's callback reads it back from slotNew, so the slot must not be refilled
    // while the offer is open.
    slotNew->InitWeapon(items->CreateWeapon(pending_->ID, pending_->stars + 1), false);
    txtOld->SetText(Helper::GetTranslation(pending_->WeaponName));
    txtNew->SetText(txtOld->text());
    gameObject().SetActive(true);
}

void PanelWeaponReward::TakeReward() {
    RunControl* run = RunControl::Instance();
    if (run == nullptr || pending_ == nullptr) return;
    // The callback may run after the offer has been settled or replaced, so it carries its own
    // copy and compares. If the player declines first, pending_ is null and the late reward grants
    // nothing. Holding the pointer also keeps the old weapon alive, so a new one can't reuse its
    // address and pass as the same.
    const std::shared_ptr<WeaponConfig> offeredFor = pending_;
    run->ShowAdsReward(
        [this, offeredFor] {
            if (pending_ == offeredFor) Grant(slotNew->weapon());
        },
        Constant::rewarded_video_upgrade_weapon);
}

void PanelWeaponReward::NoThanks() {
    if (pending_ != nullptr) Grant(pending_);
}

// The weapon is taken by value because NoThanks passes pending_ itself, which the first line
// clears; a reference would turn null there. Clearing first also means that a handler called again
// from the steps below finds no open offer and can't grant twice.
void PanelWeaponReward::Grant(std::shared_ptr<WeaponConfig> weapon) {
    pending_ = nullptr;
    if (ItemController* items = ItemController::Instance()) items->AddWeapon(weapon);
    gameObject().SetActive(false);
    // Raised last, so listeners find the panel closed and IsPending false.
    onGranted.Invoke();
}
