/*
 * Books damage, hits, crits and kills in a fixed array of rows, weapon rows first and shared rows
 * after, each with a day and a run figure. Count writes to both, and BeginDay lines the weapon
 * rows up with the owned weapons and clears the day. Weapons are held weakly, so the ledger does
 * not keep them alive. Rows restored by FromJson have no weapon until BeginDay binds them, so
 * SourceOf, Replace and Retire cannot find them before that.
 */
#include "stats/DamageLedger.h"

#include <algorithm>

#include "data/WeaponConfig.h"

namespace {

// Compares ownership instead of addresses, so a row whose weapon has died cannot match a new one
// that reuses its memory. The null test is needed because an empty weak pointer and an empty
// shared pointer count as equal here.
bool SameInstance(const std::weak_ptr<const WeaponConfig>& a, const std::shared_ptr<const WeaponConfig>& b) {
    return b != nullptr && !a.owner_before(b) && !b.owner_before(a);
}

constexpr uint8_t FIRST_SHARED = DamageSource::WEAPON_ROWS;

}  // namespace

void DamageFigures::Add(const DamageFigures& other) {
    damage += other.damage;
    kills += other.kills;
    crits += other.crits;
    hits += other.hits;
}

void FromJson(const nlohmann::json& json, DamageFigures& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "damage", record.damage, onIssue);
    JsonRead(json, "kills", record.kills, onIssue);
    JsonRead(json, "crits", record.crits, onIssue);
    JsonRead(json, "hits", record.hits, onIssue);
}

nlohmann::json ToJson(const DamageFigures& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "damage", record.damage);
    JsonWrite(json, "kills", record.kills);
    JsonWrite(json, "crits", record.crits);
    JsonWrite(json, "hits", record.hits);
    return json;
}

void DamageLedger::Count(DamageSource source, float dealt, bool crit, bool killed) {
    // An out-of-range row number is booked under UNKNOWN, so the hit still reaches the totals.
    Row& row = rows_[source.row < DamageSource::ROW_COUNT ? source.row : DamageSource::UNKNOWN];
    for (DamageFigures* figures : {&row.day, &row.run}) {
        figures->damage += static_cast<double>(dealt);
        figures->hits += 1;
        figures->crits += crit ? 1 : 0;
        figures->kills += killed ? 1 : 0;
    }
}

// The new layout is built in next because the inventory order may have changed, and writing in
// place could overwrite a row another weapon still needs. With rows A, B and owned weapons B, C,
// B's run figures move to row 0, C starts at zero in row 1 and A's go to the retired row.
void DamageLedger::BeginDay(const OwnedWeapons& owned) {
    std::array<Row, DamageSource::WEAPON_ROWS> next{};
    std::array<bool, DamageSource::WEAPON_ROWS> taken{};
    const size_t count = std::min(owned.size(), static_cast<size_t>(DamageSource::WEAPON_ROWS));
    for (size_t i = 0; i < count; ++i) {
        int found = FindRow(owned[i]);
        // A restored row has figures but no weapon, so the weapon at the same index claims it,
        // unless that weapon already has a row.
        if (found < 0 && rows_[i].awaitingWeapon && !taken[i]) found = static_cast<int>(i);
        // Each old row is handed out once, so a weapon listed twice does not double its figures.
        if (found >= 0 && !taken[static_cast<size_t>(found)]) {
            taken[static_cast<size_t>(found)] = true;
            next[i].run = rows_[static_cast<size_t>(found)].run;
        }
        next[i].weapon = owned[i];
    }
    // Runs before the copy below overwrites the old rows. Unclaimed rows include those of owned
    // weapons beyond the row limit.
    for (size_t j = 0; j < DamageSource::WEAPON_ROWS; ++j) {
        if (!taken[j]) rows_[DamageSource::RETIRED].run.Add(rows_[j].run);
    }
    std::copy(next.begin(), next.end(), rows_.begin());
    for (Row& row : rows_) row.day = DamageFigures{};
}

DamageSource DamageLedger::SourceOf(const WeaponConfig& weapon) const {
    const int row = FindRow(&weapon);
    return row >= 0 ? DamageSource::Weapon(static_cast<uint8_t>(row)) : DamageSource{};
}

void DamageLedger::Replace(const std::shared_ptr<const WeaponConfig>& old,
                           const std::shared_ptr<const WeaponConfig>& upgraded,
                           const std::shared_ptr<const WeaponConfig>& partner) {
    const int row = FindRow(old);
    if (row < 0) return;
    Row& kept = rows_[static_cast<size_t>(row)];
    kept.weapon = upgraded;
    const int merged = FindRow(partner);
    // When the partner is the upgraded instance, it is found in the row just rebound. Merging that
    // row with itself would double the figures and then erase them.
    if (merged < 0 || merged == row) return;
    kept.run.Add(rows_[static_cast<size_t>(merged)].run);
    rows_[static_cast<size_t>(merged)] = Row{};
}

