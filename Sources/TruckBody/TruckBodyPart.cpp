/*
 * Takes a truck's body parts from whole to fallen debris. BindTruck initialises the parts in table
 * order; each finds its meshes, takes its owner and damage budget and, if it can come off, gets an
 * inactive physics box. ApplyDamage spends the budget and steps through the states with SetState,
 * which calls Reattach, Hang or Eject for the physical side and then refreshes meshes and paint.
 * While a part hangs, Swing poses it each frame; Update runs the timer that drops it and later
 * turns it into debris. ReleasePhysics undoes the box.
 */
#include "Sources/TruckBody/TruckBodyPart.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/Joint.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/SetMeshRenderSettings.h"
#include "Sources/Truck/SetPaintDamage.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/TruckBody/TruckBodyConfig.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"

#include <algorithm>
#include <string>

using namespace Corvane;
using Physics::SixDofJointDesc;

namespace
{

constexpr float PART_MASS = 0.01f;   // kg of a part's box while attached or hanging
constexpr float DEBRIS_MASS = 2.0f;  // kg of a fallen part once it lies as debris
constexpr float DEBRIS_DELAY = 5.0f; // s from falling off to lying as debris
// A part held this loosely (its budget below this share of its state's points) may fall off on its own.
constexpr float LOOSE_SHARE = 0.3f;
// It falls only while the truck drives faster than this share of its top speed.
constexpr float SHAKING_SPEED_SHARE = 0.25f;
// An ejected joint breaks at once.
constexpr float EJECT_MAX_FORCE = 0.00001f;
constexpr float EJECT_MAX_TORQUE = 0.000001f;

// Accepts null because a part may lack a damage, break or alternative mesh.
void Show(Graphics::GraphNode* pNode, bool bVisible)
{
    if (pNode)
    {
        pNode->SetVisible(bVisible);
    }
}

// Relinks only when the parent really changes. The local matrix is set last because it is meant
// relative to the new parent.
void Attach(Graphics::GraphNode& oNode, Graphics::GraphNode* pParent, const Math::Matrix34& oLocal)
{
    if (oNode.GetParent() != pParent)
    {
        oNode.LinkToNode(pParent);
    }
    oNode.SetLocalMatrix(oLocal);
}

bool IsElementsGodMode()
{
    return g_pGwGameEngine && g_pGwGameEngine->m_oDebug.m_bElementsGodMod;
}

// The frame of the box that follows the truck's mesh: the frame its joint anchors are given in.
Math::Matrix34 GetTruckFrame(const LinkedPhysicBox& oBox)
{
    if (oBox.m_pMesh && oBox.m_pMesh->GetNode())
    {
        return oBox.m_pMesh->GetNode()->GetWorldMatrix() * oBox.m_oLocalMatrix;
    }
    // Without a mesh node the actor's own pose stands in.
    return oBox.m_pActor ? oBox.m_pActor->GetGlobalPose() : Math::Matrix34();
}

Physics::Actor* MakeBox(const TruckBodyPartJointDef& oJoint, const Math::Matrix34& oPose,
                        const GameServices::RigidBody& oTruckBody, Graphics::LinkedPhysicNode& oNode,
                        GameServices::Actor& oTruck)
{
    Physics::BodyDesc oBody;
    InitBodyDesc(oBody);
    oBody.m_fMass = PART_MASS;
    // The truck body's angular speed cap and solver passes carry over to its parts.
    oBody.m_fMaxAngularVelocity = oTruckBody.m_oBody.m_fMaxAngularVelocity;
    oBody.m_iSolverIterations = oTruckBody.m_oBody.m_iSolverIterations;
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = oJoint.m_vBoxSize;
    // oBody lives on this stack frame, so the pointer holds only for the CreateActor call below.
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose = oPose;
    oDesc.m_iCollisionGroup = TruckBodyPart::s_iLooseGroup;
    oDesc.m_pMaterial = oTruckBody.GetMaterial();
    oDesc.m_pOwnerNode = &oNode;
    oDesc.m_pUserActor = &oTruck;
    return Physics::PhysicsFactory::CreateActor(oDesc);
}

// A swing limited by the table: its range in radians, the limit's other values 0.
void SetSwing(const TruckJointLimit& oTable, std::int32_t& iMotion, SixDofJointDesc::SwingLimit& oLimit)
{
    // A disabled limit leaves the motion and its values as the fresh joint description has them.
    if (!oTable.m_bEnabled)
    {
        return;
    }
    iMotion = SixDofJointDesc::E_MOTION_LIMITED;
    oLimit.m_xLow.Set(oTable.m_fMinAngle * Math::DEG_TO_RAD);
    oLimit.m_xHigh.Set(oTable.m_fMaxAngle * Math::DEG_TO_RAD);
    for (SixDofJointDesc::Value* pValue :
         {&oLimit.m_xRestitution, &oLimit.m_xSpring, &oLimit.m_xDamping, &oLimit.m_xContactDistance})
    {
        pValue->Set(0.0f);
    }
}

// Twist keeps its two ends in separate limits, unlike a swing, so this is called once per end.
void SetTwistEnd(float fDegrees, SixDofJointDesc::Limit& oLimit)
{
    oLimit.m_xValue.Set(fDegrees * Math::DEG_TO_RAD);
    oLimit.m_xRestitution.Set(0.0f);
    oLimit.m_xSpring.Set(0.0f);
    oLimit.m_xDamping.Set(0.0f);
}

} // namespace

