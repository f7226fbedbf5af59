#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/CharacterConfig.h"
#include "data/DataCharacter.h"
#include "data/DataCost.h"
#include "data/EIdChar.h"
#include "services/Singleton.h"

class DataPlayer;

// The characters as the player knows them: the selected one built at its level, the rules and texts
// of unlocking, upgrades paid with hero pieces, browsing, and the selected character's bonuses to a run.
class CharacterController : public Singleton<CharacterController> {
public:
    const CharacterConfig& CurrentConfig() const { return currentConfig; }

    // Browsing selects too, so a locked character can be the selected one; it is shown at level 1.
    void SelectCharacter(EIdChar id);
    // A text that names no character selects Char_1.
    void SelectCharacter(std::string_view charID);
    int32_t GetCharaterLevel(EIdChar charID) const;
    bool CharacterUnlocked(EIdChar charID) const;
    bool CanUnlockChar(EIdChar id) const;
    void UnlockCharacter(EIdChar charId);
    // Raises the selected character one level for its upgrade cost.
    void UpgradeCharacter();
    void UINextChar();
    void UIPreviousChar();
    // Adds the selected character's bonuses and drawbacks to the run's freshly reset totals.
    void CalculateAttribute() const;

    // The character at `level` with its unlock text for the profile as it stands; nothing when the
    // character has no data.
    std::optional<CharacterConfig> BuildConfig(EIdChar id, int32_t level) const;
    bool CanUnlock(const CharacterConfig& config) const;
    void GetUnlockDesc(CharacterConfig& config) const;
    int32_t GetUpgradeCost(const CharacterConfig& config) const;
    void CalculateAttribute(const CharacterConfig& config) const;

    const DataCharacter* dataCharacter = nullptr;
    const DataCost* dataCost = nullptr;
    CharacterConfig currentConfig;

private:
    static const DataPlayer* Profile();
    static EIdChar ParseCharId(std::string_view name);
    void SelectNeighbour(int step);

};
