#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "services/SingletonAttribute.h"

// A scene component of which at most one instance lives. A type may declare
// `static SingletonAttribute singletonAttribute()` to name a template built when none exists.
// The instance is remembered per world, so a new Engine never sees an old world's object.
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance();
    static void SetInstance(T* value);
    static bool Instantiated() { return SameWorld() && instantiated_; }
    virtual void Init() {}

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnAwake() {}
    bool destroyedAsDuplicate() const { return destroyedAsDuplicate_; }

private:
    static bool SameWorld() { return Engine::Instance() != nullptr && Engine::Instance()->serial() == world_; }
    static T* Lookup();

    static inline Ref<T> instance_{};
    static inline bool instantiated_ = false;
    static inline uint64_t world_ = 0;
    bool destroyedAsDuplicate_ = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (!SameWorld()) {
        instance_.Reset(nullptr);
        instantiated_ = false;
    }
    if (!instantiated_) SetInstance(Lookup());
    return instance_.get();
}

template <class T>
void Singleton<T>::SetInstance(T* value) {
    world_ = Engine::Instance() != nullptr ? Engine::Instance()->serial() : 0;
    instance_.Reset(value);
    instantiated_ = value != nullptr;
}

template <class T>
T* Singleton<T>::Lookup() {
    Scene& scene = Engine::Instance()->scene();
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
    std::vector<T*> found;
    scene().FindObjectsOfType(found);
    if (found.size() > 1) {
        destroyedAsDuplicate_ = true;
        scene().Destroy(&gameObject());
        return;
    }
    OnAwake();
}

template <class T>
void Singleton<T>::OnDestroy() {
    if (SameWorld() && instance_.get() == static_cast<T*>(this)) instantiated_ = false;
}
