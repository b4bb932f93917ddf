#pragma once
// The engine's rigid-body component: the physics actors of its actor (actor 0 is the body the game
// drives), made from its description when the actor starts and destroyed when it stops. A dynamic body
// moves its actor after each physics step. A static body (no mass, not kinematic) is level geometry: one
// physics actor per shape, each of its shape's material. Owned by its actor; no frame slot of its own.
// Level files describe it by its properties (class "RigidBody"): "Mass" (kg; 0, and not "Kinematic", for
// level geometry), "Kinematic", "Collision group" (0 to 31), "Material" (the name of the physical material
// of the shapes that name none), "Center of mass offset" (m, body space) and "Shapes" (the list of
// Corvane/Physics/ShapeProperties.h).

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <string>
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
    CV_COMPONENT_RECORD_WITH_MEMBERS(RigidBody, Component);

public:
    explicit RigidBody(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());
    // Destroys the physics actors that are left.
    ~RigidBody() override;

    // Makes the physics actors at the actor's world pose from the description; without a physics world,
    // or with a description the physics refuses, the body has no physics actor. Returns 0.
    int Start(Game::GameContext& oContext) override;
    int Stop(Game::GameContext& oContext) override;

    int GetPhysicActorCount() const { return static_cast<int>(m_vActors.size()); }
    // Null for an index out of range.
    Physics::Actor* GetPhysicActor(int iIndex) const;

    // 0 to 31, for the physics actors now and later; a group out of range is reported and ignored.
    int GetCollisionGroup() const { return m_iCollisionGroup; }
    void SetCollisionGroup(int iGroup);
    // The material of the shapes that name none of their own; a moving body's shapes all take it.
    const Physics::PhysicalMaterial* GetMaterial() const { return m_pMaterial; }
    void SetMaterial(const Physics::PhysicalMaterial* pMaterial) { m_pMaterial = pMaterial; }
    // The material by name: empty for none; another name makes the material on first use.
    std::string GetMaterialName() const;
    void SetMaterialName(const std::string& sName);
    bool IsGravityDisabled() const { return m_bGravityDisabled; }
    void SetDisableGravity(bool bDisabled);
    // kg: actor 0's mass, or the described mass before the actor exists.
    float GetMass() const;
    // Body space, m: where the centre of mass sits; a change moves the centre of a moving body's actor 0 at
    // once, the body staying where it is.
    const Math::Vector3& GetCenterOfMassOffset() const { return m_vCenterOfMassOffset; }
    void SetCenterOfMassOffset(const Math::Vector3& vOffset);
    // 1/s, for the physics actors now and later (see Physics::Actor).
    float GetLinearDamping() const { return m_oBody.m_fLinearDamping; }
    void SetLinearDamping(float fDamping);
    float GetAngularDamping() const { return m_oBody.m_fAngularDamping; }
    void SetAngularDamping(float fDamping);
    // Whether the body is level geometry: no mass and not kinematic.
    bool IsStatic() const;

    // The description the physics actors are made from.
    std::vector<Physics::ShapeDesc> m_vShapes;
    Physics::BodyDesc m_oBody;

private:
    void MakeActor(const std::vector<Physics::ShapeDesc>& vShapes,
                   const Physics::PhysicalMaterial* pMaterial);
    void DestroyActors();

    std::vector<Physics::Actor*> m_vActors; // owned by the physics world
    int m_iCollisionGroup = 0;
    const Physics::PhysicalMaterial* m_pMaterial = nullptr;
    bool m_bGravityDisabled = false;
    Math::Vector3 m_vCenterOfMassOffset;
};

} // namespace Corvane::GameServices
