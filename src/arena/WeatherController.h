#pragma once

#include <string>

#include "platform/Disposable.h"
#include "platform/Ref.h"
#include "services/Singleton.h"

class GameObject;
class SpriteCache;
class Template;
class Transform;
class WeatherData;
struct WeatherConfig;

// Gives each day of a run its weather: the ground's tint and an effect over the view or the HUD. The
// first days keep the first weather; later days walk the list, and past its end each day draws one.
class WeatherController : public Singleton<WeatherController> {
public:
    // Days up to this one use the first weather.
    static constexpr int32_t FIRST_WEATHER_DAYS = 11;
    // The effect covers more than the view, so drifting particles enter it from outside.
    static constexpr float VIEW_COVER = 1.4f;

    // The current day's weather; the day number must already be the new day's.
    void SetWeather();
    void ClearWeather();
    // Shows the weather of that name in place of the current one, for testers; false when none has it.
    bool ShowWeather(const std::string& name);
    // Which weather a day gets: by its number while the list lasts, then one drawn at random.
    size_t WeatherIndex(int32_t day) const;

    static std::string TemplateName(const std::string& weatherName) { return "Weather_" + weatherName; }
    // The effect of a weather that has one: particles emitted over an area sized to the view.
    static Template MakeTemplate(const WeatherConfig& config, const SpriteCache& sprites);

    const WeatherData* data = nullptr;
    // The in-run HUD, parent of the effects that belong to it.
    Transform* hudParent = nullptr;
    Ref<GameObject> currentFx;

    void OnEnable() override;
    void OnDisable() override;
    // The effect shows only while the player's options let weather effects play; the tint stays.
    void ApplyEffectOption();

private:
    void ShowWeather(const WeatherConfig& weather);

    Disposable optionsChange_;
};