// Returns 0 on success and stops at the first part that fails, which leaves the parts before it
// bound. The cab is bound last, and its result becomes the result of the whole call.
int TruckBodyPart::BindTruck(GwVehicle& oTruck, const TruckBodyConfig* pRacerBody)
{
    const int iModel = static_cast<int>(oTruck.m_eTruckType);
    std::uint32_t uCount = 0;
    const TruckBodyPartDef* pTable = GetTruckBodyPartTable(iModel, uCount);
    if (!pTable)
    {
        // A model without a table is no error: the truck simply has no parts to bind.
        return 0;
    }
    oTruck.m_uBodyPartCount = uCount;
    Graphics::GraphNode* pModelRoot = oTruck.m_pMesh->GetNode();
    const bool bRacer = oTruck.m_uRacerIndex != GwVehicle::s_uNoRacer;
    // A racer must bring its body codes. A truck outside the race may come without them and then
    // shows variant A in every row.
    if (bRacer && !pRacerBody)
    {
        return CV_E_FAILED;
    }
    const TruckBodyConfig* pBody = pRacerBody;
    std::size_t uHangable = 0;
    for (std::uint32_t uPart = 0; uPart < uCount; ++uPart)
    {
        const std::int32_t iCode = pBody ? pBody->m_aiCodes[uPart] : TruckBodyConfig::s_iCodeA;
        if (const int iResult = oTruck.m_aBodyParts[uPart].Init(iCode, pModelRoot, pTable[uPart], &oTruck))
        {
            return iResult;
        }
        // Counts the parts that got a box, since these are the ones that can hang on a joint
        // later.
        uHangable += oTruck.m_aBodyParts[uPart].m_pPhysicActor ? 1 : 0;
    }
    // A part knocked loose in the race hangs on a joint made then: its room is made now.
    if (Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance())
    {
        pPhysics->ReserveJoints(uHangable);
    }
    // A body configuration that was cleared but not initialised has cab code 0 and fails here.
    if (pBody && pBody->m_iCabCode != TruckBodyConfig::s_iCodeA &&
        pBody->m_iCabCode != TruckBodyConfig::s_iCodeB)
    {
        return CV_E_FAILED;
    }
    return oTruck.m_xCab.Bind(&oTruck, pModelRoot, bRacer);
}

void TruckBodyPart::Reset()
{
    // Has to come before the owner pointer is cleared, because EnterState reports the change to
    // the truck through it.
    EnterState(TruckBodyPartState::Out);
    m_pOwner = nullptr;
    m_pDummyNode = nullptr;
    m_pCleanMesh = m_pDamageMesh = m_pBreakMesh = nullptr;
    m_pAltCleanMesh = m_pAltDamageMesh = m_pAltBreakMesh = nullptr;
    m_pPhysicNode.Reset();
    // Only forgets the box. ReleasePhysics is what destroys it, so that has to run first if there
    // is one.
    m_pPhysicActor = nullptr;
    m_pJoint = nullptr;
    m_mRestMatrix = Math::Matrix34();
    m_mDetachMatrix = Math::Matrix34();
    // Update counts down only a timer above 0, so -1 means that none is running.
    m_fTimer = -1.0f;
    m_fDamageBudget = -1.0f;
    m_fResistance = -1.0f;
    m_iBodyCode = s_iNoPart;
    m_bVariantSwapped = false;
    m_fDamageRatio = 0.0f;
    m_lMaterials.clear();
}

