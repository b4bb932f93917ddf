#pragma once
// A vector that moves to its target over a duration: each update covers the share of the way that the
// elapsed time has used of the duration, and lands on the target once the duration is over. A plain
// record held by value by the intro camera (the smoothed ground normal).

#include "Corvane/Math/Vector3.h"

struct SmoothedValue
{
    // The first target is also the start and the current value; later ones restart the elapsed time.
    void SetTarget(const Corvane::Math::Vector3& vTarget);
    // The elapsed time is kept within the old and the new duration.
    void SetDuration(float fSeconds);
    // Nothing moves without a duration, before the first target, or once the duration is over.
    void Update(float fDt);

    bool m_bInitialised = false;
    Corvane::Math::Vector3 m_vStart;
    Corvane::Math::Vector3 m_vTarget;
    Corvane::Math::Vector3 m_vCurrent;
    float m_fDuration = 0.0f; // seconds
    float m_fElapsed = 0.0f;  // seconds since the last target
    bool m_bMoving = false;   // the last update moved the value
};
