#pragma once

#include "platform/GameObject.h"
#include "platform/Scene.h"

// A safe reference to a GameObject or one of its components: reads as null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor): handles read like pointers

    void Reset(T* target) {
        target_ = target;
        if (target == nullptr) {
            scene_ = nullptr;
            return;
        }
        GameObject& go = OwnerOf(*target);
        scene_ = &go.scene();
        id_ = go.id();
    }

    T* get() const { return (scene_ != nullptr && scene_->IsAlive(id_)) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    static GameObject& OwnerOf(GameObject& go) { return go; }
    static GameObject& OwnerOf(const Component& c) { return c.gameObject(); }

    T* target_ = nullptr;
    Scene* scene_ = nullptr;
    ObjectId id_{};
};