// The order matters: the definition is stored before the meshes are looked up by its name, and
// FinishBinding sets the owner that CreatePhysics reads.
int TruckBodyPart::Init(std::int32_t iBodyCode, Graphics::GraphNode* pModelRoot, const TruckBodyPartDef& oDef,
                        GwVehicle* pOwner)
{
    if ((iBodyCode != s_iCodeA && iBodyCode != s_iCodeB) || !pModelRoot)
    {
        return CV_E_FAILED;
    }
    m_iBodyCode = iBodyCode;
    m_pDummyNode = pModelRoot->Find(Core::StringId("Dummy_" + oDef.m_sName));
    if (!m_pDummyNode)
    {
        return CV_E_FAILED;
    }
    m_xDef = oDef;
    if (!BindMeshes(oDef.m_iVariantMask))
    {
        return CV_E_FAILED;
    }
    // BindMeshes clears the code when the part belongs to the other cab variant. That counts as
    // success, and the part gets no owner, budget or box here.
    if (m_iBodyCode == s_iNoPart)
    {
        return CV_OK;
    }
    if (!m_pCleanMesh)
    {
        return CV_E_FAILED;
    }
    m_mRestMatrix = m_pCleanMesh->GetLocalMatrix();
    Show(m_pCleanMesh, true);
    Show(m_pDamageMesh, false);
    if (m_pBreakMesh)
    {
        Show(m_pBreakMesh, false);
        // The break mesh, where there is one, is what will come off, so its place is the one to
        // restore. This has to match the choice in GetMovingMesh.
        m_mRestMatrix = m_pBreakMesh->GetLocalMatrix();
    }
    FinishBinding(pOwner);
    return CreatePhysics();
}

// The meshes of the variant the body code selects; a part only the other cab variant has is hidden and
// leaves the truck (body code 0). False for a mask the tables do not use.
bool TruckBodyPart::BindMeshes(std::int32_t iVariantMask)
{
    m_bVariantSwapped = false;
    switch (iVariantMask)
    {
    case TruckBodyPartDef::s_iSingleVariant:
        FindMeshes("", false);
        return true;
    case TruckBodyPartDef::s_iVariantA:
    case TruckBodyPartDef::s_iVariantB:
    {
        const bool bA = iVariantMask == TruckBodyPartDef::s_iVariantA;
        FindMeshes(bA ? "A_" : "B_", false);
        // A part of variant A on a truck with code 33 is hidden here, as is a part of variant B
        // with code 17.
        if (m_iBodyCode != (bA ? s_iCodeA : s_iCodeB))
        {
            Show(m_pCleanMesh, false);
            Show(m_pDamageMesh, false);
            Show(m_pBreakMesh, false);
            m_iBodyCode = s_iNoPart;
        }
        return true;
    }
    case TruckBodyPartDef::s_iBothVariants:
        // Also selects the second joint definition in GetJointDef. With code 33 the B_ meshes
        // become the part's own and the A_ meshes the hidden alternatives.
        m_bVariantSwapped = m_iBodyCode == s_iCodeB;
        FindMeshes(m_bVariantSwapped ? "B_" : "A_", false);
        FindMeshes(m_bVariantSwapped ? "A_" : "B_", true);
        Show(m_pAltCleanMesh, false);
        Show(m_pAltDamageMesh, false);
        Show(m_pAltBreakMesh, false);
        return true;
    default:
        return false;
    }
}

void TruckBodyPart::FindMeshes(const char* szPrefix, bool bAlternative)
{
    // Names are built as prefix, part name, suffix and searched under the part's own Dummy_ node.
    // A mesh that is not there leaves a null pointer, which later choices such as GetNextState
    // rely on.
    const std::string sStem = szPrefix + m_xDef.m_sName;
    Graphics::GraphNode* pClean = m_pDummyNode->Find(Core::StringId(sStem + "_Clean"));
    Graphics::GraphNode* pDamage = m_pDummyNode->Find(Core::StringId(sStem + "_Damage"));
    Graphics::GraphNode* pBreak = m_pDummyNode->Find(Core::StringId(sStem + "_Break"));
    (bAlternative ? m_pAltCleanMesh : m_pCleanMesh) = pClean;
    (bAlternative ? m_pAltDamageMesh : m_pDamageMesh) = pDamage;
    (bAlternative ? m_pAltBreakMesh : m_pBreakMesh) = pBreak;
}

