#pragma once

class GameObject;
class Transform;
class Scene;
class Engine;

// Base of everything attached to a GameObject. Enabled state combines with the object's activity;
// OnEnable/OnDisable fire whenever the combined state flips.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    // Recomputes the combined state and fires OnEnable/OnDisable on a change.
    void RefreshLive();

    GameObject* owner_ = nullptr;
    // The owner's, kept here so that the most read accessor of the game code is a single load.
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
};
