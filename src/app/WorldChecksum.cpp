/*
 * Folds game state into one running hash so that two runs can be compared by a single number.
 * Pulse and DayStart each start a fresh sum and share Moving; DayStart then adds the run record as
 * text. Values count in the order they are fed, so changing that order changes the results.
 */
#include "app/WorldChecksum.h"

#include <bit>

#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"

void WorldChecksum::Bytes(std::span<const uint8_t> bytes) {
    for (uint8_t byte : bytes) hash_ = (hash_ ^ byte) * PRIME;
}

void WorldChecksum::Text(std::string_view text) {
    // The length goes first so that neighbouring texts can't blend: "ab" then "c" differs from "a"
    // then "bc".
    U64(text.size());
    Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void WorldChecksum::U64(uint64_t value) {
    // Takes the low byte first by shifting, so the result doesn't depend on the machine's byte
    // order.
    for (int shift = 0; shift < 64; shift += 8)
        hash_ = (hash_ ^ static_cast<uint8_t>(value >> shift)) * PRIME;
}

void WorldChecksum::F32(float value) {
    // Uses the bits, not the number, so 0.0 and -0.0 hash differently.
    U64(std::bit_cast<uint32_t>(value));
}

void WorldChecksum::Moving(Engine& engine) {
    const uint32_t* random = engine.random().state();
    for (int i = 0; i < Random::STATE_WORDS; ++i) U64(random[i]);
    U64(std::bit_cast<uint64_t>(Time::time()));
    if (Player* player = Player::Instance()) {
        const Vector3 at = player->transform().position();
        F32(at.x);
        F32(at.y);
        F32(player->CurrentHp());
    }
    if (EnemySpawner* spawner = EnemySpawner::Instance()) {
        // The count marks where the list of positions ends, and their order in the list matters
        // too.
        U64(spawner->listActiveEnemy.size());
        for (const Enemy* enemy : spawner->listActiveEnemy) {
            const Vector3 at = enemy->transform().position();
            F32(at.x);
            F32(at.y);
        }
    }
}

uint64_t WorldChecksum::Pulse(Engine& engine) {
    WorldChecksum sum;
    sum.Moving(engine);
    return sum.hash_;
}

uint64_t WorldChecksum::DayStart(Engine& engine) {
    WorldChecksum sum;
    sum.Moving(engine);
    const StatsController* stats = StatsController::Instance();
    if (stats != nullptr && stats->ingameData != nullptr) sum.Text(ToJson(*stats->ingameData).dump());
    return sum.hash_;
}