void TruckBodyPart::FinishBinding(GwVehicle* pOwner)
{
    m_fResistance = m_xDef.m_fResistance;
    m_pOwner = pOwner;
    // Comes after the owner is set, so the truck hears of the state, and before the budget, which
    // depends on the state: a resistance of 100 gives a Clean part 25 points.
    EnterState(TruckBodyPartState::Clean);
    m_fDamageBudget = GetDamageThreshold();
    m_lMaterials.clear();
    // The part gets its own copies of the painted materials, so its damage level does not show on
    // others that share them.
    MakeMeshMaterialsUnique(m_pDummyNode, TruckShaderNames::s_oPaintMaskEffect, m_lMaterials, false, -1);
}

int TruckBodyPart::CreatePhysics()
{
    const TruckBodyPartJointDef& oJoint = GetJointDef();
    GameServices::RigidBody* pTruckBody = m_pOwner ? m_pOwner->m_pRigidBody : nullptr;
    // The limits that count are those of the joint the part will hang on.
    if (!m_xDef.m_bHasJoint || !oJoint.HasEnabledLimit() || !GetMovingMesh() || !pTruckBody)
    {
        // No joint, no enabled limit, no mesh or no truck body means a part without a box. That is
        // a valid outcome, not a failure.
        return CV_OK;
    }
    // The mesh's place under the box's node. It is the counterpart of GetLoosePose, which takes
    // the same offset away from the mesh's pose.
    m_mDetachMatrix = Math::Matrix34();
    m_mDetachMatrix.SetTranslation(oJoint.m_vMeshOffset);
    const Math::Matrix34 oPose = GetLoosePose();
    // An existing node is reused. It hangs under the scene root, not the truck, so that a loose
    // part can move on its own.
    if (!m_pPhysicNode)
    {
        m_pPhysicNode = new Graphics::LinkedPhysicNode();
        m_pPhysicNode->SetName("xLinkedPhysicNode");
        if (GameServices::Level* pLevel = m_pOwner->GetOwner().GetLevel())
        {
            m_pPhysicNode->LinkToNode(pLevel->GetSceneRoot());
        }
    }
    m_pPhysicNode->SetLocalMatrix(oPose);
    m_pPhysicActor = MakeBox(oJoint, oPose, *pTruckBody, *m_pPhysicNode, m_pOwner->GetOwner());
    if (!m_pPhysicActor)
    {
        return CV_E_FAILED;
    }
    // The box stays out of the simulation until the part comes loose from its joint or has none to
    // hang on.
    m_pPhysicActor->SetActive(false);
    // Has to follow MakeBox, since the description stores the actor.
    DescribeJoint(oPose);
    return CV_OK;
}

// Both actors hold the joint at the part's Dummy_ node, each in its own frame; linear motion stays locked.
void TruckBodyPart::DescribeJoint(const Math::Matrix34& oPartPose)
{
    const TruckBodyPartJointDef& oJoint = GetJointDef();
    m_xJointDesc = SixDofJointDesc();
    SetSwing(oJoint.m_xSwing1Limit, m_xJointDesc.m_aiMotion[SixDofJointDesc::E_AXIS_SWING1],
             m_xJointDesc.m_xSwing1Limit);
    SetSwing(oJoint.m_xSwing2Limit, m_xJointDesc.m_aiMotion[SixDofJointDesc::E_AXIS_SWING2],
             m_xJointDesc.m_xSwing2Limit);
    if (oJoint.m_xTwistLimit.m_bEnabled)
    {
        m_xJointDesc.m_aiMotion[SixDofJointDesc::E_AXIS_TWIST] = SixDofJointDesc::E_MOTION_LIMITED;
        SetTwistEnd(oJoint.m_xTwistLimit.m_fMinAngle, m_xJointDesc.m_xTwistLowLimit);
        SetTwistEnd(oJoint.m_xTwistLimit.m_fMaxAngle, m_xJointDesc.m_xTwistHighLimit);
    }
    const LinkedPhysicBox& oBox = m_pOwner->m_xLinkedBox;
    // One world point is converted into both frames, so the two anchors coincide as long as the
    // truck and the part's pose are read at the same moment.
    const Math::Vector3 vAnchor = m_pDummyNode->GetWorldMatrix().GetTranslation();
    m_xJointDesc.m_apActors = {oBox.m_pActor, m_pPhysicActor};
    m_xJointDesc.m_avLocalAnchor = {GetTruckFrame(oBox).GetInverse().TransformPoint(vAnchor),
                                    oPartPose.GetInverse().TransformPoint(vAnchor)};
    m_xJointDesc.m_avLocalAxis = {Math::V_VECTOR3_Y, Math::V_VECTOR3_Y};
}

