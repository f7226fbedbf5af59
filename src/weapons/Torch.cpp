#include "weapons/Torch.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"

void Torch::OnHit(Enemy& target) {
    MeleWeapon::OnHit(target);
    target.AddBurning(Damage());
}

// Unlike an enemy, a can does not refuse fire once broken.
void Torch::OnHit(FoodCan& can) {
    MeleWeapon::OnHit(can);
    if (can.IsAlive()) can.AddBurning(Damage());
}
