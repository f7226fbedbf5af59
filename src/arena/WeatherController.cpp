/*
 * Picks a weather by day number, tints the ground through MapController and spawns a particle
 * effect from a template. SetWeather and the public ShowWeather both clear the old weather, then
 * hand the chosen entry to the private ShowWeather, which stores the new effect in currentFx.
 * MakeTemplate names its template with TemplateName, the same key used later to instantiate it.
 * While the controller is enabled, an options event switches the held effect on or off.
 */
#include "arena/WeatherController.h"

#include <algorithm>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "data/WeatherData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "services/DisplaySettings.h"
#include "stats/StatsController.h"

namespace {

// Over every sprite of the world, under the canvas.
constexpr const char* WEATHER_LAYER = "FxFlying";
constexpr int WEATHER_ORDER = 1000;

// The emit box is not set here, because it depends on the camera; ShowWeather fills it in once the
// effect exists.
ParticleSystem::Settings Settings(const WeatherFx& fx) {
    ParticleSystem::Settings settings;
    settings.maxParticles = fx.maxParticles;
    settings.emissionRate = fx.emissionRate;
    settings.lifetime = fx.lifetime;
    settings.speedMin = fx.speedMin;
    settings.speedMax = fx.speedMax;
    settings.direction = fx.direction;
    settings.spread = fx.spread;
    settings.startSize = fx.startSize;
    settings.endSize = fx.endSize;
    settings.spin = fx.spin;
    settings.startColor = fx.startColor;
    settings.endColor = fx.endColor;
    // A day opens with its weather already falling, not trickling in.
    settings.prewarm = true;
    return settings;
}

}  // namespace

size_t WeatherController::WeatherIndex(int32_t day) const {
    const size_t count = data != nullptr ? data->lstWeatherConfig.size() : 0;
    if (count == 0) return 0;
    // Clamping comes before the cast, since a negative day offset would become a huge index. With
    // five entries, day 11 gives 0, day 15 gives 4, and day 16 falls through to the draw.
    const auto index = static_cast<size_t>(std::max(day - FIRST_WEATHER_DAYS, 0));
    if (index < count) return index;
    // Each call draws afresh, so asking twice about the same late day can give two answers.
    return static_cast<size_t>(engine().random().Range(0, static_cast<int>(count)));
}

void WeatherController::SetWeather() {
    ClearWeather();
    if (data == nullptr || data->lstWeatherConfig.empty()) return;
    const StatsController* stats = StatsController::Instance();
    // Without stats the day counts as 1, which gives the first weather.
    ShowWeather(data->lstWeatherConfig[WeatherIndex(stats != nullptr ? stats->CurrentWave() : 1)]);
}

bool WeatherController::ShowWeather(const std::string& name) {
    if (data == nullptr) return false;
    for (const WeatherConfig& weather : data->lstWeatherConfig) {
        if (weather.name != name) continue;
        // Clearing waits until a name matches, so an unknown name leaves the current weather in
        // place.
        ClearWeather();
        ShowWeather(weather);
        return true;
    }
    return false;
}

void WeatherController::ShowWeather(const WeatherConfig& weather) {
    // The tint comes before the effect check, so a weather without an effect still colours the
    // ground. It also replaces the fade to white that ClearWeather has just started.
    if (MapController* map = MapController::Instance()) map->SetBG(weather.bgColor);
    if (!weather.fx) return;
    Camera* camera = Camera::main();
    Transform* parent = weather.isUI ? hudParent : (camera != nullptr ? &camera->transform() : nullptr);
    GameObject* fx = scene().Instantiate(TemplateName(weather.name), parent);
    if (fx == nullptr) return;
    fx->transform().SetLocalPosition(Vector3::Zero());
    if (auto* particles = fx->GetComponent<ParticleSystem>(); particles != nullptr && camera != nullptr) {
        ParticleSystem::Settings settings = particles->settings();
        // A view of 10 by 20 gives a box of 14 by 28. It is measured once, when the effect is
        // spawned.
        settings.emitBox = camera->viewSize() * VIEW_COVER;
        particles->SetSettings(settings);
    }
    currentFx = fx;
    // Applies the option now, as the event handler runs only when the event is raised.
    ApplyEffectOption();
}

void WeatherController::ApplyEffectOption() {
    if (GameObject* fx = currentFx.get()) fx->SetActive(DisplaySettings::Current().weatherEffects);
}

void WeatherController::OnEnable() {
    // The handler captures this, so the subscription is held and dropped in OnDisable.
    optionsChange_ = engine().events().SubscribeDisposable(Constant::ON_DISPLAY_OPTIONS_CHANGE,
                                                           [this](const EventPayload&) { ApplyEffectOption(); });
}

void WeatherController::OnDisable() {
    optionsChange_.Dispose();
}

void WeatherController::ClearWeather() {
    if (GameObject* fx = currentFx.get()) scene().Destroy(fx);
    currentFx = nullptr;
    if (MapController* map = MapController::Instance()) map->ResetBG();
}

Template WeatherController::MakeTemplate(const WeatherConfig& config, const SpriteCache& sprites) {
    const WeatherFx fx = config.fx.value_or(WeatherFx{});
    const Sprite* found = sprites.Find(fx.sprite);
    const Sprite sprite = found != nullptr ? *found : Sprite();
    const std::string name = TemplateName(config.name);
    // The lambda copies what it needs, so it can run after config and the sprite cache reference
    // are out of reach.
    return Template(name, [name, fx, sprite](Scene& scene) {
        GameObject* root = scene.CreateGameObject(name);
        auto* particles = root->AddComponent<ParticleSystem>();
        particles->SetSettings(Settings(fx));
        particles->SetSprite(sprite);
        particles->SetSortingLayer(Constant::SortingLayerIndex(WEATHER_LAYER));
        particles->SetSortingOrder(WEATHER_ORDER);
        return root;
    });
}
