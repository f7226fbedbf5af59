#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DamageSource.h"
#include "platform/Behaviour.h"
#include "stats/DamageLedger.h"

class GameObject;
class ItemIngame;
class RectTransform;
class UiCanvas;
class UiImage;
class UiText;

// The pause screen's damage tab: a row per owned weapon, then the shared sources that dealt anything
// (burning, chains, exploding enemies, sold weapons), each with its damage this day and this run, its
// share of the run's damage as a bar, its kills and its damage per second of this day.
class DamageBreakdownView : public Behaviour {
public:
    static constexpr float WIDTH = 680.0f;
    static constexpr float HEADER_HEIGHT = 36.0f;
    static constexpr float ROW_HEIGHT = 58.0f;
    static constexpr float ROW_GAP = 6.0f;
    static constexpr int ROW_COUNT = DamageSource::WEAPON_ROWS + 4;
    static constexpr float HEIGHT = HEADER_HEIGHT + ROW_COUNT * (ROW_HEIGHT + ROW_GAP);

    // One source as the screens show it.
    struct Entry {
        std::string name;
        std::string icon;
        int32_t stars = -1;
        DamageFigures day;
        DamageFigures run;
    };

    // Owned weapons in inventory order, then the shared sources with run damage.
    static std::vector<Entry> CollectEntries(const DamageLedger& ledger, const ItemIngame* inventory);
    // Whole numbers up to 9999, then 12.3K and 4.56M.
    static std::string ShortNumber(double value);
    static std::string SharePercent(double part, double total);

    void Build(UiCanvas& canvas);
    // secondsFought: the seconds of this day played so far.
    void Refresh(float secondsFought);

private:
    struct RowWidgets {
        GameObject* root = nullptr;
        UiImage* icon = nullptr;
        UiText* txtName = nullptr;
        std::vector<UiImage*> stars;
        UiText* txtDay = nullptr;
        UiText* txtRun = nullptr;
        RectTransform* barFill = nullptr;
        UiText* txtShare = nullptr;
        UiText* txtKills = nullptr;
        UiText* txtDps = nullptr;
    };

    void BuildHeader(UiCanvas& canvas);
    RowWidgets BuildRow(UiCanvas& canvas, int index);
    void ShowRow(RowWidgets& row, const Entry& entry, double runTotal, float secondsFought);

    std::array<RowWidgets, ROW_COUNT> rows_{};
    UiText* txtEmpty_ = nullptr;
};
