/*
 * Checks how a singleton is found, built, replaced and cleared as engines come and go. The
 * instance belongs to a world, so the tests open and close engines in nested scopes and ask for
 * the instance at each stage. Destruction takes effect during a frame, so tests that destroy
 * something step the engine once before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "services/Singleton.h"

namespace {

struct Manager : Singleton<Manager> {
    int awakes = 0;
    int destroys = 0;
    void OnAwake() override { ++awakes; }
    void OnDestroyed() override { ++destroys; }
};

// Names the template from which an absent instance is built. The string must equal the name the
// template is registered under, or the lookup finds nothing to build from.
struct Built : Singleton<Built> {
    static SingletonAttribute singletonAttribute() { return SingletonAttribute("BuiltManager", false); }
};

// Asks for a manager no one made as its world is torn down, as an enemy leaving its spawner does. The
// object is gone afterwards, so what it saw is kept here.
struct LateAsker : Behaviour {
    // Needed beside the result: the pointer is null from the start, so only this flag tells an
    // answer of none from a question never asked.
    static inline bool asked = false;
    static inline Manager* found = nullptr;
    void OnDestroy() override {
        asked = true;
        found = Manager::Instance();
    }
};

Manager* AddManager(Engine& world, const char* name) {
    return world.scene().CreateGameObject(name)->AddComponent<Manager>();
}

TEST(SingletonTest, EachWorldSeesOnlyItsOwnInstance) {
    // Held by pointer so that the test can end this world before it opens the third.
    auto first = std::make_unique<Engine>();
    Manager* firstManager = AddManager(*first, "first");
    EXPECT_EQ(Manager::Instance(), firstManager);
    {
        Engine second;
        EXPECT_EQ(Manager::Instance(), nullptr);
        Manager* secondManager = AddManager(second, "second");
        EXPECT_EQ(Manager::Instance(), secondManager);
    }
    // Closing the inner world makes the outer one current again, with its instance untouched.
    EXPECT_EQ(Manager::Instance(), firstManager);
    first.reset();
    Engine third;
    // A pointer kept from the closed first world would show up here.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonTest, AnAbsentManagerAskedForDuringTeardownIsNone) {
    {
        Engine world;
        world.scene().CreateGameObject("asker")->AddComponent<LateAsker>();
        // Lets the asker live through a frame; the end of the scope then tears the world down and
        // runs its destroy hook.
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(LateAsker::asked);
    EXPECT_EQ(LateAsker::found, nullptr);
}

TEST(SingletonTest, ASecondOneDestroysItselfAndTheFirstStays) {
    Engine world;
    Manager* kept = AddManager(world, "kept");
    // The duplicate's object can still be reached here, because it is removed only in the next
    // frame. The reference then turns empty, which a plain pointer would not.
    Ref<GameObject> duplicate(&AddManager(world, "duplicate")->gameObject());
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_EQ(duplicate.get(), nullptr);
    EXPECT_EQ(kept->awakes, 1);
    // The duplicate's removal must neither destroy the first one nor clear the instance.
    EXPECT_EQ(kept->destroys, 0);
}

TEST(SingletonTest, DestroyingTheInstanceClearsItAndANewOneTakesOver) {
    Engine world;
    Manager* old = AddManager(world, "old");
    world.scene().Destroy(&old->gameObject());
    world.Frame(1.0f / 60.0f);
    // This manager type declares no template, so once it is destroyed the question yields null and
    // nothing is built.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Instantiated());
    Manager* next = AddManager(world, "next");
    EXPECT_EQ(Manager::Instance(), next);
}

TEST(SingletonTest, AnAbsentOneIsBuiltFromItsTemplateOnce) {
    Engine world;
    int builds = 0;
    world.scene().RegisterTemplate(Template("BuiltManager", [&builds](Scene& scene) {
        // Counts the builds, so that a second request that built another copy would be noticed.
        ++builds;
        GameObject* go = scene.CreateGameObject("built");
        go->AddComponent<Built>();
        return go;
    }));
    Built* built = Built::Instance();
    ASSERT_NE(built, nullptr);
    // The builder called the object "built", so this name was given to it afterwards.
    EXPECT_EQ(built->gameObject().name(), "BuiltManager");
    EXPECT_EQ(Built::Instance(), built);
    EXPECT_EQ(builds, 1);
}

TEST(SingletonTest, SetInstanceOverridesAndNullClears) {
    Engine world;
    Manager* manager = AddManager(world, "manager");
    // Clears only the registration. The component stays alive in the scene, which is why it can be
    // set again below.
    Manager::SetInstance(nullptr);
    EXPECT_FALSE(Manager::Instantiated());
    Manager::SetInstance(manager);
    EXPECT_EQ(Manager::Instance(), manager);
}

}  // namespace
