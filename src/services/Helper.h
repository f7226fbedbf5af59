#pragma once

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DamageSource.h"
#include "data/CompositeFormat.h"
#include "data/EItemInGame.h"
#include "data/EnumInfo.h"
#include "data/OrderedMap.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/TimeSpan.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "services/ETextDamageType.h"
#include "services/ObjectPooler.h"
#include "services/WeightedRandomBag.h"

class AnimationEffect;
class AudioSourcePoolingObj;
class Collider2D;
class Enemy;

// Small utilities shared by every subsystem: weighted picks, parsing, formatting, angles and
// screen queries. The pooling entry points live in the same class.
class Helper {
public:
    template <class T>
    using WeightedRandomBag = ::WeightedRandomBag<T>;
    // A weight table walked in its insertion order.
    template <class T>
    using WeightMap = std::vector<std::pair<T, float>>;

    template <class T>
    static T From(const WeightMap<T>& map);
    template <class T>
    static T GetRandomByPercent(const WeightMap<T>& map) { return From(map); }
    // Draws listCount distinct keys, consuming them from the caller's map. Asking for more keys than
    // the map holds logs "Input Wrong " and yields an empty list.
    template <class T>
    static std::vector<T> GetRandomListByPercent(WeightMap<T>& map, int listCount);
    static bool Random_Conditional(float valueFalse, float valueTrue);
    template <class E>
    static E GetRandomEnum();
    template <class E>
    static std::vector<E> GetListEnum();

    static float ParseFloat(std::string_view data);
    static int ParseInt(std::string_view data);
    template <class E>
    static bool TryToEnum(std::string_view value, E& result);
    static OrderedMap<std::string> GetSubStats(std::string_view str);

    static std::string GetDottedNumber(long long value);
    static std::string ConvertTimer(int second);
    static std::string GetPercent(float minVal, float currentValue, float totalvalue);
    static std::string GetTranslation(const std::string& key);
    // The text for `key` with its "{n}" placeholders filled in.
    static std::string FormatTranslation(const std::string& key, std::span<const FormatArg> args);
    static std::string FormatTranslation(const std::string& key, std::string_view arg);
    static std::string TimeToString(const TimeSpan& span);

    static float getAngle(const Vector3& dir);
    static float getAngle(float x, float y);
    static float Get2DAngle(const Vector3& dir);
    static float Get360Angle(float angle);
    static float Get180Anlge(float angle);
    static float GetFloat2(float f);
    static float Cos(float angle);
    static float Sin(float angle);
    static Vector3 GetDirectionFromAngle(float angle);
    static Vector3 GetPositionFromAngle(const Vector3& start, float angle, float distance);
    static int GetSorting(const Vector3& pos);

    // Pooled spawning: every short-lived object comes from ObjectPooler and goes back through Despawn.
    template <class T>
    static T* Spawn(const Template& t, const Vector3& position, Transform* parentTransform);
    // Placed like Spawn, with identity rotation; the scale is left as the template or last use had it.
    template <class T>
    static T* SpawnEffect(const Template& t, const Vector3& position, Transform* parentTransform);
    template <class T>
    static T* SpawnUI(const Template& t, Transform* parentTransform);
    // Placed on the main camera and parented to it, so the sound follows the view.
    static AudioSourcePoolingObj* SpawnAudioSource(const Template& t);
    static void Despawn(PoolingObject* obj);
    // Placed like Spawn with identity rotation and a local scale of fxScale on every axis; none while
    // AnimationEffect::MAX_ALIVE of that kind are already playing.
    static AnimationEffect* SpawnEffect(const Template& t, const Vector3& position, Transform* parentTransform,
                                        float fxScale);
    // Copies of the effect for this many playing at once (at most AnimationEffect::MAX_ALIVE), made now
    // rather than in the frame that plays them.
    static void ReserveEffect(const Template& t, size_t playing);
    // The floating number of a hit or a heal, and the word shown on an evasion.
    static void ShowTextDamage(float damage, const Vector3& position, ETextDamageType type);
    static void ShowTextMiss(const Vector3& position);
    static void PlayFxBlood(const Vector3& position, float scale);
    // The upgrade effect on the player, following it, with the upgrade sound.
    static void PlayFxUpgrade();
    // A uniformly random point of the unit disc.
    static Vector2 InsideUnitCircle();

