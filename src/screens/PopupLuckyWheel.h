#pragma once

#include <vector>

#include "data/WheelReward.h"
#include "platform/Ease.h"
#include "screens/UIBase.h"
#include "services/Helper.h"
#include "services/SoundManager.h"

class DataGift;
class LuckyWheelUIItem;
class Transform;
class UiButton;
class UiText;

// The lucky wheel: a weighted spin to one of its segments, free once an hour and otherwise paid for
// with a rewarded video.
class PopupLuckyWheel : public UIBase {
public:
    UiText* txtCooldown = nullptr;
    float timeRoll = 4.0f;
    float circleRoll = 5.0f;
    Ease curveRoll = Ease::OutQuart;
    SoundManager::Clip SoundManager::*soundRoll = &SoundManager::coinMultiSfx;
    std::vector<WheelReward> reward;
    UiButton* btnAds = nullptr;
    UiButton* btnFree = nullptr;
    Transform* wheel = nullptr;
    float angleStep = 45.0f;
    float startAngle = 22.5f;
    float startDistance = 150.0f;
    std::vector<LuckyWheelUIItem*> items;

    // Takes the authored segments and spin and lays the segments out on the wheel; runs once.
    void Setup(const DataGift& gifts);
    void OnTimer();
    void OnFree();
    void OnAds();
    void RollWheel(bool free);

    bool IsRolling() const { return rolling; }
    // The segment the last spin stopped on; null before the first spin.
    const LuckyWheelUIItem* LastWinner() const { return lastWinner_; }

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    void Generate(const DataGift& gifts);
    // The canvas draws no rotated widgets, so the segments are moved round the wheel's centre instead.
    void PlaceItems();
    void OnRollComplete(LuckyWheelUIItem* winner, bool free);

    Helper::WeightMap<LuckyWheelUIItem*> dicRate;
    bool rolling = false;
    LuckyWheelUIItem* lastWinner_ = nullptr;
};
