#pragma once
// One damped spring of the chase camera: its state (value, velocity) and its tuning (rest value,
// elasticity, sponginess and the largest distance from the rest value). Angles in radians, distances in
// metres; held by value by the spring camera and copied into each chase mode when it is entered.

struct CameraSpring
{
    // One step of dt seconds from the measured value fMeasured: the spring's pull and damping accelerate
    // it, the value moves, then is put back within the maximum extent of the rest value (the velocity
    // keeps what the step gave it).
    void Step(float fDt, float fMeasured);
    // At rest: the value is the rest value and the velocity 0.
    void SetAtRest();

    float m_fVelocity = 0.0f;  // per second
    float m_fMaxExtent = 0.0f; // largest distance of the value from the rest value
    float m_fValue = 0.0f;
    float m_fRestValue = 0.0f;  // what the spring pulls to
    float m_fElasticity = 0.0f; // pull per unit away from the rest value
    float m_fSponginess = 0.0f; // damping of the velocity
};
