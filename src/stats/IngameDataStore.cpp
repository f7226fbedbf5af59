/*
 * Keeps one run record as JSON text under a single key of the preference store. Reading goes
 * through two gates: Parse turns the text into a record and fails on any reported issue, then
 * Validate checks the values against the enums and the item and weapon catalogues. Both describe
 * the first failure in a shared problem string, which KeepAside puts in the log when it moves the
 * text to a backup key. Writing does none of these checks.
 */
#include "stats/IngameDataStore.h"

#include <utility>

#include "data/DataItem.h"
#include "data/DataWeapon.h"
#include "data/EnumInfo.h"
#include "platform/DebugCustom.h"
#include "platform/PrefStore.h"
#include "stats/RunRecordJson.h"

namespace {

// Enums are read from JSON as values that may match no enumerator, so the number itself is tested.
// The problem text is written only on failure, which lets callers chain several checks with && and
// keep the message of the first that failed.
template <class E>
bool ValidEnum(E value, std::string_view what, std::string& problem) {
    if (IsEnumValue<E>(static_cast<int64_t>(value))) return true;
    problem = std::string(what) + " is no " + std::string(EnumInfo<E>::TYPE_NAME) + ": " +
              std::to_string(static_cast<int64_t>(value));
    return false;
}

}  // namespace

bool IngameDataStore::Has() const {
    return store_.HasKey(key_);
}

// A null result covers both no record and a damaged one. After damage the key is normally free
// again, so a second call finds nothing and makes no second backup.
std::unique_ptr<IngameData> IngameDataStore::Read() const {
    if (!Has()) return nullptr;
    const std::string text = store_.GetString(key_, "");
    std::string problem;
    std::unique_ptr<IngameData> record = Parse(text, problem);
    if (record == nullptr || !Validate(*record, problem)) {
        KeepAside(text, problem);
        return nullptr;
    }
    return record;
}

// A failed write is only logged; the caller gets no sign of it.
void IngameDataStore::Write(const IngameData& record) const {
    if (!store_.SetString(key_, ToJson(record).dump()))
        DebugCustom::LogError("The run record could not be stored");
}

void IngameDataStore::Delete() const {
    store_.DeleteKey(key_);
}

// Counts up from 1 until a key is free: with _damaged_1 and _damaged_2 taken it returns
// _damaged_3. Nothing is reserved, so the key must be used before another backup is made.
std::string IngameDataStore::NextBackupKey() const {
    const std::string prefix = key_ + std::string(BACKUP_INFIX);
    for (int n = 1;; ++n) {
        std::string candidate = prefix + std::to_string(n);
        if (!store_.HasKey(candidate)) return candidate;
    }
}

// Every member of a stored record was written by this game, so any member that does not fit means damage.
std::unique_ptr<IngameData> IngameDataStore::Parse(const std::string& text, std::string& problem) const {
    std::string error;
    std::optional<nlohmann::json> json = JsonParse(text, &error);
    if (!json.has_value()) {
        problem = "not JSON: " + error;
        return nullptr;
    }
    if (!json->is_object()) {
        problem = "not a JSON object";
        return nullptr;
    }
    auto record = std::make_unique<IngameData>();
    // Reading does not stop at an issue, so later ones may follow; only the first is kept, and a
    // non-empty problem is what marks the record as unusable below.
    FromJson(*json, *record, [&problem](const std::string& message) {
        if (problem.empty()) problem = message;
    });
    if (!problem.empty()) return nullptr;
    return record;
}

// The null check on the inventory and the skills has to come before the loops, which dereference
// both.
bool IngameDataStore::Validate(const IngameData& record, std::string& problem) const {
    if (!ValidEnum(record.characterId, "characterId", problem)) return false;
    if (record.currentWave < 0) {
        problem = "currentWave is negative";
        return false;
    }
    if (record.itemIngame == nullptr || record.skillIngame == nullptr) {
        problem = "the inventory or the skills are missing";
        return false;
    }
    for (const auto& item : record.itemIngame->lstOwnedItem) {
        if (!ValidItem(item.get(), problem)) return false;
    }
    for (const auto& weapon : record.itemIngame->lstOwnedWeapon) {
        if (!ValidWeapon(weapon.get(), problem)) return false;
    }
    for (const LockSlot& slot : record.itemIngame->lstLock) {
        // The two null tests are equal when both pointers are set or both are null, so this one
        // comparison rejects a slot with two offers as well as an empty one.
        if ((slot.itemLock == nullptr) == (slot.weaponLock == nullptr)) {
            problem = "a locked offer must hold exactly one item or weapon";
            return false;
        }
        if (slot.itemLock != nullptr ? !ValidItem(slot.itemLock.get(), problem)
                                     : !ValidWeapon(slot.weaponLock.get(), problem))
            return false;
    }
    for (const LevelUpSkill& skill : record.skillIngame->lstOwnedSkill) {
        if (!ValidEnum(skill.attributeType, "skill attributeType", problem) ||
            !ValidEnum(skill.rarity, "skill rarity", problem))
            return false;
    }
    return true;
}

// The null test comes first so that the catalogue lookup never reads a missing item; a null entry
// is reported with an empty id.
bool IngameDataStore::ValidItem(const Item* item, std::string& problem) const {
    if (item == nullptr || items_.Find(item->ID) == nullptr) {
        problem = "unknown item \"" + (item != nullptr ? item->ID : std::string()) + "\"";
        return false;
    }
    return ValidEnum(item->rarity, "item rarity", problem) &&
           ValidEnum(item->effectType, "item effectType", problem);
}

bool IngameDataStore::ValidWeapon(const WeaponConfig* weapon, std::string& problem) const {
    if (weapon == nullptr || weapons_.Find(weapon->ID) == nullptr) {
        problem = "unknown weapon \"" + (weapon != nullptr ? weapon->ID : std::string()) + "\"";
        return false;
    }
    // Both ends are allowed: 0 stars and MAX_STARS itself pass.
    if (weapon->stars < 0 || weapon->stars > WeaponDataConfig::MAX_STARS) {
        problem = "weapon " + weapon->ID + " has " + std::to_string(weapon->stars) + " stars";
        return false;
    }
    return ValidEnum(weapon->rarity, "weapon rarity", problem) &&
           ValidEnum(weapon->class1, "weapon class1", problem) &&
           ValidEnum(weapon->class2, "weapon class2", problem) &&
           ValidEnum(weapon->weaponType, "weapon weaponType", problem) &&
           ValidEnum(weapon->attackType, "weapon attackType", problem);
}

// The copy is written before the original is deleted, so a failed write leaves the text where it
// was. In that case the record stays under its own key and the next Read meets the same damage
// again.
void IngameDataStore::KeepAside(const std::string& text, const std::string& problem) const {
    const std::string backup = NextBackupKey();
    if (!store_.SetString(backup, text)) {
        DebugCustom::LogError("The damaged run record (" + problem +
                              ") could not be kept aside; it stays under " + key_);
        return;
    }
    store_.DeleteKey(key_);
    DebugCustom::LogError("The saved run cannot be continued (" + problem + "); its text is kept under " +
                          backup);
}
