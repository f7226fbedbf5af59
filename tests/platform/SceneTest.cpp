/*
 * Drives a Scene through Engine::Frame and checks the order and timing of behaviour callbacks.
 * Small behaviours append lines such as "a:update" to a shared log, which the tests compare with
 * the expected sequence. Within a frame the updates come first, then the fixed steps, then the
 * late updates, each phase in creation order, and objects passed to Destroy go at the end. Other
 * tests cover handles to reused slots, activity inherited from parents, templates, and objects
 * created or destroyed in the middle of a phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

// Does not override FixedUpdate, so a fixed step leaves no line from it in the log.
struct Recorder : Behaviour {
    explicit Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_->push_back(tag_ + ":awake"); }
    void OnEnable() override { log_->push_back(tag_ + ":enable"); }
    void OnDisable() override { log_->push_back(tag_ + ":disable"); }
    void OnDestroy() override { log_->push_back(tag_ + ":destroy"); }
    void Update() override { log_->push_back(tag_ + ":update"); }
    void LateUpdate() override { log_->push_back(tag_ + ":late"); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Behaviours that act in some phases only; the scene stops calling the others' empty defaults.
struct Idle : Behaviour {};

// Shared base that overrides no callback itself, so a derived type logs just the phases it
// overrides.
struct Tagged : Behaviour {
    Tagged(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Log(const char* phase) { log_->push_back(tag_ + ":" + phase); }
    std::vector<std::string>* log_;
    std::string tag_;
};

struct UpdateOnly : Tagged {
    using Tagged::Tagged;
    void Update() override { Log("update"); }
};

struct FixedOnly : Tagged {
    using Tagged::Tagged;
    void FixedUpdate() override { Log("fixed"); }
};

struct LateOnly : Tagged {
    using Tagged::Tagged;
    void LateUpdate() override { Log("late"); }
};

struct AllPhases : Tagged {
    using Tagged::Tagged;
    void Update() override { Log("update"); }
    void FixedUpdate() override { Log("fixed"); }
    void LateUpdate() override { Log("late"); }
};

struct Sibling : Component {};

struct NeedsSibling : Behaviour {
    // Looks once, at Awake, so the result shows whether the sibling was already attached at that
    // moment.
    void Awake() override { foundSibling = gameObject().GetComponent<Sibling>() != nullptr; }
    bool foundSibling = false;
};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference
    // comes from the engine.
    Scene& scene = engine.scene();
};

TEST_F(SceneTest, CallbacksRunInCreationOrderAndDestructionIsDeferred) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    a->AddComponent<Recorder>(&log, "a");
    b->AddComponent<Recorder>(&log, "b");
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:update", "b:update",
                                             "a:late", "b:late"}));

    log.clear();
    Ref<GameObject> ref(a);
    scene.Destroy(a);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    // The object is already marked for destruction, so it gets no update in this frame; its
    // disable and destroy lines follow b:late.
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "b:late", "a:disable", "a:destroy"}));
}

TEST_F(SceneTest, ReusedSlotDoesNotReviveOldHandles) {
    GameObject* a = scene.CreateGameObject("a");
    Ref<GameObject> old(a);
    scene.DestroyImmediate(a);
    GameObject* b = scene.CreateGameObject("b");
    ASSERT_EQ(b->id().index, 0u) << "the freed slot is reused";
    // Both objects have had index 0, so a Ref has to tell them apart by more than the index.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(SceneTest, DeactivatingParentDisablesSubtreeAndReactivates) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    // Drops the awake and enable lines, which AddComponent has already caused; the expected list
    // below starts at the disable.
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // This frame runs while the parent is inactive and must add no update or late line for the
    // child. The child's own flag stays true, which is why reactivating the parent is enough to
    // enable it again.
    engine.Frame(1.0f / 60.0f);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(SceneTest, DestroyingParentDestroysChildren) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    Ref<GameObject> childRef(child);
    scene.Destroy(parent);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log.back(), "c:destroy");
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, InstantiateDefersAwakeUntilTreeIsBuilt) {
    // The builder adds NeedsSibling before Sibling on purpose. If Awake ran inside AddComponent
    // here, the lookup would find nothing and foundSibling would stay false.
    Template t("thing", [](Scene& s) {
        GameObject* go = s.CreateGameObject("thing");
        go->AddComponent<NeedsSibling>();
        go->AddComponent<Sibling>();
        return go;
    });
    GameObject* copy = scene.Instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<NeedsSibling>()->foundSibling);
    EXPECT_TRUE(copy->GetComponent<NeedsSibling>()->isActiveAndEnabled());
}

TEST_F(SceneTest, BehaviourCreatedDuringUpdateWaitsForNextFrame) {
    struct Spawner : Behaviour {
        std::vector<std::string>* log = nullptr;
        void Update() override {
            // Without this guard a second object would be created in the second frame, and the
            // test could no longer tell whose update it counts.
            if (spawned) return;
            spawned = true;
            scene().CreateGameObject("late")->AddComponent<Recorder>(log, "late");
        }
        bool spawned = false;
    };
    // The log pointer is set after AddComponent returns, which is early enough because Update
    // first runs in the frame below.
    scene.CreateGameObject("s")->AddComponent<Spawner>()->log = &log;
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:update"), 0);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:update"), 1);
}

TEST_F(SceneTest, EachPhaseKeepsCreationOrderWhileItsListChanges) {
    // One fixed step a frame.
    auto frame = [&] {
        log.clear();
        engine.Frame(Time::FIXED_STEP);
        // Returns a copy, so the clear at the start of the next frame does not touch a result
        // already handed out.
        return log;
    };
    GameObject* idleFirst = scene.CreateGameObject("idleFirst");
    idleFirst->AddComponent<Idle>();
    GameObject* u = scene.CreateGameObject("u");
    u->AddComponent<UpdateOnly>(&log, "u");
    GameObject* both = scene.CreateGameObject("both");
    both->AddComponent<Idle>();
    both->AddComponent<AllPhases>(&log, "all");
    scene.CreateGameObject("f")->AddComponent<FixedOnly>(&log, "f");
    scene.CreateGameObject("l")->AddComponent<LateOnly>(&log, "l");
    // Here the idle behaviour comes after the active one, while in "both" it comes before and
    // idleFirst holds nothing else. Idle entries thus leave the phase lists from the front, the
    // middle and the end, and the rest must keep their order.
    GameObject* tail = scene.CreateGameObject("tail");
    tail->AddComponent<UpdateOnly>(&log, "tail");
    tail->AddComponent<Idle>();
    const std::vector<std::string> everyone{"u:update", "all:update", "tail:update", "all:fixed",
                                            "f:fixed",  "all:late",   "l:late"};
    EXPECT_EQ(frame(), everyone);
    EXPECT_EQ(frame(), everyone) << "after the idle defaults left their phases";

    scene.Destroy(idleFirst);
    u->SetActive(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"all:update", "tail:update", "all:fixed", "f:fixed", "all:late",
                                                 "l:late"}));
    // The behaviour must come back in front of "all", not at the end of the list as a newly added
    // one would.
    u->SetActive(true);
    EXPECT_EQ(frame(), everyone) << "a reactivated behaviour keeps its place";

    // Created between frames, so unlike an object created during Update it takes part in the very
    // next frame, behind the older ones.
    scene.CreateGameObject("late")->AddComponent<AllPhases>(&log, "new");
    scene.Destroy(both);
    EXPECT_EQ(frame(), (std::vector<std::string>{"u:update", "tail:update", "new:update", "f:fixed", "new:fixed",
                                                 "l:late", "new:late"}));
    // Removes the object between frames without waiting for the end of one, so the lists must
    // already be free of it when the next frame starts.
    scene.DestroyImmediate(tail);
    EXPECT_EQ(frame(), (std::vector<std::string>{"u:update", "new:update", "f:fixed", "new:fixed", "l:late",
                                                 "new:late"}));
}

TEST_F(SceneTest, BehaviourDestroyedDuringPhaseGetsNoFurtherCalls) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim != nullptr) scene().Destroy(victim);
            // Cleared so that Destroy is asked for once; in the next frame the pointer would refer
            // to an object that is gone.
            victim = nullptr;
        }
    };
    scene.CreateGameObject("idle")->AddComponent<Idle>();
    auto* killer = scene.CreateGameObject("killer")->AddComponent<Killer>();
    // Created after the killer, so its turn in the update phase is still to come when the killer
    // destroys it. The witness behind it shows that the phase carries on past the skipped entry.
    GameObject* victim = scene.CreateGameObject("victim");
    victim->AddComponent<AllPhases>(&log, "victim");
    scene.CreateGameObject("witness")->AddComponent<AllPhases>(&log, "witness");
    engine.Frame(Time::FIXED_STEP);
    killer->victim = victim;
    // In the first round the victim is marked in the middle of the update phase and must also miss
    // the fixed and late phases. In the second it has been removed.
    for (int i = 0; i < 2; ++i) {
        log.clear();
        engine.Frame(Time::FIXED_STEP);
        EXPECT_EQ(log, (std::vector<std::string>{"witness:update", "witness:fixed", "witness:late"})) << "frame " << i;
    }
}

}  // namespace
