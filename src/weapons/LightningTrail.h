#pragma once

#include "platform/Vector3.h"
#include "services/AnimationEffect.h"

struct EffectConfig;
class SpriteCache;
class Template;

// The lightning sprite the chain weapons stretch between two points; it plays and leaves like any
// effect.
class LightningTrail : public AnimationEffect {
public:
    // Centred between the points, turned along them and as wide as they are apart.
    void SetLine(const Vector3& start, const Vector3& end);

    // A line from the pool between two points; none while the effect's cap is reached.
    static void SpawnLine(const Template& line, const Vector3& start, const Vector3& end);

    static Template MakeTemplate(const EffectConfig& config, const SpriteCache& sprites);
};
