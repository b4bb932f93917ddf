#pragma once
// How a physics body is made: the caller fills a description and hands it to the physics when it
// creates the body's actor; a negative value leaves that property to the physics' own default.
// A plain record, filled and read on the main thread.

#include <cstdint>

namespace Corvane::Physics
{

struct BodyDesc
{
    // Bits of m_iFlags.
    enum Flag
    {
        E_BODY_FLAG_KINEMATIC = 1,       // moved by its owner, pushes dynamic bodies, never pushed
        E_BODY_FLAG_DISABLE_GRAVITY = 2, // gravity does not pull it
    };

    float m_fMass = 0.0f;                 // kg
    float m_fLinearDamping = 0.0f;        // 1/s
    float m_fAngularDamping = 0.0f;       // 1/s
    float m_fMaxAngularVelocity = 0.0f;   // rad/s
    float m_fSleepLinearVelocity = 0.0f;  // m/s below which the body may sleep
    float m_fSleepAngularVelocity = 0.0f; // rad/s below which the body may sleep
    std::int32_t m_iSolverIterations = 0; // constraint solver passes for this body
    std::int32_t m_iFlags = 0;            // Flag bits
};

} // namespace Corvane::Physics
