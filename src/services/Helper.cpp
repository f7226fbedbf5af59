/*
 * Gathers helpers shared by the game code: pooled spawning of effects, texts and sounds, parsing
 * and formatting of text, angle arithmetic, and the physics queries behind area damage. Services
 * such as the pooler are looked up on each call, and where one is absent the spawning helpers
 * return null or do nothing, so callers must check what they get. The engine itself is used
 * unchecked and has to exist for the calls that need its scene, renderer or physics. CastDamage
 * only collects colliders; AreaStrike decides what happens to them.
 */
#include "services/Helper.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/Constant.h"
#include "data/CompositeFormat.h"
#include "data/TextKey.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "services/AnimationEffect.h"
#include "services/AreaStrike.h"
#include "services/AudioSourcePoolingObj.h"
#include "services/HeroAnchor.h"
#include "services/SoundManager.h"
#include "services/SpriteManager.h"
#include "services/TextDamage.h"
#include "services/TextImpactParent.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <numbers>

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// The casts to unsigned char are needed because std::isspace is undefined for negative values,
// which bytes outside ASCII can have.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Turns an angle counted anticlockwise from the x axis into one counted clockwise from the y axis,
// from 0 to below 360: 0 gives 90, 90 gives 0 and -90 gives 180. Adding 360 keeps the operand
// positive, since fmod keeps the sign of its first argument.
float NormalisedAngle(float atanDegrees) {
    return Helper::GetFloat2(std::fmod(-atanDegrees + 90.0f + 360.0f, 360.0f));
}

std::string TwoDigits(int v) { return fmt::format("{:02}", v); }
}  // namespace

void Helper::Despawn(PoolingObject* obj) {
    // A null object or an absent pooler makes this a no-op, so callers need not test for either.
    if (obj != nullptr && ObjectPooler::Instance() != nullptr) ObjectPooler::Instance()->Despawn(obj);
}

AnimationEffect* Helper::SpawnEffect(const Template& t, const Vector3& position, Transform* parentTransform,
                                     float fxScale) {
    const ObjectPooler* pooler = ObjectPooler::Instance();
    // Null is an ordinary result here: once the limit for this template name is reached, further
    // effects are simply not shown.
    if (pooler != nullptr && pooler->ActiveCount(t.name()) >= AnimationEffect::MAX_ALIVE) return nullptr;
    auto* fx = SpawnEffect<AnimationEffect>(t, position, parentTransform);
    if (fx != nullptr) fx->transform().SetLocalScale(Vector3::One() * fxScale);
    return fx;
}

void Helper::ReserveEffect(const Template& t, size_t playing) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (pooler == nullptr) return;
    const size_t wanted = std::min(playing, AnimationEffect::MAX_ALIVE);
    const size_t active = pooler->ActiveCount(t.name());
    // Only the shortfall is reserved: for 200 expected and 40 active, the wish is capped at 150
    // and 110 are asked for. The comparison also keeps the unsigned subtraction from wrapping
    // round.
    if (wanted > active) pooler->Reserve(t, wanted - active);
}

namespace {

TextDamage* SpawnText(const Vector3& position) {
    const TextImpactParent* parent = TextImpactParent::Instance();
    if (parent == nullptr || parent->textTemplate == nullptr) return nullptr;
    const ObjectPooler* pooler = ObjectPooler::Instance();
    // Texts have their own limit, set on the parent object; beyond it the number is dropped.
    if (pooler != nullptr && pooler->ActiveCount(parent->textTemplate->name()) >= parent->maxTexts) return nullptr;
    auto* text = Helper::Spawn<TextDamage>(*parent->textTemplate, position, &parent->transform());
    // A reused text may still carry the scale its last showing left behind.
    if (text != nullptr) text->transform().SetLocalScale(Vector3::One());
    return text;
}

const DataSprite* SpriteCatalogue() {
    const SpriteManager* manager = SpriteManager::Instance();
    return manager != nullptr ? manager->dataSprite : nullptr;
}

const Template* CatalogueTemplate(const std::string& name) {
    // An empty name means that no effect is set, so it skips the lookup.
    return name.empty() ? nullptr : Engine::Instance()->scene().FindTemplate(name);
}

}  // namespace

void Helper::ShowTextDamage(float damage, const Vector3& position, ETextDamageType type) {
    if (TextDamage* text = SpawnText(position)) text->InitText(damage, type);
}

