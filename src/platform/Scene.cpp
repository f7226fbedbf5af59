/*
 * Owns game objects in reusable slots, runs their per-frame callbacks and tears them down in
 * stages. An ObjectId pairs a slot index with a generation, so an old id stops matching once its
 * slot is released. Destroy only marks and queues an object; FlushDestroyed later frees it with
 * its subtree and closes the gaps left in the phase lists. Instantiate holds back Awake until the
 * outermost build has finished.
 */
#include "platform/Scene.h"

#include "platform/Behaviour.h"

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Every callback runs before anything is freed, so OnDisable/OnDestroy may still read others.
    std::vector<GameObject*> all;
    for (Slot& slot : slots_) {
        if (slot.object) all.push_back(slot.object.get());
    }
    for (GameObject* go : all) go->MarkDestroyed();
    for (GameObject* go : all) {
        for (size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->RefreshLive();
    }
    for (GameObject* go : all) {
        for (size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->OnDestroy();
    }
    // Slots are freed in index order, so a parent may go before its child; cutting the links first
    // leaves no child with a pointer to a freed parent.
    for (GameObject* go : all) go->transform_.parent_ = nullptr;
    for (Slot& slot : slots_) slot.object.reset();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    ++liveCount_;
    GameObject* go = slot.object.get();
    if (parent != nullptr) go->transform().SetParent(parent, false);
    return go;
}

// Enters the behaviour in every phase list and records its position in each, which lets Unlist
// find the entry without a search.
void Scene::RegisterBehaviour(Behaviour& b) {
    for (size_t phase = 0; phase < Behaviour::PHASE_COUNT; ++phase) {
        b.phaseSlots_[phase] = phases_[phase].behaviours.size();
        phases_[phase].behaviours.push_back(&b);
    }
}

void Scene::Unlist(Behaviour& b, size_t phase) {
    size_t& slot = b.phaseSlots_[phase];
    if (slot == Behaviour::NOT_LISTED) return;
    // Nulls the entry instead of erasing it, so the positions stored in other behaviours and a
    // pass in progress stay valid. CompactBehaviours closes the gap later.
    phases_[phase].behaviours[slot] = nullptr;
    phases_[phase].hasGaps = true;
    slot = Behaviour::NOT_LISTED;
}

bool Scene::IsAlive(ObjectId id) const {
    // An object marked destroyed but not yet released still counts as alive here, whereas
    // FindByName skips it.
    return id.index < slots_.size() && slots_[id.index].object && slots_[id.index].generation == id.generation;
}

GameObject* Scene::Find(ObjectId id) const { return IsAlive(id) ? slots_[id.index].object.get() : nullptr; }

GameObject* Scene::FindByName(const std::string& name) const {
    for (const Slot& slot : slots_) {
        if (slot.object && !slot.object->destroyed() && slot.object->name() == name) return slot.object.get();
    }
    return nullptr;
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed()) return;
    // Marking before queueing makes a second Destroy return early, so this function queues an
    // object once.
    object->MarkDestroyed();
    pendingDestroy_.push_back(object->id());
}

// Frees the object within the call, even if it is already queued. The queued id then fails the
// generation check in FlushDestroyed and is skipped.
void Scene::DestroyImmediate(GameObject* object) {
    if (object == nullptr || !IsAlive(object->id())) return;
    object->MarkDestroyed();
    DestroyNow(*object);
}

void Scene::FlushDestroyed() {
    // Index loop: OnDestroy callbacks may queue further objects.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (GameObject* go = Find(pendingDestroy_[i])) DestroyNow(*go);
    }
    pendingDestroy_.clear();
    // Compaction moves entries and shortens the lists, so a flush must not run inside a
    // ForEachLiveBehaviour pass, which relies on a fixed count and positions.
    CompactBehaviours();
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Scene::DestroyNow(GameObject& root) {
    // The scratch vector serves as a stack, since an OnDestroy callback may lead back here. If the
    // outer call holds entries 0 to 2, a nested one starts at 3 and shrinks the vector back to 3
    // when done.
    size_t first = destroyScratch_.size();
    CollectSubtree(root, destroyScratch_);
    size_t last = destroyScratch_.size();
    // The whole subtree is flagged and refreshed before the first OnDestroy runs, and slots are
    // released only after the last one.
    for (size_t i = first; i < last; ++i) {
        GameObject* go = destroyScratch_[i];
        if (!go->destroyed_) go->FlagDestroyed();
        for (size_t c = 0; c < go->components_.size(); ++c) go->components_[c]->RefreshLive();
    }
    for (size_t i = first; i < last; ++i) {
        GameObject* go = destroyScratch_[i];
        for (size_t c = 0; c < go->components_.size(); ++c) go->components_[c]->OnDestroy();
    }
    // Only the root needs detaching, because its parent survives; the links below it vanish with
    // the subtree.
    root.transform().DetachFromParent();
    // CollectSubtree lists a parent before its children, so walking backwards releases the
    // children first.
    for (size_t i = last; i-- > first;) ReleaseSlot(*destroyScratch_[i]);
    destroyScratch_.resize(first);
}

