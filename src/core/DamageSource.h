#pragma once

#include <cstdint>

// Who dealt a blow to an enemy, as a row of the run's damage ledger: one of the six weapon rows (the
// weapon mounted from that row's owned weapon) or one of the shared rows below. It travels by value
// with every hit, bullet and burn, so a bullet that outlives its weapon still counts for its row.
struct DamageSource {
    static constexpr uint8_t WEAPON_ROWS = 6;
    // Burn ticks, whoever lit the fire.
    static constexpr uint8_t BURNING = 6;
    // The targets a chain-lightning weapon reaches beyond the one it hit.
    static constexpr uint8_t CHAIN = 7;
    // The blasts of exploding dead enemies.
    static constexpr uint8_t EXPLOSION = 8;
    // Weapons sold or merged away keep their run figures here.
    static constexpr uint8_t RETIRED = 9;
    // Damage nobody on the player's side claimed (tests, development commands).
    static constexpr uint8_t UNKNOWN = 10;
    static constexpr uint8_t ROW_COUNT = 11;

    uint8_t row = UNKNOWN;

    static constexpr DamageSource Weapon(uint8_t slot) { return DamageSource{slot}; }
    static constexpr DamageSource Shared(uint8_t sharedRow) { return DamageSource{sharedRow}; }
    bool IsWeapon() const { return row < WEAPON_ROWS; }
};
