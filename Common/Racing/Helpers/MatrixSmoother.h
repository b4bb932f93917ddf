#pragma once
// Moves a pose (rotation, axis scales and translation) toward a goal pose: each update covers the
// fraction dt / duration of the way still to go, the rotation along the arc. A plain record held by value
// by the intro camera.

#include "Corvane/Math/Matrix34.h"

struct MatrixSmoother
{
    // The first goal also becomes the output and the previous pose.
    void SetGoal(const Corvane::Math::Matrix34& oGoal);
    // A step longer than the duration goes past the goal; a duration not above 0 jumps to it.
    void Update(float fDt);

    bool m_bInitialised = false;
    Corvane::Math::Matrix34 m_oGoal;
    Corvane::Math::Matrix34 m_oOutput;
    Corvane::Math::Matrix34 m_oPrevious; // the output before the last update
    float m_fDuration = 0.0f;            // seconds
};
