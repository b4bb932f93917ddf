#include "Common/Racing/RcEngineVehiclePhysic.h"

#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"

using namespace Corvane;

RcEngineVehiclePhysic::RcEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcVehiclePhysic(oOwner, oDesc)
{
}

void RcEngineVehiclePhysic::ResetMotion()
{
    m_fSteerAngle = 0.0f;
    m_fTargetSpeed = 0.0f;
}

Math::Vector3 RcEngineVehiclePhysic::GetLinearVelocity() const
{
    const Physics::Actor* pActor = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetLinearVelocity() : Math::Vector3();
}

Math::Vector3 RcEngineVehiclePhysic::GetPredictedPosition(float) const
{
    return Math::Vector3();
}

float RcEngineVehiclePhysic::GetWheelBase() const
{
    return 1.0f;
}

void RcEngineVehiclePhysic::SetPose(const Math::Vector3&, const Math::Quaternion&)
{
    ResetMotion();
}
