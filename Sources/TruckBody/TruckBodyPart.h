#pragma once
// One body part of a truck (one slot of the truck's 40): a bumper, door, mirror or visor with a clean, a
// damaged and a broken look, which damage moves from Clean through Damage and Break to hanging on a
// physics joint (Physic) and finally falling off (Out); a repair brings it back. The truck component owns
// the slots: it resets them, binds them when it starts, updates them each frame from its Manage, damages
// and repairs them and releases their physics when it stops. Main thread only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/SixDofJointDesc.h"
#include "Sources/TruckBody/TruckBodyPartDef.h"
#include "Sources/TruckBody/TruckBodyPartState.h"
#include "Sources/TruckBody/TruckPartSwing.h"

#include <cstdint>
#include <list>

class GwVehicle;
class TruckBodyConfig;

namespace Corvane::Graphics
{
class Material;
}

namespace Corvane::Physics
{
class Actor;
class Joint;
} // namespace Corvane::Physics

class TruckBodyPart
{
public:
    // Collision groups of a part's box: hanging on the truck, then fallen off.
    static constexpr int s_iLooseGroup = 3;
    static constexpr int s_iDroppedGroup = 4;
    // Body codes: the cab variant whose meshes the part shows, or no part on this truck.
    static constexpr std::int32_t s_iCodeA = 17;
    static constexpr std::int32_t s_iCodeB = 33;
    static constexpr std::int32_t s_iNoPart = 0;

    TruckBodyPart() { Reset(); }

    // Binds a starting truck's parts: the rows of its model's table with the codes of its racer's body
    // pRacerBody (variant A for a truck without a racer), then its cab; a value of TruckType that is no
    // model has neither (0). pRacerBody is null for a truck without a racer and for a racer the race
    // manager does not have, which is refused (0x10000) as are a part Init refuses, a racer's cab code
    // other than 17 or 33 and a missing cab node.
    static int BindTruck(GwVehicle& oTruck, const TruckBodyConfig* pRacerBody);

    // An empty slot: no nodes, meshes, actor or joint, state Out, the budgets at -1, no materials.
    void Reset();
    // Binds the slot to the part of that row under the model's root, showing the variant of the body code
    // (17 or 33), and builds its physics: 0, or 0x10000 for another code, no root, no "Dummy_" node, no
    // clean mesh, a variant mask the tables do not use or a physics actor the physics refuses. A part that
    // exists only on the other cab variant is hidden and keeps body code 0 (result 0).
    int Init(std::int32_t iBodyCode, Corvane::Graphics::GraphNode* pModelRoot, const TruckBodyPartDef& oDef,
             GwVehicle* pOwner);
    // The box, still inactive, and the description of the joint the part will hang on: only for a part
    // with a joint and a limit to turn in, a mesh and a truck with a rigid body (otherwise nothing, 0).
    // 0, or 0x10000 when the physics refuses the box.
    int CreatePhysics();
    // The joint from the stored description, its limits drawn at random inside the two halves of each
    // table range; the stored description keeps the table values. Null when the physics refuses it.
    Corvane::Physics::Joint* CreateJoint();
    // A detachable part that changes state is re-attached (Clean), hangs (Physic) or falls (Out); Clean
    // also gives a new damage budget and a clean paint. The meshes and the paint shader follow.
    void SetState(TruckBodyPartState eState);
    // Wears the paint and, unless the developer menu's "Elements GodMod" is on, takes the points off a
    // part that can degrade, passing as many states as the points pay for.
    void ApplyDamage(float fPoints);
    // From Physic only: the part falls off, pushed away from the truck, spinning unless gentle.
    void Eject(bool bGentle);
    // Each frame (s): a hanging part, barely held, falls after its hanging time while the truck drives
    // fast; a fallen part becomes heavy debris after 5 s.
    void Update(float fFrameTime);
    // Each frame after the physics (s): a hanging part swings on with its truck, its box and its mesh
    // placed where it swung.
    void Swing(float fFrameTime);
    // The moving mesh goes back under its Dummy_ node; the box, its joint and its node are destroyed.
    int ReleasePhysics();

