#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/ObjectId.h"
#include "platform/Transform.h"

class Scene;

// A node of the scene. Created and destroyed only through its Scene; destruction is deferred to the
// end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    ObjectId id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool destroyed() const { return destroyed_; }

    // The collision layer index used by colliders on this object.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours among them, listed as they are added, so that callbacks to all of them (trigger
    // events) need no search and no list of their own.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // The trigger callbacks (Behaviour::TRIGGER_ENTER...) that some behaviour added to it overrides,
    // enabled or not; the others reach only empty bodies.
    uint8_t triggerCallbacks() const { return triggerCallbacks_; }
    // Kinds of component some walks over a tree look for, which declare their mark as OBJECT_MARK: a
    // canvas walks its whole tree before each draw and hit test, and asks for a layout or a group only
    // where one was added. Marks are never cleared.
    static constexpr uint8_t MARK_LAYOUT = 1;
    static constexpr uint8_t MARK_CANVAS_GROUP = 2;
    bool HasMark(uint8_t mark) const { return (marks_ & mark) != 0; }

private:
    friend class Scene;
    friend class Transform;

    // triggerCallbacks: those the component overrides (Behaviour::TriggerCallbacksOf).
    void Attach(std::unique_ptr<Component> component, uint8_t triggerCallbacks);
    void OnParentChanged();
    void RefreshHierarchyActivity();
    void AwakeComponents();
    void MarkDestroyed();
    void FlagDestroyed();

    Scene& scene_;
    // Physics reads the id, layer, destruction mark and trigger callbacks of every collider's object
    // each step, and its transform: they come first, next to each other, and the name goes last.
    ObjectId id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    uint8_t triggerCallbacks_ = 0;
    uint8_t marks_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    std::string name_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    uint8_t triggerCallbacks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) triggerCallbacks = Behaviour::TriggerCallbacksOf<T>();
    if constexpr (requires { T::OBJECT_MARK; }) marks_ |= T::OBJECT_MARK;
    Attach(std::move(owned), triggerCallbacks);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out);
}
