/*
 * Ties a physics capsule to a car's mesh through the component's callbacks. PostObjectInit must
 * run first, as it finds the mesh that Start hands to the capsule; Manage then syncs the capsule,
 * PostUpdate handles its debug drawing and Stop removes it. In the editor these four do nothing.
 */
#include "Sources/Showroom/HvShowRoomVehicle.h"

#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
const Math::Vector3 s_vCapsuleOffset(0.0f, 0.2f, 0.0f); // m, along the model's Y

} // namespace

HvShowRoomVehicle::HvShowRoomVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

int HvShowRoomVehicle::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    m_pMesh = GetOwner().GetComponent<GameServices::Mesh>();
    return 0;
}

int HvShowRoomVehicle::Start(Game::GameContext& oContext)
{
    // A second Start without a Stop between them keeps the existing capsule and reports success.
    if (oContext.IsEditorMode() || m_oCapsule.GetActor() != nullptr)
    {
        return 0;
    }
    // The message below is also the one printed when the mesh is there but the physics world
    // isn't.
    if (m_pMesh == nullptr || m_pMesh->GetNode() == nullptr ||
        Physics::PhysicsManager::GetInstance() == nullptr)
    {
        std::fprintf(stderr, "showroom: the car \"%s\" has no mesh to carry its capsule\n",
                     GetOwner().GetName().c_str());
        return s_iMissing;
    }
    // A failure of the capsule's creation is passed on as the result of Start.
    return m_oCapsule.Create(m_pMesh, s_vCapsuleOffset, s_fRadius, s_fLength);
}

int HvShowRoomVehicle::Manage(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        m_oCapsule.Sync();
    }
    return 0;
}

int HvShowRoomVehicle::PostUpdate(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        m_oCapsule.UpdateDebugDrawn();
    }
    return 0;
}

int HvShowRoomVehicle::Stop(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        m_oCapsule.Destroy();
    }
    return 0;
}
