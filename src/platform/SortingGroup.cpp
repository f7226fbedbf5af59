/*
 * Takes a serial from the renderer on Awake, and has the renderers on and below the object resolve
 * their group again whenever this one is enabled or disabled.
 */
#include "platform/SortingGroup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/WorldRenderer.h"

void SortingGroup::Awake() {
    serial_ = engine().renderer().NextSerial();
}

void SortingGroup::OnEnable() {
    RefreshMembers();
}

void SortingGroup::OnDisable() {
    RefreshMembers();
}

void SortingGroup::RefreshMembers() {
    scratch_.clear();
    gameObject().GetComponentsInChildren(scratch_);
    for (WorldRenderer* renderer : scratch_) renderer->ResolveGroup();
}
