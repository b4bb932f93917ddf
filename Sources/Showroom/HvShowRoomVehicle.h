#pragma once
// A car model presented in the showroom and its invisible collision capsule: a kinematic capsule in a
// collision group of its own (10) that follows the model, so that the orbit camera's ray finds the car's
// body and keeps its distance from it. The capsule lives from Start to Stop: the showroom stops the hidden
// generation's actor, so only the shown model has one. Owned by the car model's actor; runs in Manage and
// PostUpdate; declares no properties.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Sources/Showroom/LinkedPhysicCapsule.h"

namespace Corvane::GameServices
{
class Mesh;
}

class HvShowRoomVehicle : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(HvShowRoomVehicle, Corvane::GameServices::Component);

public:
    static constexpr float s_fRadius = 2.0f; // m
    static constexpr float s_fLength = 5.2f; // m, tip to tip along the model's Y

    HvShowRoomVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for Manage and PostUpdate; finds the actor's mesh.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Makes the capsule at the mesh's placement: 0, or 0x10000 without a mesh or a physics world (reported).
    int Start(Corvane::Game::GameContext& oContext) override;
    // The capsule follows the mesh, velocities zeroed.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The physics debug view draws the capsule in its modes 2 and 3 only.
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    // The capsule is destroyed.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // Null while the car has no capsule.
    Corvane::Physics::Actor* GetCapsule() const { return m_oCapsule.GetActor(); }
    // World: where the capsule stands for the mesh's placement now.
    Corvane::Math::Matrix34 GetCapsulePose() const { return m_oCapsule.GetPose(); }

private:
    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    LinkedPhysicCapsule m_oCapsule; // destroyed with the car if still there
};
