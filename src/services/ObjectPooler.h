#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "services/PoolingObject.h"

// The one keyed pool of the scene: hands out copies of templates and takes them back, reusing the
// longest-free object first.
class ObjectPooler : public Behaviour {
public:
    struct Pool {
        std::string poolingKey;
        std::vector<Ref<PoolingObject>> activeList;
        // First in, first out: entries before deactiveHead are already handed out again.
        std::vector<Ref<PoolingObject>> deactiveList;
        size_t deactiveHead = 0;

        size_t freeCount() const { return deactiveList.size() - deactiveHead; }
    };

    static ObjectPooler* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    void Init();
    PoolingObject* Spawn(const Template& t);
    void Despawn(PoolingObject* obj);
    void ClearPool();

    const std::unordered_map<std::string, Pool>& poolingDict() const { return poolingDict_; }
    int maxCoinInGame = 50;

private:
    PoolingObject* CreateCopy(const Template& t, Pool& pool);
    static void PushActive(Pool& pool, PoolingObject& obj);
    static void RemoveActive(Pool& pool, PoolingObject& obj);
    static PoolingObject* TakeFree(Pool& pool);

    static ObjectPooler* instance_;
    std::unordered_map<std::string, Pool> poolingDict_;
};