Physics::Joint* TruckBodyPart::CreateJoint()
{
    // Narrows each axis at random, so that parts do not all swing alike. The low end is drawn from
    // the lower half of the table's range and the high end from the upper half, so low never
    // passes high. For 0 to 60 degrees the middle is 30; two draws of 0.5 give 15 to 45. An axis
    // without values reads as 0 to 0 and stays there.
    SixDofJointDesc::Value* apPairs[3][2] = {
        {&m_xJointDesc.m_xSwing1Limit.m_xLow, &m_xJointDesc.m_xSwing1Limit.m_xHigh},
        {&m_xJointDesc.m_xSwing2Limit.m_xLow, &m_xJointDesc.m_xSwing2Limit.m_xHigh},
        {&m_xJointDesc.m_xTwistLowLimit.m_xValue, &m_xJointDesc.m_xTwistHighLimit.m_xValue}};
    float afTable[3][2];
    for (int i = 0; i < 3; ++i)
    {
        const float fA = afTable[i][0] = apPairs[i][0]->GetOrDefault(0.0f);
        const float fB = afTable[i][1] = apPairs[i][1]->GetOrDefault(0.0f);
        const float fMid = fA + (fB - fA) / 2.0f;
        const float fR1 = RandomUnitFloat();
        const float fR2 = RandomUnitFloat();
        apPairs[i][0]->Set(fA + fR1 * (fMid - fA));
        apPairs[i][1]->Set(fMid + fR2 * (fB - fMid));
    }
    Physics::Joint* pJoint = Physics::PhysicsFactory::CreateJoint(m_xJointDesc);
    // The table values come back, so that every new joint is drawn from them again.
    for (int i = 0; i < 3; ++i)
    {
        apPairs[i][0]->Set(afTable[i][0]);
        apPairs[i][1]->Set(afTable[i][1]);
    }
    return pJoint;
}

// The physical change runs before EnterState because Eject tests the state the part is leaving. A
// part sent to Out from any state but Physic is therefore not thrown: Eject returns early and the
// state is simply set.
void TruckBodyPart::SetState(TruckBodyPartState eState)
{
    if (IsDetachable() && eState != m_eState)
    {
        switch (eState)
        {
        case TruckBodyPartState::Clean:
            Reattach();
            break;
        case TruckBodyPartState::Physic:
            Hang();
            break;
        case TruckBodyPartState::Out:
            Eject(false);
            break;
        // Damage and Break only swap meshes; the part stays attached.
        default:
            break;
        }
    }
    EnterState(eState);
    if (eState == TruckBodyPartState::Clean)
    {
        // Read after EnterState, as the threshold is that of the new state. Other states keep the
        // budget that ApplyDamage carries over.
        m_fDamageBudget = GetDamageThreshold();
        m_fDamageRatio = 0.0f;
    }
    UpdateMeshVisibility();
    UpdateDamageShader();
}

void TruckBodyPart::Reattach()
{
    // Undoes both Hang and Eject: the mesh goes back under its Dummy_ node, and the box sleeps
    // again with the mass and collision group it was made with, which debris had changed.
    Graphics::GraphNode* pMesh = GetMovingMesh();
    SetMeshRenderSettings(pMesh, Core::StringId(), 100.0f, 1.0f, 0, false);
    Attach(*pMesh, m_pDummyNode, m_mRestMatrix);
    m_pPhysicActor->SetActive(false);
    m_pPhysicActor->SetMass(PART_MASS);
    m_pPhysicActor->SetCollisionGroup(s_iLooseGroup);
    // Also a joint that was made to break and has not broken yet.
    m_pPhysicActor->ReleaseJoints();
    m_pJoint = nullptr;
}

