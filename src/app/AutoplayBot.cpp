#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "stats/StatsController.h"

namespace {
// The end-of-day screen opens two seconds after the countdown ends; a person then reads it a moment.
constexpr int END_OF_DAY_WAIT_FRAMES = 150;
constexpr int OFFERS_PER_VISIT = 4;
constexpr int COIN_RESERVE = 20;

// A person's rough idea of what helps most.
constexpr std::array<EBaseAttribute, 10> SKILL_PREFERENCE = {
    EBaseAttribute::Damage,    EBaseAttribute::AttackSpeed, EBaseAttribute::Hp,          EBaseAttribute::Armor,
    EBaseAttribute::HpRegen,   EBaseAttribute::CritChance,  EBaseAttribute::LifeLeech,   EBaseAttribute::MoveSpeed,
    EBaseAttribute::Evasion,   EBaseAttribute::AttackRange};

int Preference(EBaseAttribute a) {
    auto it = std::find(SKILL_PREFERENCE.begin(), SKILL_PREFERENCE.end(), a);
    return static_cast<int>(it - SKILL_PREFERENCE.begin());
}
}  // namespace

void AutoplayBot::BeforeFrame() {
    GameManager* gm = GameManager::Instance();
    Player* player = Player::Instance();
    if (outcome_ != Outcome::Running || gm == nullptr || player == nullptr) return;
    if (!player->IsAlive()) {
        arena_.ReleaseStick();
        // The die popup ends the run by itself once its countdown has run out.
        if (gm->RunEnded()) outcome_ = Outcome::Died;
        return;
    }
    if (gm->State == GameState::Gameplay) {
        pauseFrames_ = 0;
        ReportDayStart();
        arena_.Steer();
        return;
    }
    arena_.ReleaseStick();
    if (gm->State == GameState::Pause && gm->timeLeft <= 0 && ++pauseFrames_ >= END_OF_DAY_WAIT_FRAMES) {
        pauseFrames_ = 0;
        BetweenDays();
    }
}

void AutoplayBot::ReportDayStart() {
    StatsController* stats = StatsController::Instance();
    int day = stats->CurrentWave();
    if (day == reportedDay_) return;
    reportedDay_ = day;
    arena_.StartDay();
    Player* player = Player::Instance();
    std::printf("day %d start coins=%d hp=%d/%d level=%d kills=%d\n", day, stats->CurrentCoin(),
                static_cast<int>(std::ceil(player->CurrentHp())), static_cast<int>(std::ceil(player->MaxHp())),
                SkillController::Instance()->CurrentLevel(), stats->CurrentKill());
    std::fflush(stdout);
}











void AutoplayBot::BetweenDays() {
    GameManager* gm = GameManager::Instance();
    if (dayLimit_ > 0 && StatsController::Instance()->CurrentWave() >= dayLimit_) {
        gm->EndGame();
        outcome_ = Outcome::DayLimit;
        return;
    }
    ChooseSkills();
    Shop();
    gm->StartWave();
}

void AutoplayBot::ChooseSkills() {
    SkillController* skills = SkillController::Instance();
    while (!skills->LstPendingUpgrade().empty()) {
        std::vector<LevelUpSkill> offers = skills->GetRandomSkill();
        if (offers.empty()) return;
        auto best = std::max_element(offers.begin(), offers.end(), [](const LevelUpSkill& a, const LevelUpSkill& b) {
            if (a.rarity != b.rarity) return a.rarity < b.rarity;
            return Preference(a.attributeType) > Preference(b.attributeType);
        });
        skills->AddSkill(*best, false);
    }
}

void AutoplayBot::Shop() {
    ItemController* items = ItemController::Instance();
    StatsController* stats = StatsController::Instance();
    for (int i = 0; i < OFFERS_PER_VISIT; ++i) {
        std::string id = items->GetRandomItem();
        if (id.empty()) continue;
        int coins = stats->CurrentCoin();
        if (items->IsWeapon(id)) {
            auto weapon = items->CreateWeapon(id, 0);
            if (weapon == nullptr || !items->CanBuyWeapon(*weapon)) continue;
            int price = items->GetBuyPrice(*weapon);
            if (price > coins - COIN_RESERVE) continue;
            stats->AddCoin(-price);
            items->AddWeapon(weapon);
        } else if (auto item = items->CreateItem(id)) {
            if (items->GetBuyPrice(*item) > coins - COIN_RESERVE) continue;
            items->BuyItem(item);
        }
    }
}
