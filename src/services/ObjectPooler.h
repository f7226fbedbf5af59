#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"
#include "services/Pickup.h"
#include "services/PoolingObject.h"
#include "services/Singleton.h"


// The one keyed pool of the scene: hands out copies of templates and takes them back, reusing the
// longest-free object first.
class ObjectPooler : public Singleton<ObjectPooler> {
public:
    struct Pool {
        std::string poolingKey;
        std::vector<Ref<PoolingObject>> activeList;
        // First in, first out: entries before deactiveHead are already handed out again.
        std::vector<Ref<PoolingObject>> deactiveList;
        size_t deactiveHead = 0;
        // Copies this pool has made.
        size_t created = 0;

        size_t freeCount() const { return deactiveList.size() - deactiveHead; }
    };

    void Init() override;
    PoolingObject* Spawn(const Template& t);
    // Makes copies until at least `spare` of them wait in the pool, so that as many spawns to come make
    // no new object.
    void Reserve(const Template& t, size_t spare);
    void Despawn(PoolingObject* obj);
    void ClearPool();

    const std::unordered_map<std::string, Pool>& poolingDict() const { return poolingDict_; }
    // Objects of this template handed out and not yet returned.
    size_t ActiveCount(const std::string& poolingKey) const;
    int maxCoinInGame = 50;

    // The pickups lying in the arena: coins, and the heals and chests.
    std::vector<Pickup*> lstCoin;
    std::vector<Pickup*> listItemInGames;
    // Every frame with the scaled time step: the pickups' own per-frame work, driven from here.
    void OnUpdate(float t);
    // Calls everything on the ground to the player.
    void EndWave();
    // Merges value into a coin already lying there, chosen at random.
    void AddCoin(int32_t value);

private:
    Pool& PoolOf(const Template& t);
    PoolingObject* CreateCopy(const Template& t, Pool& pool);
    static void PushActive(Pool& pool, PoolingObject& obj);
    static void MakeRoom(Pool& pool);
    static void RemoveActive(Pool& pool, PoolingObject& obj);
    static PoolingObject* TakeFree(Pool& pool);
    static void UpdatePickups(const std::vector<Pickup*>& list, float t);

    std::unordered_map<std::string, Pool> poolingDict_;
};