void TruckBodyPart::Hang()
{
    Graphics::GraphNode* pMesh = GetMovingMesh();
    SetMeshRenderSettings(pMesh, Core::StringId(), 200.0f, 1.0f, 0, true);
    // Seconds that the part, once loose, can endure at speed before it falls. Update counts them
    // down only while both conditions hold.
    m_fTimer = RandomFloat(7.5f, 20.0f);
    // Where the attached mesh is now: the box and its node go there as the mesh moves under the node.
    const Math::Matrix34 oPose = GetLoosePose();
    Attach(*pMesh, m_pPhysicNode.Get(), m_mDetachMatrix);
    if (!m_pOwner->m_pRigidBody)
    {
        return;
    }
    // Node and box take the same pose, so the mesh does not jump when it changes parent.
    m_pPhysicNode->SetWorldMatrix(oPose);
    m_pPhysicActor->SetGlobalPose(oPose);
    m_pJoint = CreateJoint();
    m_pPhysicActor->SetCollisionGroup(s_iLooseGroup);
    m_pPhysicActor->SetMass(PART_MASS);
    const Physics::Actor* pTruck = m_pOwner->m_xLinkedBox.m_pActor;
    if (m_pJoint && pTruck)
    {
        // The box stays inactive while the part hangs: m_xSwing works out the motion, and Swing
        // copies it to the box and node.
        m_xSwing.Start(GetTruckFrame(m_pOwner->m_xLinkedBox), oPose,
                       static_cast<const SixDofJointDesc&>(m_pJoint->GetDesc()), GetJointDef().m_vBoxSize,
                       pTruck->GetLinearVelocity());
        return;
    }
    // Nothing to swing on: the box goes loose at once.
    m_pPhysicActor->SetActive(true);
    if (pTruck)
    {
        // Takes over the truck's motion, or the part would stop dead in the air as the truck
        // drives on.
        m_pPhysicActor->SetLinearVelocity(pTruck->GetLinearVelocity());
        m_pPhysicActor->SetAngularVelocity(pTruck->GetAngularVelocity());
    }
}

void TruckBodyPart::Swing(float fFrameTime)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    // A part that went loose without a joint is left to the physics engine, and a zero frame time
    // moves nothing.
    if (m_eState != TruckBodyPartState::Physic || !m_pJoint || !m_pOwner->m_xLinkedBox.m_pActor ||
        !pPhysics || fFrameTime <= 0.0f)
    {
        return;
    }
    const Math::Matrix34 oPose =
        m_xSwing.Step(GetTruckFrame(m_pOwner->m_xLinkedBox), pPhysics->GetGravity(), fFrameTime);
    // Keeps the inactive box where the part is seen, so that Eject can release it from there.
    m_pPhysicActor->SetGlobalPose(oPose);
    m_pPhysicNode->SetWorldMatrix(oPose);
}

void TruckBodyPart::EnterState(TruckBodyPartState eState)
{
    m_eState = eState;
    if (m_pOwner)
    {
        // The flag is true for the two loose states, Physic and Out, and false for the attached
        // ones.
        m_pOwner->NotePartState(*this,
                                eState == TruckBodyPartState::Physic || eState == TruckBodyPartState::Out);
    }
}

void TruckBodyPart::ApplyDamage(float fPoints)
{
    // Paint damage grows apart from the budget: 30 points add 0.3, and 100 points in total reach
    // the full 1. It rises even for a part that can't degrade or while god mode is on.
    m_fDamageRatio = std::min(m_fDamageRatio + fPoints * 0.01f, 1.0f);
    UpdateDamageShader();
    if (!CanDegrade() || IsElementsGodMode())
    {
        return;
    }
    // A heavy hit passes several states; what is left over carries into the next state's budget.
    m_fDamageBudget -= fPoints;
    // With resistance 100 and all meshes present, a hit of 90 on a fresh part leaves 25 - 90 =
    // -65. Damage adds 50 and gives -15, then Break adds 100 and gives 85, where the loop ends.
    // The new threshold is read after SetState because it depends on the state just entered.
    while (m_fDamageBudget < 0.0f && CanDegrade())
    {
        SetState(GetNextState());
        m_fDamageBudget += GetDamageThreshold();
    }
}

