#pragma once
// The trucks' gearbox: the table gearbox whose top entry is reached only while the truck boosts, with
// the boost's factor on the drive, and whose gear follows the speed after a short delay (Manage slot).
// On the truck actor, beside its GwVehicle; no properties of its own.

#include "Common/Racing/Vehicle/RcArcadeGearBox.h"

class GwVehicle;

class GwArcadeGearBox : public RcArcadeGearBox
{
    CV_COMPONENT_RECORD(GwArcadeGearBox, RcArcadeGearBox);

public:
    GwArcadeGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the Manage slot and takes the truck of its actor.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // The gear follows the truck's speed 0.1 s after the speed left the gear's segment.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // Over the usable entries; the current gear is left to Manage.
    float GetAcceleration(float fSpeed) override;
    // The boost top speed (the last entry) while boosting, the one before it otherwise.
    float GetMaxSpeed() const override;
    // A boosting truck beyond its last usable segment reports 7000.
    float GetRpm(float fSpeed) const override;
    // m/s: the entry before the last; 0 with fewer than two entries.
    float GetMaxSpeedWithoutBoost() const;

    GwVehicle* m_pTruck = nullptr;
    float m_fShiftTimer = 0.0f; // s left before the gear takes the target

private:
    bool IsBoosting() const;
    // The entries the truck may use now: all of them while boosting, all but the last otherwise.
    int GetUsableCount() const;
};
