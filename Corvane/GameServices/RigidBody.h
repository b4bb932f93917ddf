#pragma once
// The engine's rigid-body component: the physics actors of its actor (actor 0 is the body the game
// drives), made from its description when the actor starts and destroyed when it stops. A dynamic body
// moves its actor after each physics step. Owned by its actor; no frame slot of its own.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <vector>

namespace Corvane::Physics
{
class Actor;
class PhysicalMaterial;
} // namespace Corvane::Physics

namespace Corvane::GameServices
{

class RigidBody : public Component
{
    CV_COMPONENT_RECORD(Corvane::GameServices::RigidBody, Component);

public:
    explicit RigidBody(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());
    // Destroys the physics actors that are left.
    ~RigidBody() override;

    // Makes the physics actor at the actor's world pose from the description; without a physics world,
    // or with a description the physics refuses, the body has no physics actor. Returns 0.
    int Start(Game::GameContext& oContext) override;
    int Stop(Game::GameContext& oContext) override;

    int GetPhysicActorCount() const { return static_cast<int>(m_vActors.size()); }
    // Null for an index out of range.
    Physics::Actor* GetPhysicActor(int iIndex) const;

    // 0 to 31, for the physics actors now and later; a group out of range is reported and ignored.
    int GetCollisionGroup() const { return m_iCollisionGroup; }
    void SetCollisionGroup(int iGroup);
    const Physics::PhysicalMaterial* GetMaterial() const { return m_pMaterial; }
    void SetMaterial(const Physics::PhysicalMaterial* pMaterial) { m_pMaterial = pMaterial; }
    bool IsGravityDisabled() const { return m_bGravityDisabled; }
    void SetDisableGravity(bool bDisabled);
    // Body space, m: where the centre of mass sits as the body was described.
    // kg: actor 0's mass, or the described mass before the actor exists.
    float GetMass() const;
    const Math::Vector3& GetCenterOfMassOffset() const { return m_vCenterOfMassOffset; }
    void SetCenterOfMassOffset(const Math::Vector3& vOffset) { m_vCenterOfMassOffset = vOffset; }

    // The description actor 0 is made from; a body of mass 0 that is not kinematic is static.
    std::vector<Physics::ShapeDesc> m_vShapes;
    Physics::BodyDesc m_oBody;

private:
    void DestroyActors();

    std::vector<Physics::Actor*> m_vActors; // owned by the physics world
    int m_iCollisionGroup = 0;
    const Physics::PhysicalMaterial* m_pMaterial = nullptr;
    bool m_bGravityDisabled = false;
    Math::Vector3 m_vCenterOfMassOffset;
};

} // namespace Corvane::GameServices
