#include "services/TextDamage.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Constant.h"
#include "data/DataSprite.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Template.h"
#include "platform/TextRenderer.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"
#include "services/SpriteManager.h"

namespace {

// Absurd values stop at the 32-bit range rather than overflowing the conversion.
int64_t WholePart(float value) {
    constexpr double LIMIT = std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::trunc(std::fmin(std::fmax(static_cast<double>(value), -LIMIT), LIMIT)));
}

}  // namespace

const DataSprite& TextDamage::Settings() {
    static const DataSprite DEFAULTS;
    const SpriteManager* manager = SpriteManager::Instance();
    return manager != nullptr && manager->dataSprite != nullptr ? *manager->dataSprite : DEFAULTS;
}

// A reused text starts from nothing, so that every number grows to its own size. With the numbers
// switched off a text still lives out its time unseen: its drift draws from the run's random numbers and
// its place in the pool caps the others, so leaving it out would change the run.
void TextDamage::OnSpawn() {
    textDamage->SetEnabled(DisplaySettings::Current().damageNumbers);
    textDamage->SetSize(0.0f);
    textDamage->SetColor(textDamage->GetColor().WithAlpha(0.0f));
}

void TextDamage::InitText(float value, ETextDamageType type) {
    const bool heal = type == ETextDamageType::Heal;
    char* first = digits_.data();
    char* last = digits_.data() + digits_.size();
    if (heal) *first++ = '+';
    const int64_t whole = heal ? WholePart(value) : WholePart(std::fabs(value));
    char* end = std::to_chars(first, last, whole).ptr;
    textDamage->SetText(std::string_view(digits_.data(), static_cast<size_t>(end - digits_.data())));

    const DataSprite& settings = Settings();
    StopTweens();
    const Vector2 drift = Helper::InsideUnitCircle() * settings.textRandomOffset;
    engine().scheduler().TweenMove(transform(), transform().position() + drift.ToVector3(),
                                   settings.fadeTime);
    switch (type) {
        case ETextDamageType::Hit:
            textDamage->SetColor(settings.normalHitColor.WithAlpha(0.0f));
            GrowTo(settings.normalTextSize, settings.fadeTime);
            break;
        case ETextDamageType::Crit:
            textDamage->SetColor(settings.critHitColor.WithAlpha(0.0f));
            GrowTo(settings.critTextSize, settings.fadeTime);
            break;
        case ETextDamageType::PlayerHit:
            textDamage->SetColor(settings.playerHitTextColor.WithAlpha(0.0f));
            GrowTo(settings.playerHitTextSize, settings.fadeTime);
            break;
        case ETextDamageType::Heal:
            textDamage->SetColor(settings.healTextColor.WithAlpha(0.0f));
            GrowTo(settings.healTextSize, settings.fadeTime);
            break;
    }
    FadeIn(settings.fadeTime);
}

void TextDamage::InitMiss() {
    const DataSprite& settings = Settings();
    textDamage->SetText(MISS_TEXT);
    StopTweens();
    textDamage->SetColor(settings.missTextColor.WithAlpha(0.0f));
    GrowTo(settings.missTextSize, settings.fadeTime);
    FadeIn(settings.missTextTime);
}

void TextDamage::GrowTo(float fontSize, float duration) {
    const float worldSize = fontSize * Settings().textUnitsPerSize;
    engine()
        .scheduler()
        .TweenFloat(textDamage->size(), worldSize, duration,
                    [this](float size) { textDamage->SetSize(size); })
        .SetTarget(this)
        .SetLink(gameObject());
}

void TextDamage::FadeIn(float duration) {
    engine().scheduler().TweenAlpha(*textDamage, 1.0f, duration).OnComplete([this] { FadeOut(); });
}

// The drift and the growth end with the fade-in, so only the fade is left to run.
void TextDamage::FadeOut() {
    engine().scheduler().TweenAlpha(*textDamage, FADE_OUT_ALPHA, Settings().fadeTime).OnComplete([this] {
        Despawn();
    });
}

// A text's timed work is its tweens: the drift, the growth and the fades.
void TextDamage::StopTweens() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(&transform());
    scheduler.KillTweens(static_cast<const ColorTarget*>(textDamage));
    scheduler.KillTweens(static_cast<const void*>(this));
}

void TextDamage::Despawn() {
    StopTweens();
    PoolingObject::Despawn();
}

Template TextDamage::MakeTemplate(const std::string& name) {
    return Template(name, [name](Scene& scene) {
        GameObject* root = scene.CreateGameObject(name);
        auto* text = root->AddComponent<TextDamage>();
        text->textDamage = root->AddComponent<TextRenderer>();
        text->textDamage->SetFont(FontStyle::Bold);
        text->textDamage->SetShadow(Color::Black().WithAlpha(0.6f));
        text->textDamage->SetSortingLayer(Constant::SortingLayerIndex("UI"));
        return root;
    });
}
