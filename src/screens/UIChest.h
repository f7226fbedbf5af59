#pragma once

#include "platform/Behaviour.h"
#include "platform/DisposableGroup.h"
#include "platform/Signal.h"
#include "platform/Vector2.h"
#include "screens/TypeChest.h"

class GameObject;
class UiAnimator;
class UiCanvas;
class UiImage;

// The chest shown by the chest popup, drawn from panels in the colours of its type. It drops in and
// idles; opened, it lifts its lid and, at the moment the lid comes off, bursts and calls OnOpenChest.
class UIChest : public Behaviour {
public:
    static constexpr const char* eventOpen = "open";
    static constexpr float DROP_SECONDS = 0.45f;
    static constexpr float OPEN_SECONDS = 0.5f;
    // Share of the open animation at which the lid comes off.
    static constexpr float LID_OFF_AT = 0.6f;

    TypeChest chestType = TypeChest::Wooden;
    Signal<> OnOpenChest;

    UiImage* body = nullptr;
    UiImage* band = nullptr;
    UiImage* lid = nullptr;
    UiImage* lockPlate = nullptr;
    GameObject* glow = nullptr;
    GameObject* burst = nullptr;

    void Build(UiCanvas& canvas);
    void OnDisable() override;

    // Shows the chest of this type, dropping in and then idling.
    void Init(TypeChest type);
    void Open();
    bool IsOpen() const { return opened_; }

private:
    void ApplySkin();
    void AnimationEvent(const char* name);
    void Stop();

    UiAnimator* idle_ = nullptr;
    Vector2 rest_;
    DisposableGroup motion_;
    bool opened_ = false;
};
