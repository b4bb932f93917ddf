#pragma once
// What a racer's characteristics make of its truck: the top-speed and acceleration curves of its gearbox,
// its braking time, motor life and boost gain, and the ground damping and its maximum (x components),
// each the coefficient set's base moved by a characteristic times its ratio. A plain value the race manager
// computes per racer before it writes it into the truck's components; main thread.

#include "Sources/Tuning/TruckBasisCharacteristics.h"
#include "Sources/Tuning/TruckRatio.h"

#include <vector>

class GwVehicle;
class TruckUpgradeConfig;

class TruckUpgradeEffects
{
public:
    static constexpr int s_iNoRaceType = -1;

    // The bonus the suspension gives the handling, in steps of 0.5 by its distance from 0 (2.0 at 10); on
    // soil races (types 1 and 3) a soil set-up (below 0) turns it against the truck, on asphalt races
    // (type 2) an asphalt set-up (above 0) does. Without a race type (none chosen, or a game played from
    // the editor) it always helps.
    static float GetSuspensionBonus(int iSuspension, int iRaceType);

    // The effects of the set-up's characteristics; the curves start from the bases each time. A base curve
    // whose last value is 0 cannot be scaled and is taken unchanged.
    static TruckUpgradeEffects Compute(const TruckUpgradeConfig& oSetup,
                                       const float (&afRatios)[E_RATIOS_COUNT],
                                       const TruckBasisCharacteristics& oBases, int iRaceType);

    // Writes the effects into the truck's vehicle, characteristics, gearbox and physics settings, in that
    // order; an output whose component the truck lacks is left out.
    void ApplyTo(GwVehicle& oTruck) const;

    float m_fMotorLife = 0.0f;           // the truck's maximum motor life
    float m_fBrakingTime = 0.0f;         // s from top speed to a stop
    float m_fBoostGain = 0.0f;           // factor on the boost gauge's refill
    std::vector<float> m_vSpeed;         // km/h, the gearbox's "Speed" table
    std::vector<float> m_vAcceleration;  // s, the gearbox's "Acceleration" table
    std::vector<float> m_vGroundDamping; // [0] the damping's x, [1] the damping maximum's x
};
