#include "Common/Racing/Vehicle/VehicleNetState.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Platform/RakNet/BitStream.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr float MAX_LINEAR_SPEED = 5000.0f; // m/s, on each axis
constexpr float MAX_ANGULAR_SPEED = 100.0f; // rad/s, on each axis
constexpr float MAX_ACCELERATION = 5000.0f; // m/s²
constexpr float MAX_LATENCY = 0.5f;         // s: a state older than that is extrapolated no further
constexpr float MIN_MOVING_SPEED = 0.03f;   // m/s: slower, the sender's vehicle counts as at rest
constexpr float CORRECTION_SHARE = 0.1f;    // of the way to the extrapolated pose, per correction
constexpr float SNAP_DISTANCE = 5.0f;       // m: an error this large is removed at once
constexpr float AT_REST_TOLERANCE = 0.5f;   // m a copy of a vehicle at rest may be off before it is moved
// m from the world's origin on any axis: no level reaches that far, and the physics cannot step a body
// placed much further away.
constexpr float MAX_POSITION = 100000.0f;
constexpr float MIN_QUATERNION_LENGTH = 0.9f; // a received orientation further from unit length is refused
constexpr float MAX_QUATERNION_LENGTH = 1.1f;

bool IsFinite(const Math::Vector3& vValue)
{
    return std::isfinite(vValue.x) && std::isfinite(vValue.y) && std::isfinite(vValue.z);
}

bool IsWithin(const Math::Vector3& vValue, float fLimit)
{
    return std::fabs(vValue.x) <= fLimit && std::fabs(vValue.y) <= fLimit && std::fabs(vValue.z) <= fLimit;
}

bool ReadVector(RakNet::BitStream& oStream, Math::Vector3& vValue)
{
    return oStream.ReadVector(vValue.x, vValue.y, vValue.z);
}

// Component by component: a stream that ends within the vector leaves the rest as it was.
bool ReadRangedVector(RakNet::BitStream& oStream, Math::Vector3& vValue, float fLimit)
{
    return oStream.ReadFloat16(vValue.x, -fLimit, fLimit) && oStream.ReadFloat16(vValue.y, -fLimit, fLimit) &&
           oStream.ReadFloat16(vValue.z, -fLimit, fLimit);
}

void WriteRangedVector(RakNet::BitStream& oStream, const Math::Vector3& vValue, float fLimit)
{
    oStream.WriteFloat16(vValue.x, -fLimit, fLimit);
    oStream.WriteFloat16(vValue.y, -fLimit, fLimit);
    oStream.WriteFloat16(vValue.z, -fLimit, fLimit);
}

// Finite values only, a position within the world, and an orientation close enough to unit length to be
// one once normalised.
bool IsSound(const VehicleNetState& oState)
{
    const Math::Quaternion& qOrientation = oState.m_qOrientation;
    const float fLength = std::sqrt(qOrientation.Dot(qOrientation));
    return IsWithin(oState.m_vPosition, MAX_POSITION) && IsFinite(oState.m_vLinearVelocity) &&
           IsFinite(oState.m_vAngularVelocity) && std::isfinite(oState.m_fAcceleration) &&
           fLength >= MIN_QUATERNION_LENGTH && fLength <= MAX_QUATERNION_LENGTH;
}

} // namespace

void VehicleNetState::Write(RakNet::BitStream& oStream, const RcVehicle& oVehicle)
{
    const Physics::Actor* pBody = oVehicle.m_pRigidBody ? oVehicle.m_pRigidBody->GetPhysicActor(0) : nullptr;
    const Math::Vector3 vPosition = pBody ? pBody->GetGlobalPosition() : oVehicle.GetOwner().GetWorldPos();
    const Math::Quaternion qOrientation =
        pBody ? pBody->GetGlobalOrientation() : oVehicle.GetOwner().GetWorldQuaternion();
    oStream.WriteVector(vPosition.x, vPosition.y, vPosition.z);
    oStream.WriteNormQuat(qOrientation.w, qOrientation.x, qOrientation.y, qOrientation.z);
    WriteRangedVector(oStream, pBody ? pBody->GetLinearVelocity() : Math::Vector3(), MAX_LINEAR_SPEED);
    WriteRangedVector(oStream, pBody ? pBody->GetAngularVelocity() : Math::Vector3(), MAX_ANGULAR_SPEED);
    oStream.WriteBit(oVehicle.m_fSpeed >= 0.0f);
    oStream.WriteFloat16(oVehicle.m_fAcceleration, -MAX_ACCELERATION, MAX_ACCELERATION);
    oStream.WriteBit(oVehicle.m_fMotorLife >= 0.0f);
    const float fLifeMax = oVehicle.m_fMotorLifeMax;
    const float fRatio = fLifeMax > 0.0f ? std::clamp(oVehicle.m_fMotorLife / fLifeMax, 0.0f, 1.0f) : 0.0f;
    oStream.WriteFloat16(fRatio, 0.0f, 1.0f);
}