    // Clean: the clean mesh, Damage: the damage mesh, Break: the break mesh, Physic: the break mesh or the
    // clean one, Out: the Dummy_ node.
    Corvane::Graphics::GraphNode* GetCurrentMesh() const;
    // The points the present state stands: a share of the resistance (a quarter when Clean, a half when
    // damaged, three quarters while hanging, all of it when broken or fallen off).
    float GetDamageThreshold() const;
    void UpdateMeshVisibility();
    // Every material of the part gets "ColorParam" = (2, 0, damage ratio, 0).
    void UpdateDamageShader();

    // On this truck, with a clean mesh.
    bool IsValid() const { return m_iBodyCode != s_iNoPart && m_pCleanMesh != nullptr; }
    // Valid and with a box to hang on.
    bool IsDetachable() const { return IsValid() && m_pPhysicActor != nullptr; }
    bool CanDegrade() const
    {
        return m_eState == TruckBodyPartState::Clean ||
               (IsDetachable() && m_eState != TruckBodyPartState::Out);
    }

    GwVehicle* m_pOwner = nullptr;
    Corvane::Graphics::GraphNode* m_pDummyNode; // "Dummy_" + name under the model root: the anchor
    // The meshes of the variant shown (damage and break may be missing) and of the other one, kept hidden.
    Corvane::Graphics::GraphNode* m_pCleanMesh;
    Corvane::Graphics::GraphNode* m_pDamageMesh;
    Corvane::Graphics::GraphNode* m_pBreakMesh;
    Corvane::Graphics::GraphNode* m_pAltCleanMesh;
    Corvane::Graphics::GraphNode* m_pAltDamageMesh;
    Corvane::Graphics::GraphNode* m_pAltBreakMesh;
    // Carries the loose part's mesh under the scene root: "xLinkedPhysicNode".
    Corvane::Core::StrongPtr<Corvane::Graphics::LinkedPhysicNode> m_pPhysicNode;
    Corvane::Physics::Actor* m_pPhysicActor; // the part's box, owned by the physics world
    // Holds the hanging part; owned by the physics world. It describes the swing: while the part hangs its
    // box stays out of the world and m_xSwing moves it within the joint's limits; the box and the joint
    // enter the world when the part falls off.
    Corvane::Physics::Joint* m_pJoint;
    Corvane::Math::Matrix34 m_mRestMatrix;   // the moving mesh's local matrix under the Dummy_ node
    Corvane::Math::Matrix34 m_mDetachMatrix; // the moving mesh's local matrix under the physic node
    TruckBodyPartState m_eState;
    float m_fTimer;        // s: hanging time left in Physic, time to become debris in Out; -1 when reset
    float m_fDamageBudget; // points left before the next state
    float m_fResistance;
    TruckBodyPartDef m_xDef;
    Corvane::Physics::SixDofJointDesc m_xJointDesc; // the joint as the tables give it, to make it again
    std::int32_t m_iBodyCode;
    bool m_bVariantSwapped; // both variants, the "B_" one shown: its joint is the table's second
    float m_fDamageRatio;   // 0 to 1: how worn the paint looks
    std::list<Corvane::Graphics::Material*> m_lMaterials; // the part's paint materials
    TruckPartSwing m_xSwing;                              // the hanging part's motion

private:
    const TruckBodyPartJointDef& GetJointDef() const;
    // The mesh that moves with the loose part: the break mesh, else the clean one.
    Corvane::Graphics::GraphNode* GetMovingMesh() const;
    bool BindMeshes(std::int32_t iVariantMask);
    void FindMeshes(const char* szPrefix, bool bAlternative);
    void FinishBinding(GwVehicle* pOwner);
    // Every change of state goes through here: the owner keeps which of its parts may be loose.
    void EnterState(TruckBodyPartState eState);
    // Where the loose box goes so that the moving mesh, placed at the detach matrix under it, stays put.
    Corvane::Math::Matrix34 GetLoosePose() const;
    void DescribeJoint(const Corvane::Math::Matrix34& oPartPose);
    void Reattach();
    void Hang();
    TruckBodyPartState GetNextState() const;
};
