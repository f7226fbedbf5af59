#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "arena/EnemySpawner.h"
#include "arena/IngameObject.h"
#include "arena/MapController.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "services/ObjectPooler.h"
#include "stats/StatsController.h"

namespace {
// Enemies nearer than this push the bot away, the nearest hardest.
constexpr float DANGER_RADIUS = 5.5f;
// Pickups within this distance are worth walking to.
constexpr float GREED_RADIUS = 9.0f;
constexpr float EDGE_MARGIN = 3.0f;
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
        ReleaseStick();
        // Without a revive screen yet, the game ends the run by itself a moment after the death.
        if (gm->RunEnded()) outcome_ = Outcome::Died;
        return;
    }
    if (AnswerConsent()) return;
    if (gm->State == GameState::Gameplay) {
        pauseFrames_ = 0;
        ReportDayStart();
        Steer();
        return;
    }
    ReleaseStick();
    if (gm->State == GameState::Pause && gm->timeLeft <= 0 && ++pauseFrames_ >= END_OF_DAY_WAIT_FRAMES) {
        pauseFrames_ = 0;
        BetweenDays();
    }
}

// The consent question of the first launch covers the arena; a person answers it before playing on.
bool AutoplayBot::AnswerConsent() {
    if (canvas_ == nullptr) {
        GameObject* root = engine_.scene().FindByName(CANVAS_NAME);
        canvas_ = root != nullptr ? root->GetComponent<UiCanvas>() : nullptr;
        if (canvas_ == nullptr) return false;
    }
    GameObject* popup = canvas_->FindObject(CONSENT_POPUP);
    if (popup == nullptr || !popup->activeInHierarchy()) return false;
    ReleaseStick();
    canvas_->Press(CONSENT_ACCEPT);
    return true;
}

void AutoplayBot::ReportDayStart() {
    StatsController* stats = StatsController::Instance();
    int day = stats->CurrentWave();
    if (day == reportedDay_) return;
    reportedDay_ = day;
    Player* player = Player::Instance();
    std::printf("day %d start coins=%d hp=%d/%d level=%d kills=%d\n", day, stats->CurrentCoin(),
                static_cast<int>(std::ceil(player->CurrentHp())), static_cast<int>(std::ceil(player->MaxHp())),
                SkillController::Instance()->CurrentLevel(), stats->CurrentKill());
    std::fflush(stdout);
}

void AutoplayBot::Steer() {
    Vector3 dir = ChooseDirection();
    if (dir.SqrMagnitude() < 0.01f) {
        ReleaseStick();
        return;
    }
    dir = dir.Normalized();
    Input& input = engine_.input();
    if (!stickDown_) {
        input.InjectPointer(PointerPhase::Down, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
        stickDown_ = true;
    }
    // The canvas grows downward while the world grows upward.
    input.InjectPointer(PointerPhase::Move, POINTER_ID, STICK_ORIGIN.x + dir.x * STICK_REACH,
                        STICK_ORIGIN.y - dir.y * STICK_REACH);
}

void AutoplayBot::ReleaseStick() {
    if (!stickDown_) return;
    engine_.input().InjectPointer(PointerPhase::Up, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
    stickDown_ = false;
}

Vector3 AutoplayBot::ChooseDirection() const {
    Vector3 from = Player::Instance()->transform().position();
    from.z = 0.0f;
    Vector3 flee = AvoidEnemies(from);
    Vector3 greed = SeekPickup(from);
    // Greed fades as danger grows, so the bot only picks coins up when it is safe enough.
    float danger = std::min(1.0f, flee.Magnitude());
    return flee * 2.0f + greed * (1.0f - 0.7f * danger) + StayInArena(from);
}

Vector3 AutoplayBot::AvoidEnemies(const Vector3& from) const {
    Vector3 push;
    for (const Enemy* e : EnemySpawner::Instance()->listActiveEnemy) {
        if (e == nullptr || !e->isAlive) continue;
        Vector3 away = from - e->transform().position();
        away.z = 0.0f;
        float d2 = away.SqrMagnitude();
        if (d2 > DANGER_RADIUS * DANGER_RADIUS || d2 < 1e-6f) continue;
        push += away / d2;
    }
    return push;
}

Vector3 AutoplayBot::SeekPickup(const Vector3& from) const {
    const ObjectPooler* pooler = ObjectPooler::Instance();
    const IngameObject* best = nullptr;
    float bestD2 = GREED_RADIUS * GREED_RADIUS;
    auto consider = [&](const IngameObject* p) {
        if (p == nullptr) return;
        Vector3 to = p->transform().position() - from;
        to.z = 0.0f;
        float d2 = to.SqrMagnitude();
        if (d2 < bestD2) {
            bestD2 = d2;
            best = p;
        }
    };
    for (const IngameObject* p : pooler->listItemInGames) consider(p);
    for (const IngameObject* p : pooler->lstCoin) consider(p);
    if (best == nullptr) return {};
    Vector3 to = best->transform().position() - from;
    to.z = 0.0f;
    return to.Normalized();
}

Vector3 AutoplayBot::StayInArena(const Vector3& from) const {
    const MapController* map = MapController::Instance();
    if (map == nullptr) return {};
    Vector2 inside = map->ClampInMap(Vector2(from));
    // Probe a margin ahead in each direction: a wall within reach pushes back.
    Vector3 push;
    for (const Vector2& probe : {Vector2{EDGE_MARGIN, 0}, Vector2{-EDGE_MARGIN, 0}, Vector2{0, EDGE_MARGIN},
                                 Vector2{0, -EDGE_MARGIN}}) {
        Vector2 ahead = inside + probe;
        Vector2 clamped = map->ClampInMap(ahead);
        push += (clamped - ahead).ToVector3() * (1.0f / EDGE_MARGIN);
    }
    return push;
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
