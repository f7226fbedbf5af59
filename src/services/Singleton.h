#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/WorldRegistry.h"
#include "services/SingletonAttribute.h"

// A scene component of which at most one instance lives in a world: every manager is one. It
// registers itself with its world when it wakes and leaves when destroyed; `Instance` reads the
// current world's. A type may declare `static SingletonAttribute singletonAttribute()` to name a
// template built when none exists.
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance();
    static void SetInstance(T* value);
    static bool Instantiated() { return Instance() != nullptr; }
    virtual void Init() {}

    void Awake() final;
    void OnDestroy() final;

protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}
    bool destroyedAsDuplicate() const { return destroyedAsDuplicate_; }

private:
    static T* FindInScene(Scene& scene);

    bool destroyedAsDuplicate_ = false;
};

template <class T>
T* Singleton<T>::Instance() {
    Engine* world = Engine::Instance();
    if (world == nullptr) return nullptr;
    WorldRegistry& registry = world->registry();
    if (T* instance = registry.Get<T>()) return instance;
    // The search runs once per world: managers register as they wake, so a miss stays a miss
    // until one does, and a hot path asking for an absent manager costs a table read.
    // A world tearing its scene down has nothing left to search and must not make anything.
    if (registry.LookedUp<T>() || !world->hasScene()) return nullptr;
    registry.MarkLookedUp<T>();
    T* found = FindInScene(world->scene());
    if (found != nullptr) registry.Set<T>(found);
    return found;
}

template <class T>
void Singleton<T>::SetInstance(T* value) {
    if (Engine* world = Engine::Instance()) world->registry().Set<T>(value);
}

template <class T>
T* Singleton<T>::FindInScene(Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found);
    if (!found.empty()) {
        // Duplicates go at the end of this frame; they are already marked as destroyed.
        for (size_t i = 1; i < found.size(); ++i) scene.Destroy(&found[i]->gameObject());
        return found[0];
    }
    if constexpr (requires { T::singletonAttribute(); }) {
        SingletonAttribute attribute = T::singletonAttribute();
        if (attribute.PathInstance.empty()) return nullptr;
        GameObject* go = scene.Instantiate(attribute.PathInstance);
        if (go == nullptr) {
            DebugCustom::LogError("Singleton template not found: " + attribute.PathInstance);
            return nullptr;
        }
        go->SetName(attribute.PathInstance);
        return go->GetComponent<T>();
    }
    return nullptr;
}

template <class T>
void Singleton<T>::Awake() {
    WorldRegistry& registry = engine().registry();
    T* self = static_cast<T*>(this);
    const T* registered = registry.Get<T>();
    if (registered != nullptr && registered != self) {
        destroyedAsDuplicate_ = true;
        scene().Destroy(&gameObject());
        return;
    }
    registry.Set<T>(self);
    OnAwake();
}

template <class T>
void Singleton<T>::OnDestroy() {
    if (destroyedAsDuplicate_) return;
    OnDestroyed();
    WorldRegistry& registry = engine().registry();
    registry.Release<T>(static_cast<T*>(this));
}