void Scene::ReleaseSlot(GameObject& go) {
    // The phase lists hold raw pointers, so each behaviour must be unlisted before the reset below
    // frees it.
    for (const auto& c : go.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            for (size_t phase = 0; phase < Behaviour::PHASE_COUNT; ++phase) Unlist(*b, phase);
        }
    }
    // Children are released first, so nothing still points at this transform.
    go.transform_.children_.clear();
    go.transform_.parent_ = nullptr;
    ObjectId id = go.id();
    Slot& slot = slots_[id.index];
    slot.object.reset();
    // Makes earlier ids stale before the slot is reused: after the object with id {3, 5} is
    // released, the next one in slot 3 gets {3, 6}.
    ++slot.generation;
    freeSlots_.push_back(id.index);
    --liveCount_;
}

void Scene::CompactBehaviours() {
    for (size_t phase = 0; phase < Behaviour::PHASE_COUNT; ++phase) {
        PhaseList& list = phases_[phase];
        if (!list.hasGaps) continue;
        size_t out = 0;
        for (Behaviour* b : list.behaviours) {
            if (b == nullptr) continue;
            // The stored position must follow the move, or a later Unlist would null another
            // behaviour's entry.
            b->phaseSlots_[phase] = out;
            list.behaviours[out++] = b;
        }
        list.behaviours.resize(out);
        list.hasGaps = false;
    }
}

// Registering a name again replaces the earlier template.
void Scene::RegisterTemplate(const Template& t) { templates_[t.name()] = t; }

const Template* Scene::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Scene::Instantiate(const std::string& templateName, Transform* parent) {
    const Template* t = FindTemplate(templateName);
    return t == nullptr ? nullptr : Instantiate(*t, parent);
}

GameObject* Scene::Instantiate(const Template& t, Transform* parent) {
    // Counts nested builds: a template that instantiates others raises the depth above 1, and only
    // the outermost call brings it back to 0 and runs the deferred Awake calls.
    ++constructionDepth_;
    GameObject* root = t.Build(*this);
    if (root != nullptr && parent != nullptr) root->transform().SetParent(parent, false);
    --constructionDepth_;
    if (constructionDepth_ == 0) {
        // Awake runs once the whole tree exists, so components can find their siblings.
        for (size_t i = 0; i < deferredAwake_.size(); ++i) {
            if (GameObject* go = Find(deferredAwake_[i])) go->AwakeComponents();
        }
        deferredAwake_.clear();
    }
    return root;
}

void Scene::DeferAwake(GameObject& go) {
    // Compares with the last entry alone, which folds consecutive requests for one object: A, A, B
    // is stored as A, B, while A, B, A keeps all three.
    if (deferredAwake_.empty() || !(deferredAwake_.back() == go.id())) deferredAwake_.push_back(go.id());
}

template <class Fn>
void Scene::ForEachLiveBehaviour(Behaviour::Phase phase, Fn&& fn) {
    // Behaviours created during the pass wait for the next frame; objects waiting for destruction get
    // no further calls. By index: the list may grow during the pass.
    const std::vector<Behaviour*>& list = phases_[static_cast<size_t>(phase)].behaviours;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // The entry is null when its behaviour was unlisted and the list has not been compacted
        // since, possibly by an earlier callback in this pass.
        if (b != nullptr && b->isActiveAndEnabled() && !b->gameObject().destroyed()) fn(*b);
    }
}

void Scene::RunUpdate() {
    ForEachLiveBehaviour(Behaviour::Phase::Update, [](Behaviour& b) { b.Update(); });
}

void Scene::RunFixedUpdate() {
    ForEachLiveBehaviour(Behaviour::Phase::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunLateUpdate() {
    ForEachLiveBehaviour(Behaviour::Phase::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}