TruckBodyPartState TruckBodyPart::GetNextState() const
{
    switch (m_eState)
    {
    case TruckBodyPartState::Clean:
        // Kept as the game has it: a fixed part without a damage mesh goes to Physic too, where it shows
        // no mesh at all and has no box to fall with, so it vanishes where it was.
        return m_pDamageMesh ? TruckBodyPartState::Damage : TruckBodyPartState::Physic;
    case TruckBodyPartState::Damage:
        // Without a break mesh the part goes no further than Damage.
        return m_pBreakMesh ? TruckBodyPartState::Break : TruckBodyPartState::Damage;
    case TruckBodyPartState::Break:
        return TruckBodyPartState::Physic;
    default:
        return TruckBodyPartState::Out;
    }
}

void TruckBodyPart::Eject(bool bGentle)
{
    // Only a hanging or loose part can be thrown, so a second call finds the state at Out and does
    // nothing.
    if (m_eState != TruckBodyPartState::Physic || !m_pPhysicActor)
    {
        return;
    }
    // The timer changes meaning here: in Physic it counts toward the fall, in Out toward lying as
    // debris.
    m_fTimer = DEBRIS_DELAY;
    EnterState(TruckBodyPartState::Out);
    // Away from the truck across the ground, and upwards: never a zero push.
    const Physics::Actor* pTruck = m_pOwner->m_xLinkedBox.m_pActor;
    const Math::Vector3 vPart = m_pPhysicActor->GetGlobalPosition();
    // Without a truck the difference is zero, and the upward share added below is the whole push.
    Math::Vector3 vPush = vPart - (pTruck ? pTruck->GetGlobalPosition() : vPart);
    vPush.z = 0.0f;
    vPush.Normalize();
    // With a level push of length 1, adding 0.5 to 1.5 aims it about 27 to 56 degrees above the
    // ground.
    vPush.z += 0.5f + RandomUnitFloat();
    vPush.Normalize();
    if (m_pJoint)
    {
        // The joint is made to break rather than released. The pointer is dropped at once so that
        // Swing no longer poses the part.
        m_pJoint->SetBreakable(EJECT_MAX_FORCE, EJECT_MAX_TORQUE);
        m_pJoint = nullptr;
        // The box enters the world where the part swung to, moving as it swung and as the truck turns.
        m_pPhysicActor->SetActive(true);
        // The speed comes from m_xSwing because the box itself was only placed, not simulated,
        // while it hung.
        m_pPhysicActor->SetLinearVelocity(m_xSwing.GetVelocity());
        if (pTruck)
        {
            m_pPhysicActor->SetAngularVelocity(pTruck->GetAngularVelocity());
        }
    }
    if (bGentle)
    {
        // At a mass of 0.01 this adds about 0.1 m/s, so a part shaken loose just drops. The hard
        // push below adds 2.5 to 7.5 m/s.
        m_pPhysicActor->AddImpulseAtLocalPosition(vPush * 0.001f, Math::V_VECTOR3_0);
        return;
    }
    // Applied off the box's origin, so the part tumbles as it flies.
    m_pPhysicActor->AddImpulseAtLocalPosition(vPush * (0.025f + 0.05f * RandomUnitFloat()),
                                              {0.1f, 0.0f, 0.0f});
}

void TruckBodyPart::Update(float fFrameTime)
{
    if (!IsDetachable())
    {
        return;
    }
    if (m_eState == TruckBodyPartState::Physic)
    {
        // With resistance 100 the Physic threshold is 75, so the part counts as loose while its
        // budget is from 0 up to 22.5.
        const bool bLoose = m_fDamageBudget >= 0.0f && m_fDamageBudget < GetDamageThreshold() * LOOSE_SHARE;
        // Driving slowly pauses the timer without resetting it.
        if (bLoose && m_fTimer > 0.0f && m_pOwner->GetSpeed() > SHAKING_SPEED_SHARE * m_pOwner->GetMaxSpeed())
        {
            m_fTimer -= fFrameTime;
            if (m_fTimer <= 0.0f)
            {
                Eject(true);
            }
        }
    }
    else if (m_eState == TruckBodyPartState::Out && m_fTimer > 0.0f)
    {
        m_fTimer -= fFrameTime;
        // Runs once: the timer is now 0 or less, so this branch is not entered again until another
        // fall sets it.
        if (m_fTimer <= 0.0f)
        {
            m_pPhysicActor->SetCollisionGroup(s_iDroppedGroup);
            m_pPhysicActor->SetMass(DEBRIS_MASS);
        }
    }
}

