#include "Sources/Showroom/HvShowRoomVehicle.h"

#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr float s_fMass = 200.0f;                       // kg: kinematic, it only marks the body
const Math::Vector3 s_vCapsuleOffset(0.0f, 0.2f, 0.0f); // m, along the model's Y

} // namespace

HvShowRoomVehicle::HvShowRoomVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_oOffset(Math::Quaternion(), s_vCapsuleOffset)
{
}

HvShowRoomVehicle::~HvShowRoomVehicle()
{
    DestroyCapsule();
}

int HvShowRoomVehicle::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    m_pMesh = GetOwner().GetComponent<GameServices::Mesh>();
    return 0;
}

Math::Matrix34 HvShowRoomVehicle::GetCapsulePose() const
{
    const Graphics::GraphNode* pNode = m_pMesh != nullptr ? m_pMesh->GetNode() : nullptr;
    return (pNode != nullptr ? pNode->GetWorldMatrix() : GetOwner().GetWorldMatrix()) * m_oOffset;
}

int HvShowRoomVehicle::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || m_pCapsule != nullptr)
    {
        return 0;
    }
    if (m_pMesh == nullptr || m_pMesh->GetNode() == nullptr ||
        Physics::PhysicsManager::GetInstance() == nullptr)
    {
        std::fprintf(stderr, "showroom: the car \"%s\" has no mesh to carry its capsule\n",
                     GetOwner().GetName().c_str());
        return s_iMissing;
    }
    Physics::ShapeDesc oCapsule;
    oCapsule.m_eType = Physics::ShapeDesc::E_SHAPE_CAPSULE;
    oCapsule.m_fRadius = s_fRadius;
    oCapsule.m_fLength = s_fLength;
    Physics::BodyDesc oBody;
    oBody.m_fMass = s_fMass;
    oBody.m_iFlags =
        Physics::BodyDesc::E_BODY_FLAG_KINEMATIC | Physics::BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY;
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(oCapsule);
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose = GetCapsulePose();
    oDesc.m_iCollisionGroup = s_iCapsuleGroup;
    oDesc.m_pUserActor = &GetOwner();
    m_pCapsule = Physics::PhysicsFactory::CreateActor(oDesc);
    return m_pCapsule != nullptr ? 0 : s_iMissing;
}

int HvShowRoomVehicle::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || m_pCapsule == nullptr)
    {
        return 0;
    }
    m_pCapsule->SetLinearVelocity(Math::Vector3());
    m_pCapsule->SetAngularVelocity(Math::Vector3());
    m_pCapsule->MoveGlobalPose(GetCapsulePose());
    return 0;
}

int HvShowRoomVehicle::PostUpdate(Game::GameContext& oContext)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (oContext.IsEditorMode() || m_pCapsule == nullptr || pPhysics == nullptr)
    {
        return 0;
    }
    const int iMode = pPhysics->GetDebugDrawMode();
    m_pCapsule->SetDebugDrawn(iMode == 2 || iMode == 3);
    return 0;
}

int HvShowRoomVehicle::Stop(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        DestroyCapsule();
    }
    return 0;
}

void HvShowRoomVehicle::DestroyCapsule()
{
    if (m_pCapsule != nullptr)
    {
        Physics::PhysicsFactory::DestroyActor(m_pCapsule);
        m_pCapsule = nullptr;
    }
}
