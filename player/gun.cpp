#include "player/gun.hpp"

#include "engine/core/log.hpp"

namespace game {
namespace {

struct LevelBonus {
    float speed, impactForce;
    int damage;
    float recoil, shotgunRecoil, shotgunDelay;
};

// Bonuses of upgrade levels 1 to 4, added to the designer-set values of the weapon.
constexpr LevelBonus kBonuses[] = {
    {2, 0.5f, 5, -1, -2, -0.2f},
    {4, 1, 10, -2, -4, -0.4f},
    {8, 2, 15, -3, -6, -0.4f},
    {12, 3, 20, -4, -7, -0.5f},
};

}  // namespace

void Gun::Describe(engine::Describer<Gun>& d) {
    d.Field("weapon", &Gun::weapon);
    d.Field("speed", &Gun::speed);
    d.Field("impactForce", &Gun::impactForce);
    d.Field("recoil", &Gun::recoil);
    d.Field("damagerandom1", &Gun::damagerandom1);
    d.Field("damagerandom2", &Gun::damagerandom2);
    d.Field("delay", &Gun::delay, engine::AtLeast(engine::kShortestDelay));
    d.Field("bulletPos", &Gun::bulletPos);
    d.State("isUnlocked", &Gun::isUnlocked);
    d.Field("explosionForce", &Gun::explosionForce);
    d.State("level", &Gun::level);
}

// OnCreate runs once, at the first activation: exactly when the bonus must be applied.
void Gun::OnCreate() {
    ApplyLevelBonus();
}

void Gun::ApplyLevelBonus() {
    engine::Log("Checking");
    if (level < 1 || level > 4) return;
    const LevelBonus& b = kBonuses[level - 1];
    speed += b.speed;
    impactForce += b.impactForce;
    damagerandom1 += b.damage;
    damagerandom2 += b.damage;
    bool shotgun = weapon.id == WeaponId::Shotgun;
    recoil += shotgun ? b.shotgunRecoil : b.recoil;
    if (shotgun) delay += b.shotgunDelay;
}

}  // namespace game
