/*
 * Integrates speed and heading by hand and writes the result to the truck's actor. The constructor
 * sets the heading alone; each Step updates the speed first, uses that new speed for both the turn
 * and the move, then hands pose and speed to the vehicle. Until SetGround is called the actor
 * keeps its own height and stays level.
 */
#include "tests/Support/Racing/KinematicTruck.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Corvane/GameServices/Actor.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{
constexpr float ACCELERATION = 6.0f; // m/s²
constexpr float BRAKING = 12.0f;     // m/s²
constexpr float COASTING = 1.0f;     // m/s²
} // namespace

KinematicTruck::KinematicTruck(RcVehicle& oVehicle, const RcVirtualController& oController, float fYaw)
    : m_rVehicle(oVehicle), m_rController(oController), m_fYaw(fYaw)
{
    m_rVehicle.GetOwner().SetWorldQuaternion(Math::Quaternion(Math::Vector3(0, 0, 1), m_fYaw));
}

void KinematicTruck::Step(float fStep)
{
    const float fThrottle = m_rController.m_fThrottleRequest;
    const float fAcceleration = fThrottle > 0.0f ? ACCELERATION : (fThrottle < 0.0f ? -BRAKING : -COASTING);
    // Braking from 0.1 m/s over a 0.1 s step would give -1.1 m/s; the clamp makes it 0.
    m_fSpeed = std::clamp(m_fSpeed + fAcceleration * fStep, 0.0f, m_rVehicle.GetMaxSpeed());
    const float fSteering = std::clamp(m_rController.m_fSteeringRequest, -1.0f, 1.0f);
    // Yaw rate is speed over radius: 10 m/s on a 20 m radius turns 0.5 rad/s at full steering.
    m_fYaw += m_fSpeed / m_rVehicle.m_pCarac->GetTurningRadius(m_fSpeed) * fSteering * fStep;
    GameServices::Actor& oActor = m_rVehicle.GetOwner();
    // Yaw 0 gives (0, -1, 0), and a quarter turn gives (1, 0, 0).
    const Math::Vector3 vForward(std::sin(m_fYaw), -std::cos(m_fYaw), 0.0f);
    Math::Vector3 vPosition = oActor.GetWorldPos() + vForward * (m_fSpeed * fStep);
    Math::Quaternion qRotation(Math::Vector3(0, 0, 1), m_fYaw);
    if (m_bOnRoad)
    {
        vPosition.z = m_fHeight;
        // Turning the body's -Y axis up by the grade is a rotation about its X axis the other way.
        qRotation = qRotation * Math::Quaternion(Math::Vector3(1, 0, 0), -m_fPitch);
    }
    oActor.SetWorldPos(vPosition);
    oActor.SetWorldQuaternion(qRotation);
    m_rVehicle.m_fSpeed = m_fSpeed;
}

void KinematicTruck::SetGround(float fHeight, float fPitch)
{
    m_bOnRoad = true;
    m_fHeight = fHeight;
    m_fPitch = fPitch;
}