void DamageLedger::Retire(const std::shared_ptr<const WeaponConfig>& weapon) {
    const int row = FindRow(weapon);
    if (row < 0) return;
    rows_[DamageSource::RETIRED].run.Add(rows_[static_cast<size_t>(row)].run);
    rows_[static_cast<size_t>(row)] = Row{};
}

// The pointer aims into the ledger's own array, so what it shows changes with later counts and is
// replaced by BeginDay.
const DamageLedger::Row* DamageLedger::RowOf(const std::shared_ptr<const WeaponConfig>& weapon) const {
    const int row = FindRow(weapon);
    return row >= 0 ? &rows_[static_cast<size_t>(row)] : nullptr;
}

double DamageLedger::DayTotal() const {
    double total = 0.0;
    for (const Row& row : rows_) total += row.day.damage;
    return total;
}

double DamageLedger::RunTotal() const {
    double total = 0.0;
    for (const Row& row : rows_) total += row.run.damage;
    return total;
}

int DamageLedger::FindRow(const std::shared_ptr<const WeaponConfig>& weapon) const {
    if (weapon == nullptr) return -1;
    for (size_t i = 0; i < DamageSource::WEAPON_ROWS; ++i) {
        if (SameInstance(rows_[i].weapon, weapon)) return static_cast<int>(i);
    }
    return -1;
}

// Only the instances bound at the day's start are compared, and the inventory keeps those alive.
int DamageLedger::FindRow(const WeaponConfig* weapon) const {
    for (size_t i = 0; i < DamageSource::WEAPON_ROWS; ++i) {
        const std::shared_ptr<const WeaponConfig> bound = rows_[i].weapon.lock();
        if (bound != nullptr && bound.get() == weapon) return static_cast<int>(i);
    }
    return -1;
}

DamageFigures DamageLedger::Unowned(const OwnedWeapons& owned) const {
    DamageFigures figures;
    for (size_t j = 0; j < DamageSource::WEAPON_ROWS; ++j) {
        const bool followed = std::any_of(owned.begin(), owned.end(),
                                          [&](const auto& weapon) { return SameInstance(rows_[j].weapon, weapon); });
        // A row still awaiting its weapon is left out, since ToJson matches such rows by index.
        if (!followed && !rows_[j].awaitingWeapon) figures.Add(rows_[j].run);
    }
    return figures;
}

nlohmann::json DamageLedger::ToJson(const OwnedWeapons& owned) const {
    nlohmann::json weapons = nlohmann::json::array();
    for (size_t i = 0; i < owned.size() && i < DamageSource::WEAPON_ROWS; ++i) {
        const Row* row = RowOf(owned[i]);
        if (row == nullptr && rows_[i].awaitingWeapon) row = &rows_[i];
        // Written in inventory order, the order in which restored rows are claimed. A weapon
        // without a row writes zeros to hold its place.
        weapons.push_back(::ToJson(row != nullptr ? row->run : DamageFigures{}));
    }
    nlohmann::json shared = nlohmann::json::array();
    for (uint8_t r = FIRST_SHARED; r < DamageSource::ROW_COUNT; ++r) {
        DamageFigures figures = rows_[r].run;
        // Weapons gone since the last BeginDay still have rows. They are added to a copy, so
        // saving leaves the ledger unchanged.
        if (r == DamageSource::RETIRED) figures.Add(Unowned(owned));
        shared.push_back(::ToJson(figures));
    }
    nlohmann::json json = nlohmann::json::object();
    json["lstWeapon"] = std::move(weapons);
    json["lstShared"] = std::move(shared);
    return json;
}

void DamageLedger::FromJson(const nlohmann::json& json, const JsonIssueHandler& onIssue) {
    std::vector<DamageFigures> weapons;
    std::vector<DamageFigures> shared;
    JsonRead(json, "lstWeapon", weapons, onIssue);
    JsonRead(json, "lstShared", shared, onIssue);
    // Lists shorter than the array leave the remaining rows empty, and surplus entries are ignored
    // by the loops below.
    rows_ = {};
    for (size_t i = 0; i < weapons.size() && i < DamageSource::WEAPON_ROWS; ++i) {
        rows_[i].run = weapons[i];
        rows_[i].awaitingWeapon = true;
    }
    for (size_t i = 0; i < shared.size() && FIRST_SHARED + i < DamageSource::ROW_COUNT; ++i)
        rows_[FIRST_SHARED + i].run = shared[i];
}
