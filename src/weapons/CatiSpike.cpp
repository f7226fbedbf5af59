/*
 * Takes a spike's damage, speed and range from the club at launch, and makes its trigger ignore
 * the object it burst from.
 */
#include "weapons/CatiSpike.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "weapons/CatiClub.h"

void CatiSpike::InitBullet(CatiClub* club, bool crit) {
    // Forgets the object of an earlier flight, which this one must be able to hit.
    releasedFrom.Reset(nullptr);
    if (club != nullptr) {
        TakeValues(*club, club->Damage() * CatiClub::SPIKE_DAMAGE_SHARE, club->bulletSpeed,
                   club->UnitRange() * CatiClub::SPIKE_RANGE_FACTOR);
    }
    Launch(crit);
}

void CatiSpike::OnTriggerEnter2D(Collider2D& other) {
    if (&other.gameObject() == releasedFrom.get()) return;
    WeaponBullet::OnTriggerEnter2D(other);
}
