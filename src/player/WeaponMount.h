#pragma once

struct WeaponConfig;

// One of the player's arms, as the player mounts its weapons: the weapons layer, above the player,
// makes the arms.
class WeaponMount {
public:
    virtual bool Empty() const = 0;
    virtual void SetWeapon(const WeaponConfig& config) = 0;
    virtual void ClearWeapon() = 0;

protected:
    WeaponMount() = default;
    ~WeaponMount() = default;
};
