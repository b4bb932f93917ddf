#pragma once
// A vehicle's characteristics at one speed, as RcVehicleCarac::GetCaracAtSpeed fills them for the
// vehicle component each frame. A plain record on the caller's stack.

struct CaracAtSpeed
{
    float m_fSpeed = 0.0f;                // m/s asked for, negative speeds taken as 0
    float m_fTurningRadius = 0.0f;        // m at that speed
    float m_fTimeToMaxSteering = 0.0f;    // s
    float m_fBrakingDeceleration = 0.0f;  // m/s²
    float m_fCoastingDeceleration = 0.0f; // m/s²
    float m_fTimeToResetSteering = 0.0f;  // s
};