bool VehicleNetState::Read(RakNet::BitStream& oStream, float fLatency, RcVehicle& oVehicle)
{
    // Each read takes the stream on only while the one before it found its bits.
    VehicleNetState oState = *this;
    oState.m_fLatency = fLatency > 0.0f ? std::min(fLatency, MAX_LATENCY) : 0.0f;
    Math::Quaternion& qOrientation = oState.m_qOrientation;
    const bool bMotion =
        ReadVector(oStream, oState.m_vPosition) &&
        oStream.ReadNormQuat(qOrientation.w, qOrientation.x, qOrientation.y, qOrientation.z) &&
        ReadRangedVector(oStream, oState.m_vLinearVelocity, MAX_LINEAR_SPEED) &&
        ReadRangedVector(oStream, oState.m_vAngularVelocity, MAX_ANGULAR_SPEED);
    oState.m_fSpeed = oState.m_vLinearVelocity.Length();
    bool bForward = true;
    const bool bDriving = bMotion && oStream.ReadBit(bForward) &&
                          oStream.ReadFloat16(oState.m_fAcceleration, -MAX_ACCELERATION, MAX_ACCELERATION);
    oState.m_uForward = bForward ? 1 : 0;
    oState.m_uReceived = 1;
    bool bAlive = false;
    float fRatio = 0.0f;
    // The ratio follows the bit also for a dead motor: the controller's bytes come after it.
    const bool bLife = bDriving && oStream.ReadBit(bAlive) && oStream.ReadFloat16(fRatio, 0.0f, 1.0f);
    if (!CV_TEST(IsSound(oState)))
    {
        return false;
    }
    qOrientation.Normalize();
    *this = oState;
    if (bLife)
    {
        oVehicle.m_fMotorLife = bAlive ? oVehicle.m_fMotorLifeMax * fRatio : -1.0f;
    }
    return true;
}

void VehicleNetState::Pull(RcVehicle& oVehicle)
{
    m_uReceived = 0;
    Physics::Actor* pBody = oVehicle.m_pRigidBody ? oVehicle.m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (static_cast<int>(oVehicle.GetControl()) != VehicleControl::E_CONTROL_NETWORK || !pBody)
    {
        return;
    }
    if (Correct(*pBody))
    {
        oVehicle.m_fSpeed = m_uForward ? m_fSpeed : -m_fSpeed;
        oVehicle.m_fAcceleration = m_fAcceleration;
    }
}

bool VehicleNetState::Correct(Physics::Actor& oBody) const
{
    const bool bMoving = m_fSpeed > MIN_MOVING_SPEED;
    const Math::Vector3 vCurrent = oBody.GetGlobalPosition();
    const Math::Vector3 vDelta = m_vPosition + m_vLinearVelocity * m_fLatency - vCurrent;
    // A copy of a vehicle at rest keeps to its own physics unless it has been left somewhere else.
    if (!bMoving && vDelta.LengthSquared() <= AT_REST_TOLERANCE * AT_REST_TOLERANCE)
    {
        return false;
    }
    if (bMoving)
    {
        oBody.SetLinearVelocity(m_vLinearVelocity);
        oBody.SetAngularVelocity(m_vAngularVelocity);
    }
    // The rotation over the latency, applied in the received orientation's own frame; without angular
    // velocity the axis is zero and the rotation none.
    Math::Vector3 vAxis = m_vAngularVelocity;
    const float fAngle = vAxis.Normalize() * m_fLatency;
    const Math::Quaternion qPredicted = m_qOrientation * Math::Quaternion(vAxis, fAngle);
    const Math::Quaternion qOrientation =
        Math::Quaternion::Slerp(oBody.GetGlobalOrientation(), qPredicted, CORRECTION_SHARE).GetNormalized();
    const bool bSnap = vDelta.LengthSquared() >= SNAP_DISTANCE * SNAP_DISTANCE;
    oBody.SetGlobalPose(
        Math::Matrix34(qOrientation, vCurrent + (bSnap ? vDelta : vDelta * CORRECTION_SHARE)));
    return bMoving;
}
