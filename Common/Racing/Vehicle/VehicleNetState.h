#pragma once
// A vehicle's motion state as peers exchange it: the block the simulating peer writes of each vehicle it
// drives, and, as the receiving vehicle's m_xNetState, the last block received for a vehicle driven from
// another peer, held until its next physics step pulls the vehicle's body toward it (the vehicle's
// AfterPhysicsStep slot). Owned by its vehicle; main thread only.
//
// The block, in writing order: body position (vector, world m), body orientation (unit quaternion), linear
// velocity x, y, z (ranged floats, +/-5000 m/s), angular velocity x, y, z (+/-100 rad/s), the forward bit
// (the vehicle's speed is not negative), the acceleration (+/-5000 m/s²), the motor-alive bit and the motor
// life as a ratio of its maximum (0 to 1). No length, version or check value: the reader reads exactly this.

#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

class RcVehicle;

namespace Corvane::Physics
{
class Actor;
}

namespace RakNet
{
class BitStream;
}

class VehicleNetState
{
public:
    // Appends the block of oVehicle, taken from its body (where its actor stands, at rest, without one).
    static void Write(RakNet::BitStream& oStream, const RcVehicle& oVehicle);

    // Reads a block into this state, with its latency clamped to 0..0.5 s, and sets oVehicle's motor life
    // from it; the state is then received. A block that ends early leaves what it does not reach as it was
    // (the forward flag at 1). A block with a non-finite value, a position more than 100 km from the world's
    // origin on an axis or an orientation far from unit length is refused and reported: false, and neither
    // this state nor the vehicle changes.
    bool Read(RakNet::BitStream& oStream, float fLatency, RcVehicle& oVehicle);

    // The pull after a physics step of the vehicle that received this state, once: the state is spent
    // whatever happens. A vehicle given over to this peer since the state came, or one without a body, keeps
    // to its own driving; otherwise the body is corrected, and a state in motion gives the vehicle its speed
    // (negative when the sender's was) and its acceleration.
    void Pull(RcVehicle& oVehicle);

    // The correction of Pull: a state in motion sets the body's velocities and moves its pose
    // 10 % of the way toward the state extrapolated over the latency (all of the way from 5 m off); a state
    // at rest moves the pose so only when the body is more than 0.5 m off. True when the state was in
    // motion, so that the vehicle takes its speed and acceleration.
    bool Correct(Corvane::Physics::Actor& oBody) const;

    float m_fLatency = 0.0f;                   // s: half the sender's ping
    Corvane::Math::Vector3 m_vLinearVelocity;  // m/s, world
    Corvane::Math::Vector3 m_vAngularVelocity; // rad/s, world
    Corvane::Math::Vector3 m_vPosition;        // world
    Corvane::Math::Quaternion m_qOrientation;  // world
    float m_fSpeed = 0.0f;                     // m/s: the length of the linear velocity
    float m_fAcceleration = 0.0f;              // m/s², along the heading
    std::uint8_t m_uForward = 1;               // 0 while the sender's speed was negative
    std::uint8_t m_uReceived = 0;              // 1 from a read to the correction
};
