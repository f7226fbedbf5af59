#pragma once

#include "platform/Ref.h"
#include "weapons/WeaponBullet.h"

class CatiClub;
class GameObject;

// A spike of the club's ring: a third of the club's damage, flying five times its range.
class CatiSpike : public WeaponBullet {
public:
    using WeaponBullet::InitBullet;
    void InitBullet(CatiClub* club, bool crit);
    void OnTriggerEnter2D(Collider2D& other) override;

    // The enemy or can the ring burst from: the club has struck it already, and the spike starts inside it.
    Ref<GameObject> releasedFrom;
};
