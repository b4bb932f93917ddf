#include "Common/Racing/Garage/RcOrbitCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Physics/DistanceJoint.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float NEAR_PLANE = 0.01f;  // m
constexpr float BODY_RADIUS = 0.05f; // m, each body's sphere
constexpr float BODY_MASS = 1.0f;    // kg
// A push dies out in about a third of a second: a thousandth of the speed is kept after a second.
constexpr float DAMPING_RATE = 6.9078f; // 1/s, -ln(0.001)
constexpr float JOINT_SLACK = 0.1f;     // m either side of the distance
constexpr float JOINT_SPRING = 100.0f;  // N/m toward the distance
constexpr float ZOOM_SPEED = 2.0f;      // m/s at full deflection
constexpr float PUSH = 20.0f;           // m/s of push at full deflection, per second of frame
constexpr float AXIS_FULL = 32767.0f;   // an axis' state at full deflection
constexpr int AXIS_DEVICE = 4;          // the axes of every local pad
const Vector3 UP(0.0f, 0.0f, 1.0f);
// The bodies' surface: a material of its own, so that nothing takes the camera for ground or a wall.
constexpr const char* MATERIAL = "DATA:/PHYSICALMATERIAL/CAMORBIT.CMC";

// The bodies float: the joint and the pushes move them, gravity does not.
Physics::Actor* MakeBody(const Vector3& vPosition, float fDampingRate,
                         const Physics::PhysicalMaterial& oMaterial)
{
    Physics::BodyDesc oBody;
    oBody.m_fMass = BODY_MASS;
    // The physics keeps (1 - damping)^t of a speed after t seconds.
    oBody.m_fLinearDamping = 1.0f - std::exp(-fDampingRate);
    oBody.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY;
    Physics::ShapeDesc oShape;
    oShape.m_eType = Physics::ShapeDesc::E_SHAPE_SPHERE;
    oShape.m_fRadius = BODY_RADIUS;
    oShape.m_oLocalPose = Math::Matrix34(Math::Quaternion(UP, Math::HALF_PI), Vector3());
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(oShape);
    oDesc.m_pBody = &oBody;
    oDesc.m_pMaterial = &oMaterial;
    oDesc.m_oGlobalPose = Math::Matrix34(Math::Quaternion(), vPosition);
    return Physics::PhysicsFactory::CreateActor(oDesc);
}

float Axis(int i)
{
    const int iEvent = static_cast<int>(RcOrbitCameraMode::s_auAxisEvents[i]);
    return static_cast<float>(Input::InputManager::GetInstance().GetEventState(iEvent, AXIS_DEVICE)) /
           AXIS_FULL;
}

} // namespace

RcOrbitCameraMode::RcOrbitCameraMode() : RcOrbitCameraMode(ZOOM_SPEED, DAMPING_RATE) {}

RcOrbitCameraMode::RcOrbitCameraMode(float fZoomSpeed, float fDampingRate)
    : QelCameraMode("RcOrbitCameraMode"), m_fZoomSpeed(fZoomSpeed), m_fDampingRate(fDampingRate)
{
    m_fNear = NEAR_PLANE;
}

RcOrbitCameraMode::~RcOrbitCameraMode()
{
    DestroyBodies();
}

void RcOrbitCameraMode::CreateBodies()
{
    // Without its material file the rig is not made, and the camera stays where it was.
    const Physics::PhysicalMaterial* pMaterial =
        Physics::PhysicalMaterialManager::GetInstance().LoadMaterial(MATERIAL);
    if (!pMaterial)
    {
        return;
    }
    m_pTargetBody = MakeBody(Vector3(0.0f, 0.0f, m_fTargetHeight), m_fDampingRate, *pMaterial);
    if (!m_pTargetBody)
    {
        return;
    }
    m_pCameraBody = MakeBody(m_vStartPosition, m_fDampingRate, *pMaterial);
    if (!m_pCameraBody)
    {
        return;
    }
    m_JointDesc = Physics::DistanceJointDesc();
    m_JointDesc.m_oName = "CameraJoint";
    m_JointDesc.m_apActors = {m_pTargetBody, m_pCameraBody};
    m_JointDesc.m_avLocalAxis = {UP, UP};
    m_JointDesc.m_oSpring.m_fSpring = JOINT_SPRING;
    m_JointDesc.m_iFlags = Physics::DistanceJointDesc::E_MIN_DISTANCE_ENABLED |
                           Physics::DistanceJointDesc::E_MAX_DISTANCE_ENABLED |
                           Physics::DistanceJointDesc::E_SPRING_ENABLED;
    SetJointDistance();
    m_pJoint = Physics::PhysicsFactory::CreateDistanceJoint(m_JointDesc);
    if (m_pJoint)
    {
        m_fDistance = (m_vStartPosition - Vector3(0.0f, 0.0f, m_fTargetHeight)).Length();
    }
}

void RcOrbitCameraMode::DestroyBodies()
{
    // The joint goes with its bodies.
    m_pJoint = nullptr;
    Physics::PhysicsFactory::DestroyActor(m_pTargetBody);
    Physics::PhysicsFactory::DestroyActor(m_pCameraBody);
    m_pTargetBody = nullptr;
    m_pCameraBody = nullptr;
}

void RcOrbitCameraMode::SetJointDistance()
{
    m_JointDesc.m_fMinDistance = m_fDistance - JOINT_SLACK;
    m_JointDesc.m_fMaxDistance = m_fDistance + JOINT_SLACK;
    m_JointDesc.m_oSpring.m_fTargetValue = m_fDistance;
}

int RcOrbitCameraMode::Update(QelCamera& /*oCamera*/)
{
    // A mode whose bodies or joint could not be made has nothing to move.
    if (!m_pTargetBody || !m_pCameraBody || !m_pJoint)
    {
        return 0;
    }
    const float fDt = QelGameContext::GetInstance().GetFrameTime();
    const float fSide = Axis(0);
    m_fDistance = std::clamp(m_fDistance - m_fZoomSpeed * fDt * Axis(1), s_fMinDistance,
                             std::max(s_fMinDistance, m_fMaxDistance));
    SetJointDistance();
    if (const int iResult = m_pJoint->SetDesc(m_JointDesc))
    {
        return iResult;
    }
    const float fK = PUSH * fDt;
    const Vector3 vSide =
        (m_pTargetBody->GetGlobalPosition() - m_pCameraBody->GetGlobalPosition()).GetNormalized().Cross(UP);
    // A push is an impulse at the body's centre: the 1 kg bodies take it as a change of speed.
    m_pTargetBody->AddImpulseAtLocalPosition((vSide * (fSide + Axis(2)) + UP * Axis(3)) * fK, Vector3());
    m_pCameraBody->AddImpulseAtLocalPosition(vSide * (fSide * fK), Vector3());
    BuildLookAtMatrix(m_oMatrix, m_pTargetBody->GetGlobalPosition(), m_pCameraBody->GetGlobalPosition(), UP);
    return 0;
}
