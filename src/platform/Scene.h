#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ObjectId.h"
#include "platform/Template.h"

class Engine;

// Owns every GameObject of the world. Destruction is deferred to FlushDestroyed at the end of the
// frame; ObjectIds of destroyed objects never become valid again.
class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return engine_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    // Destroys at once; only for teardown paths that run outside the frame's callbacks.
    void DestroyImmediate(GameObject* object);
    bool IsAlive(ObjectId id) const;
    GameObject* Find(ObjectId id) const;
    GameObject* FindByName(const std::string& name) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    size_t objectCount() const { return liveCount_; }

    // Templates: Instantiate builds a copy with Awake/OnEnable deferred until the whole tree exists.
    void RegisterTemplate(const Template& t);
    const Template* FindTemplate(const std::string& name) const;
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Behaviour;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    // The behaviours that may act in one phase, in creation order. A slot stays null from its
    // behaviour's destruction or departure until the end of the frame, so a running pass keeps its
    // indices.
    struct PhaseList {
        std::vector<Behaviour*> behaviours;
        bool hasGaps = false;
    };

    void RegisterBehaviour(Behaviour& b);
    void Unlist(Behaviour& b, size_t phase);
    bool IsConstructing() const { return constructionDepth_ > 0; }
    void DeferAwake(GameObject& go);
    void DestroyNow(GameObject& root);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    void ReleaseSlot(GameObject& go);
    void CompactBehaviours();
    template <class Fn>
    void ForEachLiveBehaviour(Behaviour::Phase phase, Fn&& fn);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveCount_ = 0;
    std::array<PhaseList, Behaviour::PHASE_COUNT> phases_;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<GameObject*> destroyScratch_;
    std::vector<ObjectId> deferredAwake_;
    int constructionDepth_ = 0;
    std::unordered_map<std::string, Template> templates_;
};

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out) const {
    for (const Slot& slot : slots_) {
        if (!slot.object || slot.object->destroyed()) continue;
        for (const auto& c : slot.object->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
}