void Helper::ShowTextMiss(const Vector3& position) {
    if (TextDamage* text = SpawnText(position)) text->InitMiss();
}

void Helper::PlayFxBlood(const Vector3& position, float scale) {
    const DataSprite* catalogue = SpriteCatalogue();
    const Template* blood = catalogue != nullptr ? CatalogueTemplate(catalogue->fxHitBlood) : nullptr;
    if (blood != nullptr) SpawnEffect(*blood, position, nullptr, scale);
}

void Helper::PlayFxUpgrade() {
    const DataSprite* catalogue = SpriteCatalogue();
    const Template* fx = catalogue != nullptr ? CatalogueTemplate(catalogue->fxUiUpgare) : nullptr;
    HeroAnchor* hero = HeroAnchor::Instance();
    if (fx != nullptr && hero != nullptr) {
        Transform& anchor = hero->AnchorTransform();
        SpawnEffect(*fx, anchor.position(), &anchor, 1.0f);
    }
    // Stands outside the check, so the sound plays even when the effect or the hero is absent.
    SoundManager::Play(&SoundManager::upgradeSfx);
}

Vector2 Helper::InsideUnitCircle() {
    const float angle = Rng().Range(0.0f, 360.0f) * DEG_TO_RAD;
    // The square root spreads points evenly over the area. A circle of half the radius holds a
    // quarter of the area, and a draw of 0.25 gives exactly the distance 0.5; without the root,
    // points would crowd at the centre.
    const float distance = std::sqrt(Rng().Value());
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

AudioSourcePoolingObj* Helper::SpawnAudioSource(const Template& t) {
    Camera* camera = Engine::Instance()->renderer().mainCamera();
    ObjectPooler* pooler = ObjectPooler::Instance();
    PoolingObject* obj = pooler != nullptr ? pooler->Spawn(t) : nullptr;
    if (obj == nullptr) return nullptr;
    if (camera != nullptr) {
        // The source is moved to the camera before it is attached, so it starts there and then
        // travels with it.
        obj->transform().SetPosition(camera->transform().position());
        obj->transform().SetParent(&camera->transform(), true);
    }
    return obj->gameObject().GetComponent<AudioSourcePoolingObj>();
}

// The arguments are weights relative to each other, not percentages: 1 against 3 yields true three
// times in four.
bool Helper::Random_Conditional(float valueFalse, float valueTrue) {
    WeightedRandomBag<bool> bag;
    bag.AddEntry(false, valueFalse);
    bag.AddEntry(true, valueTrue);
    return bag.GetRandom();
}

// Authored data writes decimals with either separator; a text that is no number logs and reads as 0
// rather than stopping the game.
float Helper::ParseFloat(std::string_view data) {
    if (data.empty()) return 0.0f;
    // The copy can be edited and ends in the null character that strtof needs, which a string_view
    // does not promise.
    std::string text(Trim(data));
    // "1,5" reads as 1.5, but "1,234.5" turns into "1.234.5" and is rejected, so thousands
    // separators cannot be used.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an older error would spoil the
    // check below.
    errno = 0;
    float value = std::strtof(text.c_str(), &end);
    // The whole text must be consumed: "12px" logs and gives 0. Text of spaces alone also logs,
    // whereas empty data returned 0 silently above.
    if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE) {
        DebugCustom::LogError(std::string("Wrong Input data, ") + std::string(data));
        return 0.0f;
    }
    return value;
}

int Helper::ParseInt(std::string_view data) {
    if (data.empty()) return 0;
    std::string text(Trim(data));
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // Accepts whole decimal numbers only, so "1.5" fails at the point. The explicit bounds matter
    // where long is wider than int, as strtol then reports no range error for values that int
    // cannot hold.
    bool ok = !text.empty() && end != nullptr && *end == '\0' && errno != ERANGE && value >= INT32_MIN &&
              value <= INT32_MAX;
    if (!ok) {
        DebugCustom::LogError(std::string("Wrong Input data, ") + std::string(data));
        return 0;
    }
    return static_cast<int>(value);
}

