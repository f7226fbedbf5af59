#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "stats/IngameData.h"

class PrefStore;
class DataItem;
class DataWeapon;

// Reads and writes the run record in the preference store. A stored text that does not parse, or that
// names an item, weapon or character the catalogues do not know, cannot be continued: it is moved
// under a backup key that no later damage overwrites, reported in the development log, and read as
// no saved run.
class IngameDataStore {
public:
    static constexpr std::string_view BACKUP_INFIX = "_damaged_";

    IngameDataStore(PrefStore& store, std::string key, const DataItem& items, const DataWeapon& weapons)
        : store_(store), key_(std::move(key)), items_(items), weapons_(weapons) {}

    bool Has() const;
    // The stored record, or null when there is none or it was damaged (and has been kept aside).
    std::unique_ptr<IngameData> Read() const;
    void Write(const IngameData& record) const;
    void Delete() const;
    // The first backup key not yet taken: key + "_damaged_" + 1, 2, ...
    std::string NextBackupKey() const;

private:
    std::unique_ptr<IngameData> Parse(const std::string& text, std::string& problem) const;
    bool Validate(const IngameData& record, std::string& problem) const;
    bool ValidItem(const Item* item, std::string& problem) const;
    bool ValidWeapon(const WeaponConfig* weapon, std::string& problem) const;
    void KeepAside(const std::string& text, const std::string& problem) const;

    PrefStore& store_;
    std::string key_;
    const DataItem& items_;
    const DataWeapon& weapons_;
};
