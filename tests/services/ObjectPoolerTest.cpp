/*
 * Runs the object pool through the spawn and despawn helpers in a real engine with one scene.
 * Objects come from a template, go back to the pool on despawn and are expected out again on a
 * later spawn, and the pool's counters are read in between. Spawned components count their own
 * spawns and cleanups, so a test tells a reused object from a new one by pointer and by counter.
 * The spawn calls take no pooler, so one has to be in the scene and initialised before the first
 * of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"

namespace {

// The cleanup is counted before the base call, so even a despawn that the pool ignores raises it.
// The base call is what hands the object back; without it nothing would ever be reused.
struct Shell : PoolingObject {
    int spawns = 0;
    int cleanups = 0;
    void OnSpawn() override { ++spawns; }
    void Despawn() override {
        ++cleanups;
        PoolingObject::Despawn();
    }
};

class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pooler = engine.scene().CreateGameObject("pooler")->AddComponent<ObjectPooler>();
        pooler->Init();
    }

    static Template MakeTemplate(const std::string& name, bool parked = false) {
        // The name is captured by value because the builder runs at spawn time, when the string
        // passed in may be long gone.
        return Template(name, [name, parked](Scene& s) {
            GameObject* go = s.CreateGameObject(name);
            go->AddComponent<Shell>()->dontNeedDespawn = parked;
            return go;
        });
    }

    Engine engine;
    // A plain pointer to a component that lives in the engine's scene, so it is good only while
    // the engine lives.
    ObjectPooler* pooler = nullptr;
    Template shell = MakeTemplate("shell");
};

TEST_F(ObjectPoolerTest, FirstSpawnCreatesThenFreeObjectsComeBackFirstInFirstOut) {
    Shell* a = Helper::Spawn<Shell>(shell, {1, 2, 0}, nullptr);
    Shell* b = Helper::Spawn<Shell>(shell, {0, 0, 0}, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 0}));
    // Both shells were made on demand and handed straight out, so none waits.
    EXPECT_EQ(pooler->poolingDict().at("shell").freeCount(), 0u);

    a->Despawn();
    b->Despawn();
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The shell returned first leaves first, so the order of the two despawns decides the order of
    // these two spawns.
    EXPECT_EQ(Helper::Spawn<Shell>(shell, {}, nullptr), a);
    EXPECT_EQ(Helper::Spawn<Shell>(shell, {}, nullptr), b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->spawns, 2);
    EXPECT_EQ(engine.scene().objectCount(), 3u) << "the pooler and two shells, no more copies";
}

TEST_F(ObjectPoolerTest, ReserveMakesCopiesUntilEnoughWaitAndSpawningThemMakesNone) {
    Shell* lying = Helper::Spawn<Shell>(shell, {0, 0, 0}, nullptr);
    ASSERT_NE(lying, nullptr);
    // The number asked for is how many must wait, not how many exist: one is out and two have to
    // wait, which makes three created.
    pooler->Reserve(shell, 2);
    const ObjectPooler::Pool& pool = pooler->poolingDict().at("shell");
    EXPECT_EQ(pool.freeCount(), 2u);
    EXPECT_EQ(pool.created, 3u);
    EXPECT_EQ(pooler->ActiveCount("shell"), 1u);
    // Two already wait and one is asked for, so nothing is made and nothing is thrown away.
    pooler->Reserve(shell, 1);
    EXPECT_EQ(pool.created, 3u) << "enough already wait";

    Shell* a = Helper::Spawn<Shell>(shell, {1, 0, 0}, nullptr);
    Shell* b = Helper::Spawn<Shell>(shell, {2, 0, 0}, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(pool.created, 3u);
    EXPECT_TRUE(a->gameObject().activeSelf() && b->gameObject().activeSelf());
    // One spawn, although the copy was made earlier by the reserve: building a waiting copy does
    // not count as spawning it.
    EXPECT_EQ(a->spawns, 1);
}

TEST_F(ObjectPoolerTest, SecondDespawnIsIgnoredSoNothingIsHandedOutTwice) {
    Shell* a = Helper::Spawn<Shell>(shell, {}, nullptr);
    std::vector<std::string> lines;
    auto previous = DebugCustom::SetSink([&](DebugCustom::Level, std::string_view l) { lines.emplace_back(l); });
    a->Despawn();
    a->Despawn();
    // The sink writes to a local vector by reference, so the earlier sink goes back before that
    // vector goes out of scope.
    DebugCustom::SetSink(previous);
    Shell* first = Helper::Spawn<Shell>(shell, {}, nullptr);
    Shell* second = Helper::Spawn<Shell>(shell, {}, nullptr);
    EXPECT_EQ(first, a);
    // Had the second despawn queued the shell again, both spawns would return the same object.
    EXPECT_NE(second, a);
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(ObjectPoolerTest, ParkedObjectsStayEnabledUnderThePooler) {
    Template parked = MakeTemplate("parked", true);
    Shell* p = Helper::Spawn<Shell>(parked, {5, 5, 0}, nullptr);
    p->Despawn();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->transform().parent(), &pooler->transform());
    // A parked object is not disabled; it is moved out of the way to z = -100, and the next spawn
    // has to bring it back from there.
    EXPECT_EQ(p->transform().position(), (Vector3{0, 0, -100}));
    EXPECT_EQ(Helper::Spawn<Shell>(parked, {}, nullptr), p);
    EXPECT_EQ(p->spawns, 2);
}

TEST_F(ObjectPoolerTest, DespawnOfUnknownKeyFilesItAsFree) {
    GameObject* go = engine.scene().CreateGameObject("placed");
    Shell* placed = go->AddComponent<Shell>();
    // This object never came out of the pool, and no pool exists for the key yet. The key alone
    // decides where it is filed, so the next spawn of that template gets it.
    placed->poolingKey = "shell";
    Helper::Despawn(placed);
    // A null despawn does nothing, so callers need not check first.
    Helper::Despawn(nullptr);
    EXPECT_EQ(Helper::Spawn<Shell>(shell, {}, nullptr), placed);
}

TEST_F(ObjectPoolerTest, ClearPoolRunsEachOwnDespawnThenDestroysEverything) {
    Shell* a = Helper::Spawn<Shell>(shell, {}, nullptr);
    Shell* b = Helper::Spawn<Shell>(shell, {}, nullptr);
    b->Despawn();
    // These references turn empty when their object is destroyed, whereas the plain pointers would
    // dangle after the next frame.
    Ref<Shell> ra(a);
    Ref<Shell> rb(b);
    pooler->ClearPool();
    // Read before the frame runs, because the destruction is carried out there and the shell is
    // still readable until then.
    EXPECT_EQ(a->cleanups, 1);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(pooler->poolingDict().empty());
    Shell* fresh = Helper::Spawn<Shell>(shell, {}, nullptr);
    // The counter shows that the object is new. Comparing pointers would not, since a new object
    // may get the address of a destroyed one.
    EXPECT_EQ(fresh->spawns, 1) << "a new copy after clearing";
}

TEST_F(ObjectPoolerTest, SpawnEffectResetsRotation) {
    Shell* a = Helper::SpawnEffect<Shell>(shell, {}, nullptr);
    // A turn left over from the first use, which the next effect spawn must not inherit.
    a->transform().SetRotation(45);
    a->Despawn();
    Shell* again = Helper::SpawnEffect<Shell>(shell, {2, 0, 0}, nullptr);
    EXPECT_EQ(again, a);
    EXPECT_FLOAT_EQ(again->transform().rotation(), 0.0f);
}

}  // namespace