// Reads text such as "{atk:5}{hp:10}" into key and value pairs. Splitting at "}{" leaves "{atk:5"
// and "hp:10}", whose outer braces are then stripped. The pairs are copied into strings, so the
// result does not depend on str staying alive.
OrderedMap<std::string> Helper::GetSubStats(std::string_view str) {
    OrderedMap<std::string> result;
    size_t start = 0;
    while (start < str.size()) {
        size_t sep = str.find("}{", start);
        std::string_view piece = str.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        // Skips both characters of the separator, or moves to the end after the last piece so that
        // the loop finishes.
        start = sep == std::string_view::npos ? str.size() : sep + 2;
        while (!piece.empty() && (piece.front() == '{' || piece.front() == '}')) piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == '{' || piece.back() == '}')) piece.remove_suffix(1);
        if (piece.empty()) continue;
        std::vector<std::string_view> parts;
        size_t p = 0;
        while (p <= piece.size()) {
            size_t colon = piece.find(':', p);
            std::string_view part = piece.substr(p, colon == std::string_view::npos ? std::string_view::npos : colon - p);
            // Empty parts are dropped, so "atk::5" reads like "atk:5".
            if (!part.empty()) parts.push_back(part);
            if (colon == std::string_view::npos) break;
            p = colon + 1;
        }
        // A piece without a value is passed over silently, parts after the second are ignored, and
        // a key that is already present is logged.
        if (parts.size() >= 2 && !result.Add(std::string(parts[0]), std::string(parts[1]))) {
            DebugCustom::LogError(fmt::format("Duplicate sub-stat key {}", parts[0]));
        }
    }
    return result;
}

std::string Helper::GetDottedNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits are taken from the right, and a comma goes in before the fourth, the seventh and
        // so on: 1234567 becomes 1,234,567. The sign is added last, so it does not count as a
        // digit.
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

