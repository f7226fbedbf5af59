/*
 * Holds the parts of the constant table that need run-time work: two composed storage keys, the
 * tester flag kept in the world's registry, and the layer name lookups.
 */
#include "core/Constant.h"

#include "platform/Engine.h"
#include "platform/PrefStore.h"

// Built during static initialisation, so static initialisers in other source files must not read
// these two keys.
const std::string Constant::GDPR_SHOWED = "GDPR_SHOWED_" + std::string(Constant::PACKAGE_ID);
const std::string Constant::CONSENT_SETUP = "CONSENT_SETUP_" + std::string(Constant::PACKAGE_ID);

namespace {

struct TesterSwitch {
    bool on = false;
};

}  // namespace

bool Constant::IS_TESTER_TOVIK() {
    const Engine* world = Engine::Instance();
    const TesterSwitch* tester = world != nullptr ? world->registry().Get<TesterSwitch>() : nullptr;
    return tester != nullptr && tester->on;
}

// Without a current world the value is dropped, and the getter answers false.
void Constant::SetTesterTovik(bool value) {
    if (Engine* world = Engine::Instance()) world->registry().Owned<TesterSwitch>().on = value;
}

bool Constant::IS_NEW_PLAYER() { return !Engine::Instance()->prefs().HasKey(NEW_PLAYER()); }

namespace {
// Exact, case-sensitive match: "Object" in the sorting layers gives 2, "object" gives -1.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

int Constant::SortingLayerIndex(std::string_view name) { return IndexOf(SORTING_LAYERS, name); }

int Constant::CollisionLayerIndex(std::string_view name) { return IndexOf(COLLISION_LAYERS, name); }
