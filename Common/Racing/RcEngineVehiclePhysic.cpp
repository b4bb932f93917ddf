#include "Common/Racing/RcEngineVehiclePhysic.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"

using namespace Corvane;

RcEngineVehiclePhysic::RcEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcVehiclePhysic(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcEngineVehiclePhysic::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcEngineVehiclePhysic", RcVehiclePhysic::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcEngineVehiclePhysic::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcEngineVehiclePhysic::RegisterMyStaticMember()
{
    RcVehiclePhysic::RegisterMyStaticMember();
    BuildMemberMap();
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