// Writes the hour of the day, so spans of a day or more lose their whole days.
std::string Helper::ConvertTimer(int second) {
    if (second < 0) return "";
    TimeSpan span = TimeSpan::FromSeconds(second);
    // 125 seconds give 02:05 and 3725 give 01:02:05. Testing the total hours keeps three fields at
    // exactly one day, which reads 00:00:00.
    if (span.TotalHours() >= 1.0) {
        return TwoDigits(span.Hours()) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
    }
    return TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

std::string Helper::GetPercent(float minVal, float currentValue, float totalvalue) {
    // Worked in double so that a third reads 33.33333, not the float's 33.33334.
    double p = static_cast<double>(currentValue) / totalvalue * 100.0;
    if (p < minVal) p = minVal;
    // Five fixed decimals guarantee a point, which stops the removal of zeros: 100.00000 shrinks
    // to 100 and not to 1. A quarter gives 25%.
    std::string text = fmt::format("{:.5f}", p);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + "%";
}

std::string Helper::GetTranslation(const std::string& key) {
    return TextKey::Text(key);
}

std::string Helper::TimeToString(const TimeSpan& span) {
    std::string minutes = std::to_string(span.Minutes());
    std::string seconds = std::to_string(span.Seconds());
    // The arguments are views into the two strings above, which must therefore outlive the
    // formatting call.
    FormatArg args[] = {std::string_view(minutes), std::string_view(seconds)};
    return FormatTranslation("lb_time_to_string", args);
}

std::string Helper::FormatTranslation(const std::string& key, std::span<const FormatArg> args) {
    return CompositeFormat::Format(GetTranslation(key), args);
}

std::string Helper::FormatTranslation(const std::string& key, std::string_view arg) {
    const FormatArg args[] = {arg};
    return FormatTranslation(key, args);
}

// Takes the direction in the x-z plane and ignores y, unlike the overload below, which works on x
// and y.
float Helper::getAngle(const Vector3& dir) { return NormalisedAngle(std::atan2(dir.z, dir.x) * RAD_TO_DEG); }

float Helper::getAngle(float x, float y) { return NormalisedAngle(std::atan2(y, x) * RAD_TO_DEG); }

float Helper::Get2DAngle(const Vector3& dir) {
    float a = NormalisedAngle(std::atan2(dir.y, dir.x) * RAD_TO_DEG);
    // Undoes the turn made by NormalisedAngle, giving an anticlockwise angle from the x axis
    // without negative values: straight up gives 90, and straight down goes from 180 through -90
    // to 270.
    float result = 90.0f - a;
    if (result < 0.0f) result += 360.0f;
    if (result > 360.0f) result -= 360.0f;
    return result;
}

// Adds or removes whole turns: -30 becomes 330 and 370 becomes 10. Exactly 360 is left as it is,
// so callers must not take the result to be below 360.
float Helper::Get360Angle(float angle) {
    while (angle < 0.0f) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    return angle;
}

// 190 becomes -170. Both ends are kept, so -180 and 180 remain two different results for the same
// direction.
float Helper::Get180Anlge(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

// Cuts towards zero instead of rounding: 1.239 gives 1.23 and -1.239 gives -1.23.
float Helper::GetFloat2(float f) { return std::trunc(f * 100.0f) / 100.0f; }

float Helper::Cos(float angle) { return std::cos(angle * DEG_TO_RAD); }

float Helper::Sin(float angle) { return std::sin(angle * DEG_TO_RAD); }

Vector3 Helper::GetDirectionFromAngle(float angle) { return {Cos(angle), Sin(angle), 0.0f}; }

Vector3 Helper::GetPositionFromAngle(const Vector3& start, float angle, float distance) {
    // The offset lies in the x-y plane, so the z of start is kept.
    return start + Vector3{Cos(angle) * distance, Sin(angle) * distance, 0.0f};
}

// Objects lower on the screen get the higher order: y = 1.5 gives -1500 and y = -2 gives 2000.
// Differences under a thousandth of a unit may fall on the same order.
int Helper::GetSorting(const Vector3& pos) { return static_cast<int>(-1000.0f * pos.y); }

// Rings of whole units give an approximately nearest target for a handful of cheap queries.
Collider2D* Helper::GetInRangeTarget(const Vector3& pos, float MaxRangeCheck, uint32_t layerMask) {
    Physics2D& physics = Engine::Instance()->physics();
    Collider2D* found[1] = {nullptr};
    // The smaller circles were empty, so whatever the first successful one reports is less than
    // about one unit farther than the nearest. Only whole radii are tried: a limit of 3.5 checks
    // 1, 2 and 3, and a limit below 1 finds nothing.
    for (int radius = 1; static_cast<float>(radius) <= MaxRangeCheck; ++radius) {
        if (physics.OverlapCircle(Vector2(pos), static_cast<float>(radius), layerMask, found, 1) > 0) return found[0];
    }
    return nullptr;
}

namespace {

// Enough for any blast the weapons make; further colliders in a crowd are left out.
constexpr int CAST_CAPACITY = 256;

uint32_t EnemyLayerMask() { return CollisionMatrix::LayerBit(Constant::CollisionLayerIndex("Enemy")); }

int Strike(Collider2D* const* found, int count, float damage, float force, Transform* target, const Template* fxHit,
           float fxScale, bool shocked, bool crit, std::vector<Enemy*>* hitEnemies, DamageSource source) {
    // With no AreaStrike in the world nothing is struck, and the result is 0 hits.
    AreaStrike* strike = AreaStrike::Instance();
    return strike != nullptr ? strike->Strike(found, count, damage, force, target, fxHit, fxScale, shocked, crit,
                                              hitEnemies, source)
                             : 0;
}

}  // namespace

int Helper::CastDamage(const Vector3& pos, float radius, float damage, float force, Transform* target,
                       const Template* _fxHit, float _fxScale, bool shocked, bool crit,
                       std::vector<Enemy*>* hitEnemies, DamageSource source) {
    // The buffer lives on the stack, so the pointers to its entries are good only for the duration
    // of the Strike call.
    Collider2D* found[CAST_CAPACITY];
    const int count = Engine::Instance()->physics().OverlapCircle(Vector2(pos), radius, EnemyLayerMask(), found,
                                                                  CAST_CAPACITY);
    // Returns the number of enemies hit as AreaStrike reports it, not the number of colliders
    // found.
    return Strike(found, count, damage, force, target, _fxHit, _fxScale, shocked, crit, hitEnemies, source);
}

// Differs from the circle version only in the shape of the query; layer, capacity and handling of
// the result must stay alike for both shapes to strike the same things.
int Helper::CastDamage(const Vector3& pos, const Vector2& size, float angle, float damage, float force,
                       Transform* target, const Template* _fxHit, float _fxScale, bool shocked, bool crit,
                       std::vector<Enemy*>* hitEnemies, DamageSource source) {
    Collider2D* found[CAST_CAPACITY];
    const int count = Engine::Instance()->physics().OverlapBox(Vector2(pos), size, angle, EnemyLayerMask(), found,
                                                               CAST_CAPACITY);
    return Strike(found, count, damage, force, target, _fxHit, _fxScale, shocked, crit, hitEnemies, source);
}
