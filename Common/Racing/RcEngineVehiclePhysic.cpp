/*
 * Collects the wheels found on the vehicle actor's children and answers motion queries from the
 * rigid body and the settings. The wheel array holds only null pointers until Start has run.
 */
#include "Common/Racing/RcEngineVehiclePhysic.h"

#include "Common/Racing/RcPhysicWheel.h"
#include "Common/Racing/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"

using namespace Corvane;

RcEngineVehiclePhysic::RcEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcVehiclePhysic(oOwner, oDesc)
{
}

int RcEngineVehiclePhysic::Start(Game::GameContext&)
{
    // Counting from zero again makes a repeated Start refill the array instead of appending to it.
    m_nWheelCount = 0;
    for (const auto& pChild : GetOwner().GetChildren())
    {
        RcPhysicWheel* pWheel = pChild->GetComponent<RcPhysicWheel>();
        // Children without a wheel component are skipped, and the bound keeps writes inside the
        // array: with six wheels stored, a seventh is passed over.
        if (pWheel && m_nWheelCount < static_cast<unsigned int>(s_iMaxWheels))
        {
            m_apWheels[m_nWheelCount++] = pWheel;
        }
    }
    return 0;
}

void RcEngineVehiclePhysic::ResetMotion()
{
    // The speed factor is not motion state, so it keeps its value here.
    m_fSteerAngle = 0.0f;
    m_fTargetSpeed = 0.0f;
}

Math::Vector3 RcEngineVehiclePhysic::GetLinearVelocity() const
{
    // Either the rigid body or its physics actor 0 may be missing; the answer is then a default
    // vector.
    const Physics::Actor* pActor = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetLinearVelocity() : Math::Vector3();
}

Math::Vector3 RcEngineVehiclePhysic::GetPredictedPosition(float) const
{
    return Math::Vector3();
}

float RcEngineVehiclePhysic::GetWheelBase() const
{
    return m_pSettings ? m_pSettings->m_fWheelBase : 1.0f;
}

void RcEngineVehiclePhysic::SetPose(const Math::Vector3&, const Math::Quaternion&)
{
    ResetMotion();
}