    // The nearest collider of the mask found by testing rings of whole-unit radius 1..MaxRangeCheck.
    static Collider2D* GetInRangeTarget(const Vector3& pos, float MaxRangeCheck, uint32_t layerMask);
    // Area damage of the player's side: every enemy on the "Enemy" layer inside the circle (or the box of
    // that size turned by angle degrees) takes TakeDamage and gets fxHit spawned on it at fxScale when one
    // is given. Returns how many enemies were hit and appends them to hitEnemies when it is given.
    static int CastDamage(const Vector3& pos, float radius, float damage, float force, Transform* target,
                          const Template* _fxHit, float _fxScale, bool shocked, bool crit,
                          std::vector<Enemy*>* hitEnemies = nullptr, DamageSource source = {});
    static int CastDamage(const Vector3& pos, const Vector2& size, float angle, float damage, float force,
                          Transform* target, const Template* _fxHit, float _fxScale, bool shocked, bool crit,
                          std::vector<Enemy*>* hitEnemies = nullptr, DamageSource source = {});

private:
    static Random& Rng() { return Engine::Instance()->random(); }
};

template <class T>
T* Helper::Spawn(const Template& t, const Vector3& position, Transform* parentTransform) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    PoolingObject* obj = pooler != nullptr ? pooler->Spawn(t) : nullptr;
    if (obj == nullptr) return nullptr;
    obj->transform().SetParent(parentTransform, true);
    obj->transform().SetPosition(position);
    return obj->gameObject().GetComponent<T>();
}

template <class T>
T* Helper::SpawnEffect(const Template& t, const Vector3& position, Transform* parentTransform) {
    T* obj = Spawn<T>(t, position, parentTransform);
    if (obj != nullptr) obj->transform().SetRotation(0.0f);
    return obj;
}

template <class T>
T* Helper::SpawnUI(const Template& t, Transform* parentTransform) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    PoolingObject* obj = pooler != nullptr ? pooler->Spawn(t) : nullptr;
    if (obj == nullptr) return nullptr;
    obj->transform().SetParent(parentTransform, true);
    return obj->gameObject().GetComponent<T>();
}


template <class T>
T Helper::From(const WeightMap<T>& map) {
    WeightedRandomBag<T> bag;
    for (const auto& [key, weight] : map) bag.AddEntry(key, weight);
    return bag.GetRandom();
}

template <class T>
std::vector<T> Helper::GetRandomListByPercent(WeightMap<T>& map, int listCount) {
    std::vector<T> result;
    if (static_cast<int>(map.size()) < listCount) {
        DebugCustom::LogError("Input Wrong ");
        return result;
    }
    if (static_cast<int>(map.size()) == listCount) {
        for (const auto& entry : map) result.push_back(entry.first);
        return result;
    }
    for (int i = 0; i < listCount; ++i) {
        T picked = From(map);
        result.push_back(picked);
        std::erase_if(map, [&](const std::pair<T, float>& e) { return e.first == picked; });
    }
    return result;
}

template <class E>
E Helper::GetRandomEnum() {
    return static_cast<E>(EnumInfo<E>::FIRST + Rng().Range(0, EnumCount<E>()));
}

template <class E>
std::vector<E> Helper::GetListEnum() {
    auto values = EnumValues<E>();
    return {values.begin(), values.end()};
}

template <class E>
bool Helper::TryToEnum(std::string_view value, E& result) {
    if (TryParseEnum(value, result)) return true;
    std::string text(value);
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && end != nullptr && *end == '\0' && IsEnumValue<E>(number)) {
        result = static_cast<E>(number);
        return true;
    }
    result = static_cast<E>(0);
    return false;
}