int TruckBodyPart::ReleasePhysics()
{
    // Only a bound part has a rest place to put its mesh back at.
    if (IsValid())
    {
        // Has to come before the physics node goes, since the mesh of a loose part hangs under it.
        Attach(*GetMovingMesh(), m_pDummyNode, m_mRestMatrix);
    }
    Physics::PhysicsFactory::DestroyActor(m_pPhysicActor);
    m_pPhysicActor = nullptr;
    m_pJoint = nullptr;
    if (m_pPhysicNode)
    {
        m_pPhysicNode->Unlink();
        m_pPhysicNode.Reset();
    }
    return CV_OK;
}

Graphics::GraphNode* TruckBodyPart::GetCurrentMesh() const
{
    switch (m_eState)
    {
    case TruckBodyPartState::Clean:
        return m_pCleanMesh;
    case TruckBodyPartState::Damage:
        return m_pDamageMesh;
    case TruckBodyPartState::Break:
        return m_pBreakMesh;
    case TruckBodyPartState::Physic:
        return GetMovingMesh();
    default:
        // For a part that is Out this is the place on the truck it left, not the fallen mesh.
        return m_pDummyNode;
    }
}

// The points a part can take in its current state. With resistance 200 these are 50 in Clean, 100
// in Damage, 200 in Break and 150 in Physic, so a part with all its meshes comes loose after more
// than 350 points.
float TruckBodyPart::GetDamageThreshold() const
{
    switch (m_eState)
    {
    case TruckBodyPartState::Clean:
        return m_fResistance * 0.25f;
    case TruckBodyPartState::Damage:
        return m_fResistance * 0.5f;
    case TruckBodyPartState::Physic:
        return m_fResistance * 0.75f;
    default:
        return m_fResistance;
    }
}

// A hanging or fallen part is under the scene root, out of the truck's subtree: it follows the truck's
// visibility by hand, and a fallen one stays in sight.
void TruckBodyPart::UpdateMeshVisibility()
{
    if (m_iBodyCode == s_iNoPart)
    {
        Show(m_pCleanMesh, false);
        Show(m_pDamageMesh, false);
        Show(m_pBreakMesh, false);
        return;
    }
    // Without an owner the part counts as not visible.
    const bool bVisible = m_pOwner && m_pOwner->m_bVisible;
    const bool bDetachable = IsDetachable();
    const bool bLoose = m_eState == TruckBodyPartState::Physic || m_eState == TruckBodyPartState::Out;
    // A detachable part without a damage mesh keeps its clean mesh when it comes loose.
    Show(m_pCleanMesh,
         bVisible && (m_eState == TruckBodyPartState::Clean || (!m_pDamageMesh && bDetachable && bLoose)));
    Show(m_pDamageMesh, bVisible && m_eState == TruckBodyPartState::Damage);
    Show(m_pBreakMesh, (bVisible && m_eState == TruckBodyPartState::Break) ||
                           (bDetachable && ((m_eState == TruckBodyPartState::Physic && bVisible) ||
                                            m_eState == TruckBodyPartState::Out)));
    Show(m_pAltCleanMesh, false);
    Show(m_pAltDamageMesh, false);
    Show(m_pAltBreakMesh, false);
}

void TruckBodyPart::UpdateDamageShader()
{
    // Reaches only the material copies that FinishBinding collected.
    SetPaintDamage(m_lMaterials, m_fDamageRatio);
}

const TruckBodyPartJointDef& TruckBodyPart::GetJointDef() const
{
    // The second entry serves parts that exist in both variants and show B. A part that only
    // variant B has reads the first.
    return m_xDef.m_aJointDefs[m_bVariantSwapped ? 1 : 0];
}

Graphics::GraphNode* TruckBodyPart::GetMovingMesh() const
{
    // The mesh that leaves the truck with the box; null only if the part has neither.
    return m_pBreakMesh ? m_pBreakMesh : m_pCleanMesh;
}

Math::Matrix34 TruckBodyPart::GetLoosePose() const
{
    const Math::Matrix34 oMesh = GetMovingMesh()->GetWorldMatrix();
    const Math::Quaternion qRotation = oMesh.GetQuaternion();
    // Uses the mesh's rotation and place but not its scale. An unrotated mesh at (1, 2, 3) with
    // offset (0, 0, 0.2) puts the box at (1, 2, 2.8), and m_mDetachMatrix brings the mesh back to
    // z 3 under it.
    return Math::Matrix34(qRotation, oMesh.GetTranslation() - qRotation.Rotate(GetJointDef().m_vMeshOffset));
}
