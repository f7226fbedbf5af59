/*
 * Lists a renderer with the engine's Renderer while it is enabled, after finding the group it
 * sorts in.
 */
#include "platform/WorldRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SortingGroup.h"

SortingGroup* WorldRenderer::sortingGroup() const {
    // The group may have been disabled since it was found, so its state is checked on each read.
    SortingGroup* group = group_.get();
    return group != nullptr && group->isActiveAndEnabled() ? group : nullptr;
}

void WorldRenderer::Awake() {
    serial_ = engine().renderer().NextSerial();
}

void WorldRenderer::OnEnable() {
    ResolveGroup();
    engine().renderer().Register(*this);
    OnRendererEnable();
}

void WorldRenderer::OnDisable() {
    engine().renderer().Unregister(*this);
    OnRendererDisable();
}

void WorldRenderer::ResolveGroup() {
    // Starts at this object, so the nearest group wins; a disabled one is passed over for one
    // higher up.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* group = dynamic_cast<SortingGroup*>(c.get());
            if (group != nullptr && group->isActiveAndEnabled()) {
                group_.Reset(group);
                return;
            }
        }
    }
    group_.Reset(nullptr);
}
