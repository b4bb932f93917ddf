#pragma once
// The base values of a coefficient set that a truck's characteristics are added to: the gearbox curves
// (km/h and seconds, as the gearbox tables), the ground damping curve, and the braking time (s), motor life
// and boost gain. A plain record held by TruckUpgradeCoeffsData and copied by the race manager.

#include <vector>

struct TruckBasisCharacteristics
{
    std::vector<float> m_vSpeedBase;
    std::vector<float> m_vAccelerationBase;
    std::vector<float> m_vGroundLinearDampingBase; // damping, then damping maximum; further values unused
    float m_fBrakingTime = 0.0f;
    float m_fEngineResistance = 0.0f;
    float m_fBoostGain = 0.0f;
    bool m_bLoaded = false;
};
