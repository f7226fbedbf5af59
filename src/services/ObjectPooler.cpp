#include "services/ObjectPooler.h"

#include <algorithm>

#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

size_t ObjectPooler::ActiveCount(const std::string& poolingKey) const {
    auto it = poolingDict_.find(poolingKey);
    return it == poolingDict_.end() ? 0 : it->second.activeList.size();
}

void ObjectPooler::Init() {
    ClearPool();
    transform().SetPosition({0.0f, 0.0f, -100.0f});
    lstCoin.clear();
    listItemInGames.clear();
}

ObjectPooler::Pool& ObjectPooler::PoolOf(const Template& t) {
    auto it = poolingDict_.find(t.name());
    if (it == poolingDict_.end()) {
        it = poolingDict_.emplace(t.name(), Pool{}).first;
        it->second.poolingKey = t.name();
    }
    return it->second;
}

PoolingObject* ObjectPooler::Spawn(const Template& t) {
    Pool& pool = PoolOf(t);
    PoolingObject* obj = TakeFree(pool);
    if (obj == nullptr) {
        obj = CreateCopy(t, pool);
        if (obj == nullptr) return nullptr;
    } else {
        PushActive(pool, *obj);
        obj->gameObject().SetActive(true);
    }
    obj->OnSpawn();
    return obj;
}

void ObjectPooler::Reserve(const Template& t, size_t spare) {
    Pool& pool = PoolOf(t);
    while (pool.freeCount() < spare) {
        PoolingObject* obj = CreateCopy(t, pool);
        if (obj == nullptr) return;
        Despawn(obj);
    }
}

PoolingObject* ObjectPooler::CreateCopy(const Template& t, Pool& pool) {
    GameObject* go = scene().Instantiate(t);
    PoolingObject* obj = go != nullptr ? go->GetComponent<PoolingObject>() : nullptr;
    if (obj == nullptr) {
        DebugCustom::LogError("Template without a pooled object: " + t.name());
        if (go != nullptr) scene().Destroy(go);
        return nullptr;
    }
    obj->poolingKey = t.name();
    PushActive(pool, *obj);
    ++pool.created;
    MakeRoom(pool);
    return obj;
}

// TakeFree squeezes out the used front once it is more than half the list, so the free list never
// holds more than twice the pool's copies, and the active list never more than all of them. Room for
// both comes with each new copy (growing by doubling): neither handing out nor returning objects grows
// a list, also when reserved copies are all handed out at once.
void ObjectPooler::MakeRoom(Pool& pool) {
    const size_t needed = 2 * pool.created;
    if (pool.deactiveList.capacity() < needed)
        pool.deactiveList.reserve(std::max(needed, 2 * pool.deactiveList.capacity()));
    if (pool.activeList.capacity() < pool.created)
        pool.activeList.reserve(std::max(pool.created, 2 * pool.activeList.capacity()));
}

PoolingObject* ObjectPooler::TakeFree(Pool& pool) {
    while (pool.freeCount() > 0) {
        PoolingObject* obj = pool.deactiveList[pool.deactiveHead++].get();
        if (pool.deactiveHead * 2 > pool.deactiveList.size()) {
            pool.deactiveList.erase(pool.deactiveList.begin(),
                                    pool.deactiveList.begin() + static_cast<std::ptrdiff_t>(pool.deactiveHead));
            pool.deactiveHead = 0;
        }
        // Objects destroyed behind the pool's back are dropped.
        if (obj != nullptr && !obj->gameObject().destroyed()) {
            obj->inPool_ = false;
            return obj;
        }
    }
    return nullptr;
}

void ObjectPooler::PushActive(Pool& pool, PoolingObject& obj) {
    obj.inPool_ = false;
    obj.activeSlot_ = pool.activeList.size();
    pool.activeList.emplace_back(&obj);
}

void ObjectPooler::RemoveActive(Pool& pool, PoolingObject& obj) {
    size_t slot = obj.activeSlot_;
    if (slot >= pool.activeList.size() || pool.activeList[slot].get() != &obj) return;
    pool.activeList[slot] = pool.activeList.back();
    if (PoolingObject* moved = pool.activeList[slot].get()) moved->activeSlot_ = slot;
    pool.activeList.pop_back();
}

void ObjectPooler::Despawn(PoolingObject* obj) {
    if (obj == nullptr) return;
    // Filing an object twice would later hand it out twice.
    if (obj->inPool_) {
        DebugCustom::LogWarning("Despawn of an object that is already free: " + obj->poolingKey);
        return;
    }
    obj->inPool_ = true;
    if (auto* pickup = dynamic_cast<Pickup*>(obj)) std::erase(listItemInGames, pickup);
    if (obj->dontNeedDespawn) {
        obj->transform().SetParent(&transform(), true);
        obj->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    } else {
        obj->gameObject().SetActive(false);
    }
    auto it = poolingDict_.find(obj->poolingKey);
    if (it == poolingDict_.end()) {
        it = poolingDict_.emplace(obj->poolingKey, Pool{}).first;
        it->second.poolingKey = obj->poolingKey;
    } else {
        RemoveActive(it->second, *obj);
    }
    it->second.deactiveList.emplace_back(obj);
}

void ObjectPooler::ClearPool() {
    for (auto& [key, pool] : poolingDict_) {
        // Each object's own Despawn runs first, so its clean-up happens before it goes.
        while (!pool.activeList.empty()) {
            PoolingObject* obj = pool.activeList.back().get();
            if (obj == nullptr || obj->gameObject().destroyed()) {
                pool.activeList.pop_back();
                continue;
            }
            obj->Despawn();
            if (!pool.activeList.empty() && pool.activeList.back().get() == obj) pool.activeList.pop_back();
        }
        for (size_t i = pool.deactiveHead; i < pool.deactiveList.size(); ++i) {
            if (PoolingObject* obj = pool.deactiveList[i].get()) scene().Destroy(&obj->gameObject());
        }
    }
    DebugCustom::Log("Clear Poll");
    poolingDict_.clear();
}

// By index, re-reading the length at every step: a pickup that leaves its list during the pass is
// not visited again.
void ObjectPooler::UpdatePickups(const std::vector<Pickup*>& list, float t) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnUpdate(t);
}

void ObjectPooler::OnUpdate(float t) {
    UpdatePickups(listItemInGames, t);
    UpdatePickups(lstCoin, t);
}

void ObjectPooler::EndWave() {
    for (Pickup* coin : lstCoin) coin->Recevied(false);
    for (Pickup* item : listItemInGames) item->Recevied(false);
}

void ObjectPooler::AddCoin(int32_t value) {
    if (lstCoin.empty()) return;
    const int index = engine().random().Range(0, static_cast<int>(lstCoin.size()));
    lstCoin[static_cast<size_t>(index)]->AddValue(value);
}
