#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DamageSource.h"
#include "platform/JsonHelpers.h"

struct WeaponConfig;

// What one source did to the enemies over a stretch of play.
struct DamageFigures {
    // Hit points actually taken: a blow never counts for more than the enemy had left.
    double damage = 0.0;
    int32_t kills = 0;
    int32_t crits = 0;
    int32_t hits = 0;

    void Add(const DamageFigures& other);
};

void FromJson(const nlohmann::json& json, DamageFigures& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const DamageFigures& record);

// The run's damage by source, for this day and for the whole run, in fixed rows (DamageSource): each
// weapon row follows one owned weapon instance through the shop, so a weapon keeps its figures when it
// moves to another position, a merge adds both halves into the upgraded weapon, and a sold weapon's run
// figures move to the retired row. Counting a hit only adds to two rows of numbers.
class DamageLedger {
public:
    struct Row {
        DamageFigures day;
        DamageFigures run;
        std::weak_ptr<const WeaponConfig> weapon;
        // Run figures read from a saved run, waiting for the owned weapon at their position.
        bool awaitingWeapon = false;
    };

    using OwnedWeapons = std::vector<std::shared_ptr<WeaponConfig>>;

    void Count(DamageSource source, float dealt, bool crit, bool killed);

    // Starts a day: the weapon rows are rebound, in order, to the owned weapons that will be mounted,
    // weapons no longer owned retire and every day figure goes back to zero.
    void BeginDay(const OwnedWeapons& owned);
    // The row of an owned weapon bound by the last BeginDay, or the unknown row.
    DamageSource SourceOf(const WeaponConfig& weapon) const;
    // The weapon that replaced one in place (a star more) takes over its row; the merged-away partner,
    // when there is one, adds its run figures to that row and frees its own.
    void Replace(const std::shared_ptr<const WeaponConfig>& old, const std::shared_ptr<const WeaponConfig>& upgraded,
                 const std::shared_ptr<const WeaponConfig>& partner);
    void Retire(const std::shared_ptr<const WeaponConfig>& weapon);

    const Row& RowAt(uint8_t row) const { return rows_[row < DamageSource::ROW_COUNT ? row : DamageSource::UNKNOWN]; }
    // The row of an owned weapon, or null when none follows it.
    const Row* RowOf(const std::shared_ptr<const WeaponConfig>& weapon) const;
    double DayTotal() const;
    double RunTotal() const;

    // The weapon rows are stored in the order of the owned weapons, so that a continued run's fresh
    // weapon instances find theirs; day figures are not stored (the day is replayed).
    nlohmann::json ToJson(const OwnedWeapons& owned) const;
    void FromJson(const nlohmann::json& json, const JsonIssueHandler& onIssue);

private:
    int FindRow(const std::shared_ptr<const WeaponConfig>& weapon) const;
    int FindRow(const WeaponConfig* weapon) const;
    // Run figures of weapon rows that follow no owned weapon, as they would retire.
    DamageFigures Unowned(const OwnedWeapons& owned) const;

    std::array<Row, DamageSource::ROW_COUNT> rows_{};
};
