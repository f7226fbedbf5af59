/*
 * Ties components to their object and keeps activity and destruction consistent down the tree.
 * Attach() wires a component up, then wakes it at once or leaves that to the scene while the scene
 * is constructing. Changes to the active flag or the parent go through RefreshHierarchyActivity(),
 * which lets components and children follow.
 */
#include "platform/GameObject.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(scene), id_(id), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t triggerCallbacks) {
    // Physics is told only of new bits: with 01 held, adding 11 reports, adding 01 does not.
    if ((triggerCallbacks & ~triggerCallbacks_) != 0) {
        triggerCallbacks_ |= triggerCallbacks;
        scene_.engine().physics().TriggerCallbacksGrew(*this);
    }
    Component* raw = component.get();
    // Owner and transform are set after construction, so a component can use them from Awake on
    // but not in its constructor.
    raw->owner_ = this;
    raw->transform_ = &transform_;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        behaviours_.push_back(behaviour);
        scene_.RegisterBehaviour(*behaviour);
    }
    if (scene_.IsConstructing()) {
        scene_.DeferAwake(*this);
        return;
    }
    raw->awoken_ = true;
    raw->Awake();
    raw->RefreshLive();
}

void GameObject::AwakeComponents() {
    // Index loop: an Awake may add further components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_) continue;
        // Set before the call, so a nested pass does not wake the component twice.
        c->awoken_ = true;
        c->Awake();
    }
    // A separate pass, so components wake before the first of them is refreshed.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshHierarchyActivity();
}

void GameObject::OnParentChanged() { RefreshHierarchyActivity(); }

void GameObject::RefreshHierarchyActivity() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    // An unchanged result ends the walk, since the children depend on nothing else here: a child
    // switched off itself shields its subtree when the parent goes inactive.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
    // Index loop: an OnEnable/OnDisable may re-parent children.
    const auto& kids = transform_.children();
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().RefreshHierarchyActivity();
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    FlagDestroyed();
    for (Transform* child : transform_.children()) child->gameObject().MarkDestroyed();
}

void GameObject::FlagDestroyed() {
    destroyed_ = true;
    scene_.engine().scheduler().EndLinkedTweens(*this);
}
