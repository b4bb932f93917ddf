/*
 * Follows one truck body part from binding through damage to falling off, repair and release. The
 * fixture starts a truck and builds the part's nodes under the truck's model; a test then binds
 * the part with Init and drives it with ApplyDamage, SetState, Update or Swing. Damage drains a
 * budget, and each time it drops below zero the part moves on from Clean towards Out and gets the
 * next state's points. RunFrames steps the physics world, which is where a released joint
 * disappears. A test that binds again to new nodes first releases the physics, resets the part and
 * unlinks the old nodes.
 */
#include "Sources/TruckBody/TruckBodyPart.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/Joint.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/SetMeshRenderSettings.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/PlainTruck.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Corvane;
using Corvane::Math::Test::IsNear;
using Physics::SixDofJointDesc;
using State = TruckBodyPartState;

namespace
{

// These numbers are positions in the COE_1 table and must move with its rows. Left_Front has a
// look and a joint for both variants, Left_Door has one plain look, Left_Front_Up is a fixed part
// and Up_Airfoil belongs to the B variant only.
constexpr std::uint32_t LEFT_FRONT = 12; // COE_1 rows
constexpr std::uint32_t LEFT_DOOR = 10;
constexpr std::uint32_t LEFT_FRONT_UP = 14;
constexpr std::uint32_t UP_AIRFOIL = 18;
const Math::Vector3 ANCHOR{-1.2f, -2.8f, 1.0f}; // the part's Dummy_ node on the truck

// Which meshes of each of a part's variants the model has; the clean one always.
struct Looks
{
    // Both are on by default, so a case only states what it takes away: {false, true} is a part
    // without a damage mesh.
    bool bDamage = true;
    bool bBreak = true;
};

// Returns the table's own row, so its address can be kept in a list of cases. A test that needs a
// changed row copies it first.
const TruckBodyPartDef& Coe1Row(std::uint32_t uRow)
{
    std::uint32_t uCount = 0;
    return GetTruckBodyPartTable(TruckTypeEnum::COE_1, uCount)[uRow];
}

// A truck resting on the ground, started as the framework starts a vehicle (its body, its mesh and the box
// that follows the mesh), with the nodes and meshes of one body part under its model's root. Each mesh has
// two levels of detail, each with a paint material of its own and a glass material.
class TruckBodyPartTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        // The joint limits and the hanging time are drawn at random, so a fixed seed makes each
        // test draw the same values on each run.
        Math::gen_seed32(std::mt19937::default_seed);
        VehicleRecipe oRecipe;
        // Makes the added vehicle a PlainTruck, which the cast to GwVehicle below relies on.
        oRecipe.pfnAddVehicle = [](GameServices::Actor& oActor) -> RcVehicle*
        { return Core::Testing::AddTo<PlainTruck>(oActor); };
        m_pTruck = static_cast<GwVehicle*>(AddVehicle("Truck", {0.0f, 0.0f, 0.75f}, oRecipe));
        // A fatal failure in SetUp keeps the test body from running, so no test works with a truck
        // that did not start.
        ASSERT_EQ(m_iStartResult, 0);
        m_pRoot = m_pTruck->m_pMesh->GetNode();
        // The glass has another effect than the paint, which keeps it out of the part's list of
        // paint materials.
        m_pGlass->SetEffectName("TRUCKGLASSDISTORTION");
    }
    void TearDown() override
    {
        // The part gives up its box and joint while the physics world still exists. This also runs
        // for parts that were released already or were never bound, so releasing must cope with
        // both.
        m_oPart.ReleasePhysics();
        // Some tests choose their own seeds; this keeps them from affecting whatever runs next.
        Math::gen_seed32(std::mt19937::default_seed);
        VehicleWorld::TearDown();
    }

    // The part's Dummy_ node at ANCHOR with the meshes of each prefix ("" for a part of one look).
    void AddPartNodes(const std::string& sName, const std::vector<std::string>& vPrefixes,
                      const Looks& oLooks = {})
    {
        // Each call replaces m_pDummy. A test that calls this in a loop unlinks the old node
        // first, or the model would hold two nodes of the same name.
        m_pDummy = new Graphics::GraphNode();
        m_pDummy->SetName(Core::StringId("Dummy_" + sName));
        m_pDummy->SetLocalMatrix(Math::Matrix34(Math::Quaternion(), ANCHOR));
        m_pDummy->LinkToNode(m_pRoot);
        for (const std::string& sPrefix : vPrefixes)
        {
            // The offsets are relative to the Dummy_ node. The break mesh sits elsewhere than the
            // clean one, so a test can tell from a position which of the two it came from.
            AddMesh(sPrefix + sName + "_Clean", {0.0f, -0.1f, 0.0f});
            if (oLooks.bDamage)
            {
                AddMesh(sPrefix + sName + "_Damage", {0.0f, -0.1f, 0.01f});
            }
            if (oLooks.bBreak)
            {
                AddMesh(sPrefix + sName + "_Break", {0.05f, -0.1f, 0.05f});
            }
        }
    }

    // Adds the Left_Front part of both variants and binds it with that body code.
    int BindLeftFront(std::int32_t iBodyCode, const Looks& oLooks = {})
    {
        AddPartNodes("Left_Front", {"A_", "B_"}, oLooks);
        return m_oPart.Init(iBodyCode, m_pRoot, Coe1Row(LEFT_FRONT), m_pTruck);
    }

    // Searches only below the truck's model. A mesh that has broken loose hangs under the physics
    // node instead and is not found here, so tests take its pointer before they apply the damage.
    Graphics::GraphNode* Node(const char* szName) const { return m_pRoot->Find(szName); }
    bool IsShown(const char* szName) const { return Node(szName)->IsVisible(); }
    // Reads the first paint material only, and needs a bound part, since the list is empty before
    // that.
    float GetPaintWear() const
    {
        return m_oPart.m_lMaterials.front()->GetDefinition().GetVector("ColorParam").z;
    }
    std::size_t GetJointCount() const { return m_pPhysics->GetJointCount(); }

    GwVehicle* m_pTruck = nullptr;
    Graphics::GraphNode* m_pRoot = nullptr;
    Graphics::GraphNode* m_pDummy = nullptr;
    TruckBodyPart m_oPart;
    const Core::StrongPtr<Graphics::Material> m_pGlass{new Graphics::Material()};

private:
    void AddMesh(const std::string& sName, const Math::Vector3& vOffset)
    {
        auto* pMesh = new Graphics::Mesh();
        pMesh->SetName(Core::StringId(sName));
        pMesh->SetLocalMatrix(Math::Matrix34(Math::Quaternion(), vOffset));
        // Each level gets a new paint material but the same glass, so the number of paint
        // materials shows whether each level was visited.
        for (int iLOD = 0; iLOD < 2; ++iLOD)
        {
            auto* pPaint = new Graphics::Material();
            pPaint->SetEffectName("TRUCKPAINTMASK");
            pMesh->AddLOD(
                {Core::StrongPtr<Graphics::Mesh::MaterialHolder>(new Graphics::Mesh::MaterialHolder(pPaint)),
                 Core::StrongPtr<Graphics::Mesh::MaterialHolder>(
                     new Graphics::Mesh::MaterialHolder(m_pGlass.Get()))});
        }
        pMesh->LinkToNode(m_pDummy);
    }
};

} // namespace

// Left_Front has both looks, so the body code alone chooses: 17 takes the A meshes and joint 0, 33
// takes the B meshes and joint 1 and marks the part as swapped. The meshes that are not chosen
// must be hidden as well, or both looks would be drawn in one place.
TEST_F(TruckBodyPartTest, ABindingShowsTheVariantOfItsBodyCodeAndHidesTheOther)
{
    struct Case
    {
        std::int32_t iBodyCode;
        const char* szShown;
        const char* szHidden;
        bool bSwapped;
        int iJoint;
    };
    const Case aCases[] = {{17, "A_", "B_", false, 0}, {33, "B_", "A_", true, 1}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iBodyCode);
        ASSERT_EQ(BindLeftFront(oCase.iBodyCode), CV_OK);
        const std::string sShown = std::string(oCase.szShown) + "Left_Front";
        const std::string sHidden = std::string(oCase.szHidden) + "Left_Front";
        EXPECT_EQ(m_oPart.m_pCleanMesh, Node((sShown + "_Clean").c_str()));
        // The break mesh of the look that is not shown is remembered too, under the opposite
        // prefix.
        EXPECT_EQ(m_oPart.m_pAltBreakMesh, Node((sHidden + "_Break").c_str()));
        EXPECT_TRUE(IsShown((sShown + "_Clean").c_str()));
        for (const char* szLook : {"_Damage", "_Break"})
        {
            EXPECT_FALSE(IsShown((sShown + szLook).c_str()));
        }
        for (const char* szLook : {"_Clean", "_Damage", "_Break"})
        {
            EXPECT_FALSE(IsShown((sHidden + szLook).c_str()));
        }
        EXPECT_EQ(m_oPart.m_bVariantSwapped, oCase.bSwapped);
        EXPECT_EQ(m_oPart.m_eState, State::Clean);
        // A fresh part starts with the points of the Clean state.
        EXPECT_EQ(m_oPart.m_fDamageBudget, 25.0f);
        EXPECT_EQ(m_oPart.m_fResistance, 100.0f);
        EXPECT_TRUE(m_oPart.IsDetachable());
        // The box exists from the binding on, but takes no part in the simulation yet.
        EXPECT_FALSE(m_oPart.m_pPhysicActor->IsActive());
        EXPECT_EQ(m_oPart.m_pPhysicActor->GetCollisionGroup(), TruckBodyPart::s_iLooseGroup);
        EXPECT_FLOAT_EQ(m_oPart.m_pPhysicActor->GetMass(), 0.01f);
        // The rest place is the break mesh's; the joint is the shown variant's.
        EXPECT_TRUE(IsNear(m_oPart.m_mRestMatrix.GetTranslation(), {0.05f, -0.1f, 0.05f}));
        EXPECT_TRUE(IsNear(m_oPart.m_mDetachMatrix.GetTranslation(),
                           Coe1Row(LEFT_FRONT).m_aJointDefs[oCase.iJoint].m_vMeshOffset));
        // The paint of every level of every mesh under the Dummy_ node, the other variant's too.
        EXPECT_EQ(m_oPart.m_lMaterials.size(), 12u);
        // Releasing comes before unlinking because it needs the Dummy_ node to put a loose mesh
        // back. The next case then binds to new nodes of the same names.
        m_oPart.ReleasePhysics();
        m_oPart.Reset();
        m_pDummy->Unlink();
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(TruckBodyPartTest, APartOnlyTheOtherCabVariantHasIsHiddenAndIgnoresDamage)
{
    AddPartNodes("Up_Airfoil", {"B_"});
    // Counted before the binding, to show that a part the truck does not have gets no box.
    const std::size_t uActors = m_pPhysics->GetActorCount();
    // Having no such part on this variant is a normal result and returns CV_OK; the part is then
    // marked with s_iNoPart and starts as Out.
    ASSERT_EQ(m_oPart.Init(17, m_pRoot, Coe1Row(UP_AIRFOIL), m_pTruck), CV_OK);
    EXPECT_EQ(m_oPart.m_iBodyCode, TruckBodyPart::s_iNoPart);
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    EXPECT_FALSE(m_oPart.IsValid());
    EXPECT_EQ(m_pPhysics->GetActorCount(), uActors);
    for (const char* szMesh : {"B_Up_Airfoil_Clean", "B_Up_Airfoil_Damage", "B_Up_Airfoil_Break"})
    {
        EXPECT_FALSE(IsShown(szMesh));
    }
    // The budget must stay at -1. If the damage were counted, it would be -301.
    m_oPart.ApplyDamage(300.0f);
    // Updating the visibility must not bring back the meshes that the binding has hidden.
    m_oPart.UpdateMeshVisibility();
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    EXPECT_EQ(m_oPart.m_fDamageBudget, -1.0f);
    EXPECT_FALSE(IsShown("B_Up_Airfoil_Clean"));
}

// With mask 1 the mesh names have no prefix, and body code 33 does not mark the part as swapped,
// as it does for a part with two looks.
TEST_F(TruckBodyPartTest, APartOfOneLookShowsItsPlainMeshesOnEitherCabVariant)
{
    AddPartNodes("Left_Door", {""});
    ASSERT_EQ(m_oPart.Init(33, m_pRoot, Coe1Row(LEFT_DOOR), m_pTruck), CV_OK);
    EXPECT_EQ(m_oPart.m_pCleanMesh, Node("Left_Door_Clean"));
    EXPECT_EQ(m_oPart.m_iBodyCode, 33);
    EXPECT_FALSE(m_oPart.m_bVariantSwapped);
    EXPECT_TRUE(m_oPart.IsDetachable());
}

TEST_F(TruckBodyPartTest, ABindingWithoutItsCodeRootDummyNodeCleanMeshOrAKnownMaskFails)
{
    // Only the clean mesh of the A look exists, which is all that a binding with code 17 needs to
    // find.
    AddPartNodes("Left_Front", {"A_"}, {false, false});
    TruckBodyPartDef oNoDummy = Coe1Row(LEFT_FRONT);
    // The name is used to find the node, and the model has no Dummy_Front.
    oNoDummy.m_sName = "Front";
    TruckBodyPartDef oNoClean = Coe1Row(LEFT_FRONT);
    // With code 33 this row asks for the B look, whose clean mesh was not added.
    oNoClean.m_iVariantMask = TruckBodyPartDef::s_iVariantB;
    TruckBodyPartDef oBadMask = Coe1Row(LEFT_FRONT);
    oBadMask.m_iVariantMask = 2;
    struct Case
    {
        const char* szName;
        std::int32_t iBodyCode;
        bool bRoot;
        const TruckBodyPartDef* pDef;
    };
    // Each case breaks one condition. 49 is a valid mask, but as a body code it is refused: a
    // truck is either 17 or 33.
    const Case aCases[] = {
        {"no code", 0, true, &Coe1Row(LEFT_FRONT)},   {"another code", 49, true, &Coe1Row(LEFT_FRONT)},
        {"no root", 17, false, &Coe1Row(LEFT_FRONT)}, {"no Dummy_ node", 17, true, &oNoDummy},
        {"no clean mesh", 33, true, &oNoClean},       {"unknown mask", 17, true, &oBadMask}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        // A new part for each case, so that nothing is carried over from the failed binding before
        // it.
        TruckBodyPart oPart;
        EXPECT_EQ(oPart.Init(oCase.iBodyCode, oCase.bRoot ? m_pRoot : nullptr, *oCase.pDef, m_pTruck),
                  CV_E_FAILED);
        // A failed binding must not leave a box behind.
        EXPECT_EQ(oPart.m_pPhysicActor, nullptr);
    }
}

// A box without volume is refused by the physics; the limits that decide whether the part hangs are those
// of the joint of the variant it shows.
TEST_F(TruckBodyPartTest, ThePhysicsComesFromTheJointOfTheShownVariant)
{
    AddPartNodes("Left_Front", {"A_", "B_"});
    TruckBodyPartDef oFlat = Coe1Row(LEFT_FRONT);
    // Only the A variant's box is flat, so the result depends on which joint the body code picks.
    oFlat.m_aJointDefs[0].m_vBoxSize = {0.5f, 0.0f, 0.5f};
    EXPECT_EQ(m_oPart.Init(17, m_pRoot, oFlat, m_pTruck), CV_E_FAILED);
    // The same part can be bound again right after a failed Init, without a Reset.
    EXPECT_EQ(m_oPart.Init(33, m_pRoot, oFlat, m_pTruck), CV_OK) << "the B variant's box is whole";
    m_oPart.ReleasePhysics();

    TruckBodyPartDef oLockedB = Coe1Row(LEFT_FRONT);
    // Swing 1 is off already, so joint 1 now has no axis left to turn in, while joint 0 keeps its
    // limits. The same row therefore gives a fixed part with code 33 and a detachable one with 17.
    oLockedB.m_aJointDefs[1].m_xSwing2Limit = {};
    oLockedB.m_aJointDefs[1].m_xTwistLimit = {};
    TruckBodyPart oLocked;
    ASSERT_EQ(oLocked.Init(33, m_pRoot, oLockedB, m_pTruck), CV_OK);
    EXPECT_FALSE(oLocked.IsDetachable()) << "nothing to turn in: a fixed part";
    TruckBodyPart oSwinging;
    ASSERT_EQ(oSwinging.Init(17, m_pRoot, oLockedB, m_pTruck), CV_OK);
    EXPECT_TRUE(oSwinging.IsDetachable());
    oSwinging.ReleasePhysics();
}

TEST_F(TruckBodyPartTest, ThreeHundredPointsWalkAFreshPartToOutAndItsJointIsGoneAfterOneStep)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    // Taken before the damage, since the mesh is about to leave the truck's model.
    Graphics::GraphNode* pBreak = Node("A_Left_Front_Break");
    const Math::Vector3 vBreakWorld = pBreak->GetWorldMatrix().GetTranslation();
    m_oPart.ApplyDamage(300.0f);
    // Clean (25) -> Damage (+50) -> Break (+100) -> Physic (+75) -> Out (+100): 25 - 300 + 325.
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    // Step by step the budget goes -275, -225, -125, -50 and 50. The part moves on for as long as
    // the value is below zero.
    EXPECT_FLOAT_EQ(m_oPart.m_fDamageBudget, 50.0f);
    // The ratio is the damage taken over the resistance, held at 1: 300 of 100 points would
    // otherwise give 3.
    EXPECT_FLOAT_EQ(m_oPart.m_fDamageRatio, 1.0f);
    EXPECT_FLOAT_EQ(GetPaintWear(), 1.0f);
    EXPECT_EQ(m_oPart.m_fTimer, 5.0f);
    EXPECT_EQ(m_oPart.m_pJoint, nullptr) << "made breakable and let go";
    // The part has forgotten its joint, but the physics world still has it until its next step.
    EXPECT_EQ(GetJointCount(), 1u);
    EXPECT_EQ(pBreak->GetParent(), m_oPart.m_pPhysicNode.Get());
    // The mesh gets a new parent here, so its local matrix has to change for its place in the
    // world to stay the same.
    EXPECT_TRUE(IsNear(pBreak->GetWorldMatrix().GetTranslation(), vBreakWorld, 1e-5f)) << "where it hung";
    EXPECT_TRUE(pBreak->IsVisible());
    EXPECT_FALSE(IsShown("A_Left_Front_Clean"));
    EXPECT_EQ(static_cast<Graphics::Mesh*>(pBreak)->GetViewDistance(), 200.0f);
    EXPECT_EQ(static_cast<Graphics::Mesh*>(pBreak)->GetRenderFlags() & TRUCK_MESH_RENDER_FLAGS,
              TRUCK_MESH_RENDER_FLAGS);
    Physics::Actor* pBox = m_oPart.m_pPhysicActor;
    EXPECT_TRUE(pBox->IsActive());

    RunFrames(1);
    EXPECT_EQ(GetJointCount(), 0u);
    // Pushed off to the truck's left (-x) and upwards.
    EXPECT_LT(pBox->GetLinearVelocity().x, 0.0f);
    EXPECT_GT(pBox->GetLinearVelocity().z, 0.0f);
    // Only the part's own clock runs here, not the physics. The 5 seconds are 300 frames of 1/60
    // second, and after 298 of them the part must still be in its first collision group.
    for (int iFrame = 1; iFrame < 299; ++iFrame)
    {
        m_oPart.Update(FRAME);
    }
    EXPECT_EQ(pBox->GetCollisionGroup(), TruckBodyPart::s_iLooseGroup);
    // The change is expected within one frame of the 300th, as adding up the frame times is not
    // exact.
    for (int iFrame = 299; iFrame <= 301; ++iFrame)
    {
        m_oPart.Update(FRAME);
    }
    EXPECT_EQ(pBox->GetCollisionGroup(), TruckBodyPart::s_iDroppedGroup);
    EXPECT_FLOAT_EQ(pBox->GetMass(), 2.0f);
    // Four more seconds of physics, enough for the box to drop and come to rest.
    RunFrames(240);
    EXPECT_LT(m_oPart.m_pPhysicNode->GetWorldMatrix().GetTranslation().z, 0.6f) << "lying on the ground";
    EXPECT_TRUE(IsNear(
        pBreak->GetWorldMatrix().GetTranslation(),
        m_oPart.m_pPhysicNode->GetWorldMatrix().TransformPoint(m_oPart.m_mDetachMatrix.GetTranslation()),
        1e-4f))
        << "the mesh lies with its box";
}

// Left_Front's table limits: swing 2 from -40 to 10 degrees, twist from -20 to 10, swing 1 off.
TEST_F(TruckBodyPartTest, TwoHundredPointsLeaveThePartHangingOnAJointDrawnInsideTheHalvesOfItsRanges)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    // One draw could land inside the ranges by luck, so several seeds are tried.
    for (std::uint32_t uSeed = 1; uSeed <= 8; ++uSeed)
    {
        SCOPED_TRACE(uSeed);
        Math::gen_seed32(uSeed);
        m_oPart.ApplyDamage(200.0f);
        ASSERT_EQ(m_oPart.m_eState, State::Physic);
        // 25 - 200 = -175, then -125 in Damage, -25 in Break and 50 in Physic, where the walk
        // stops.
        EXPECT_FLOAT_EQ(m_oPart.m_fDamageBudget, 50.0f);
        ASSERT_NE(m_oPart.m_pJoint, nullptr);
        EXPECT_EQ(GetJointCount(), 1u);
        EXPECT_GE(m_oPart.m_fTimer, 7.5f);
        EXPECT_LE(m_oPart.m_fTimer, 20.0f);
        const auto& oJoint = static_cast<const SixDofJointDesc&>(m_oPart.m_pJoint->GetDesc());
        // An axis whose limit is off in the table is locked, not left free.
        EXPECT_EQ(oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_SWING1], SixDofJointDesc::E_MOTION_LOCKED);
        EXPECT_EQ(oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_SWING2], SixDofJointDesc::E_MOTION_LIMITED);
        EXPECT_EQ(oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_TWIST], SixDofJointDesc::E_MOTION_LIMITED);
        EXPECT_EQ(oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_X], SixDofJointDesc::E_MOTION_LOCKED);
        // Each end is drawn from its own half of the range: the middle of -40 to 10 is -15, so the
        // low end lies between -40 and -15 and the high end between -15 and 10. The two can
        // therefore not cross. The default of 1 radian, about 57 degrees, fails the upper bounds
        // below, so a limit that was not set is noticed.
        const float fSwingLow = oJoint.m_xSwing2Limit.m_xLow.GetOrDefault(1.0f);
        const float fSwingHigh = oJoint.m_xSwing2Limit.m_xHigh.GetOrDefault(1.0f);
        const float fTwistLow = oJoint.m_xTwistLowLimit.m_xValue.GetOrDefault(1.0f);
        const float fTwistHigh = oJoint.m_xTwistHighLimit.m_xValue.GetOrDefault(1.0f);
        EXPECT_GE(fSwingLow, -40.0f * Math::DEG_TO_RAD);
        EXPECT_LE(fSwingLow, -15.0f * Math::DEG_TO_RAD);
        EXPECT_GE(fSwingHigh, -15.0f * Math::DEG_TO_RAD);
        EXPECT_LE(fSwingHigh, 10.0f * Math::DEG_TO_RAD);
        // The middle of the twist range -20 to 10 is -5.
        EXPECT_GE(fTwistLow, -20.0f * Math::DEG_TO_RAD);
        EXPECT_LE(fTwistLow, -5.0f * Math::DEG_TO_RAD);
        EXPECT_GE(fTwistHigh, -5.0f * Math::DEG_TO_RAD);
        EXPECT_LE(fTwistHigh, 10.0f * Math::DEG_TO_RAD);
        // The part keeps its table values for the next joint.
        EXPECT_FLOAT_EQ(m_oPart.m_xJointDesc.m_xSwing2Limit.m_xLow.GetOrDefault(1.0f),
                        -40.0f * Math::DEG_TO_RAD);
        EXPECT_FLOAT_EQ(m_oPart.m_xJointDesc.m_xSwing2Limit.m_xHigh.GetOrDefault(1.0f),
                        10.0f * Math::DEG_TO_RAD);
        EXPECT_FLOAT_EQ(m_oPart.m_xJointDesc.m_xTwistLowLimit.m_xValue.GetOrDefault(1.0f),
                        -20.0f * Math::DEG_TO_RAD);
        EXPECT_FLOAT_EQ(m_oPart.m_xJointDesc.m_xTwistHighLimit.m_xValue.GetOrDefault(1.0f),
                        10.0f * Math::DEG_TO_RAD);
        // The order matters: index 0 is the truck's side and index 1 the part's, and the local
        // anchors use the same indices.
        EXPECT_EQ(oJoint.m_apActors[0], m_pTruck->m_xLinkedBox.m_pActor);
        EXPECT_EQ(oJoint.m_apActors[1], m_oPart.m_pPhysicActor);
        // A repair removes the joint at once, without waiting for a physics step, and refills the
        // budget for the next seed.
        m_oPart.SetState(State::Clean);
        EXPECT_EQ(GetJointCount(), 0u);
    }

    m_oPart.ApplyDamage(200.0f);
    RunFrames(60);
    const Math::Vector3 vHeld =
        m_oPart.m_pPhysicActor->GetGlobalPose().TransformPoint(m_oPart.m_xJointDesc.m_avLocalAnchor[1]);
    // The anchor is stored in the box's own space, so the box's pose turns it into a world
    // position to compare with the node.
    EXPECT_TRUE(IsNear(vHeld, m_pDummy->GetWorldMatrix().GetTranslation(), 0.02f)) << "hanging at its anchor";
    // 50 - 100 = -50 is below zero, so the part goes from Physic to Out.
    m_oPart.ApplyDamage(100.0f);
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    EXPECT_FLOAT_EQ(m_oPart.m_fDamageRatio, 1.0f);
}

TEST_F(TruckBodyPartTest, TheMeshesAPartHasDecideTheStatesDamagePassesThrough)
{
    struct Case
    {
        const char* szName;
        std::uint32_t uRow;
        Looks oLooks;
        float fPoints;
        State eState;
        float fBudget;
    };
    // A budget of exactly zero still holds; it takes less than zero to move on. 25 - 25.5 = -0.5,
    // and the Damage state's 50 points make 49.5. Without a damage mesh the part goes straight to
    // Physic, even if it has a break mesh, and gets only that state's points: 25 - 30 + 75 = 70.
    const Case aCases[] = {
        {"exactly the budget", LEFT_FRONT, {}, 25.0f, State::Clean, 0.0f},
        {"just past it", LEFT_FRONT, {}, 25.5f, State::Damage, 49.5f},
        {"no damage mesh", LEFT_FRONT, {false, true}, 30.0f, State::Physic, 70.0f},
        {"no break mesh", LEFT_FRONT, {true, false}, 300.0f, State::Damage, 25.0f},
        {"fixed, no damage mesh", LEFT_FRONT_UP, {false, false}, 30.0f, State::Physic, 70.0f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        const TruckBodyPartDef& oDef = Coe1Row(oCase.uRow);
        // The prefix has to fit the row's mask: a part of one look has plain names, and code 17
        // looks for A_ on the others.
        AddPartNodes(oDef.m_sName, {oDef.m_iVariantMask == 1 ? "" : "A_"}, oCase.oLooks);
        ASSERT_EQ(m_oPart.Init(17, m_pRoot, oDef, m_pTruck), CV_OK);
        m_oPart.ApplyDamage(oCase.fPoints);
        EXPECT_EQ(m_oPart.m_eState, oCase.eState);
        EXPECT_FLOAT_EQ(m_oPart.m_fDamageBudget, oCase.fBudget);
        // A second, much larger hit shows which state is the last one a part can reach with the
        // meshes and the joint it has.
        m_oPart.ApplyDamage(500.0f);
        if (oCase.uRow == LEFT_FRONT_UP)
        {
            EXPECT_EQ(m_oPart.m_eState, State::Physic) << "a fixed part goes no further";
            EXPECT_FALSE(m_oPart.m_pCleanMesh->IsVisible()) << "and shows nothing";
        }
        else if (!oCase.oLooks.bBreak)
        {
            EXPECT_EQ(m_oPart.m_eState, State::Damage);
        }
        m_oPart.ReleasePhysics();
        m_oPart.Reset();
        m_pDummy->Unlink();
    }
}

TEST_F(TruckBodyPartTest, ARepairBringsAFallenPartBackUnderItsDummyNodeClean)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    Graphics::GraphNode* pBreak = Node("A_Left_Front_Break");
    // The place under the Dummy_ node, kept for comparison because both the parent and the local
    // matrix change when the part breaks off.
    const Math::Matrix34 oRest = pBreak->GetLocalMatrix();
    m_oPart.ApplyDamage(300.0f);
    RunFrames(60);
    // Setting the state to Clean must undo all that the fall changed: parent, position, render
    // settings, box, budget and paint.
    m_oPart.SetState(State::Clean);
    EXPECT_EQ(pBreak->GetParent(), m_pDummy);
    EXPECT_TRUE(IsNear(pBreak->GetLocalMatrix().GetTranslation(), oRest.GetTranslation()));
    EXPECT_FALSE(pBreak->IsVisible());
    EXPECT_TRUE(IsShown("A_Left_Front_Clean"));
    EXPECT_EQ(static_cast<Graphics::Mesh*>(pBreak)->GetViewDistance(), 100.0f);
    EXPECT_EQ(static_cast<Graphics::Mesh*>(pBreak)->GetRenderFlags() & TRUCK_MESH_RENDER_FLAGS, 0u);
    Physics::Actor* pBox = m_oPart.m_pPhysicActor;
    EXPECT_FALSE(pBox->IsActive());
    EXPECT_EQ(pBox->GetCollisionGroup(), TruckBodyPart::s_iLooseGroup);
    EXPECT_FLOAT_EQ(pBox->GetMass(), 0.01f);
    EXPECT_EQ(m_oPart.m_fDamageBudget, 25.0f);
    EXPECT_EQ(m_oPart.m_fDamageRatio, 0.0f);
    // Takes the last material, while GetPaintWear reads the first, so a repair that stopped after
    // one material would be noticed.
    const Math::Vector4 vColor = m_oPart.m_lMaterials.back()->GetDefinition().GetVector("ColorParam");
    EXPECT_EQ(vColor.x, 2.0f);
    EXPECT_EQ(vColor.z, 0.0f);

    // A worn part that never left Clean is cleaned too, and a repaired part breaks off again.
    m_oPart.ApplyDamage(10.0f);
    // 10 of 100 points of resistance. The budget is now 15 and the state still Clean, so the
    // repair below must work even though the state does not change.
    EXPECT_FLOAT_EQ(GetPaintWear(), 0.1f);
    m_oPart.SetState(State::Clean);
    EXPECT_EQ(GetPaintWear(), 0.0f);
    EXPECT_EQ(m_oPart.m_fDamageBudget, 25.0f);
    m_oPart.ApplyDamage(200.0f);
    EXPECT_EQ(m_oPart.m_eState, State::Physic);
    EXPECT_NE(m_oPart.m_pJoint, nullptr);
}

// 240 points leave a fresh part hanging with 10 of its 75 points: loose enough to fall on its own.
TEST_F(TruckBodyPartTest, ALooseHangingPartFallsOffAfterItsTimeOnlyWhileTheTruckDrivesFast)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    m_oPart.ApplyDamage(240.0f);
    ASSERT_EQ(m_oPart.m_eState, State::Physic);
    // 25 - 240 = -215, then -165, -65 and 10.
    EXPECT_FLOAT_EQ(m_oPart.m_fDamageBudget, 10.0f);
    const float fHangingTime = m_oPart.m_fTimer;
    // 25 seconds, longer than the longest hanging time of 20, so the part would have fallen if its
    // timer ran.
    for (int iFrame = 0; iFrame < 25 * 60; ++iFrame)
    {
        m_oPart.Update(FRAME);
    }
    EXPECT_EQ(m_oPart.m_eState, State::Physic) << "the truck stands";
    // The timer is paused while the truck stands, not merely ignored.
    EXPECT_EQ(m_oPart.m_fTimer, fHangingTime);

    m_pTruck->m_fSpeed = 0.3f * m_pTruck->GetMaxSpeed();
    int iFrames = 0;
    // The limit of 21 seconds is just above the longest hanging time and ends the loop if the part
    // does not fall.
    while (m_oPart.m_eState == State::Physic && iFrames < 21 * 60)
    {
        m_oPart.Update(FRAME);
        ++iFrames;
    }
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    // The part falls in the first frame in which its time has run out, so the count can be off by
    // about one frame.
    EXPECT_NEAR(static_cast<float>(iFrames) * FRAME, fHangingTime, 1.5f * FRAME);
    EXPECT_EQ(m_oPart.m_fTimer, 5.0f);
    RunFrames(1);
    EXPECT_EQ(GetJointCount(), 0u);

    // Held firmly (50 of 75 points), a hanging part stays on however fast the truck goes.
    m_oPart.SetState(State::Clean);
    // Leaves 50 points, the same as for any fresh part hit with 200. The 25 seconds below again
    // outlast any drawn time.
    m_oPart.ApplyDamage(200.0f);
    for (int iFrame = 0; iFrame < 25 * 60; ++iFrame)
    {
        m_oPart.Update(FRAME);
    }
    EXPECT_EQ(m_oPart.m_eState, State::Physic);
}

TEST_F(TruckBodyPartTest, TheDevelopersGodModeKeepsThePartWholeButWearsItsPaint)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    {
        GwGameEngine oEngine;
        // Set on the engine and not handed to the part, so ApplyDamage has to look it up at each
        // call.
        oEngine.m_oDebug.m_bElementsGodMod = true;
        m_oPart.ApplyDamage(300.0f);
        EXPECT_EQ(m_oPart.m_eState, State::Clean);
        // No points are taken, but the ratio below still rises to its limit of 1, because the
        // paint wears apart from the budget.
        EXPECT_EQ(m_oPart.m_fDamageBudget, 25.0f);
        EXPECT_FLOAT_EQ(m_oPart.m_fDamageRatio, 1.0f);
        oEngine.m_oDebug.m_bElementsGodMod = false;
        // With the flag off again, 25 - 30 = -5 moves the part on to Damage.
        m_oPart.ApplyDamage(30.0f);
        EXPECT_EQ(m_oPart.m_eState, State::Damage);
    }
}

TEST_F(TruckBodyPartTest, TheMeshesFollowTheStateAndTheTrucksVisibility)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    // A loose mesh leaves the truck's model: the nodes are taken while they are all there.
    const char* aszMeshes[] = {"A_Left_Front_Clean", "A_Left_Front_Damage", "A_Left_Front_Break",
                               "B_Left_Front_Clean", "B_Left_Front_Break",  "Dummy_Left_Front"};
    std::vector<Graphics::GraphNode*> vNodes;
    for (const char* szMesh : aszMeshes)
    {
        vNodes.push_back(Node(szMesh));
    }
    // Positions in aszMeshes. 3 and 4 are the B meshes, which are expected to be hidden in each
    // case, and NONE matches no position, so it expects all meshes hidden.
    enum
    {
        A_CLEAN,
        A_DAMAGE,
        A_BREAK,
        DUMMY = 5,
        NONE = -1
    };
    struct Case
    {
        float fPoints;
        State eState;
        int iCurrent;
        int iShownVisible;
        int iShownHidden; // with the truck hidden
        float fThreshold;
    };
    // The hits add up on one part, so the order of the cases matters. The budget goes 25, 45, 85,
    // 60 and 60: for example 45 - 60 = -15, and the Break state's 100 points make 85. In the last
    // case the fallen mesh stays visible when the truck is hidden, as it no longer belongs to the
    // truck.
    const Case aCases[] = {
        {0.0f, State::Clean, A_CLEAN, A_CLEAN, NONE, 25.0f},
        {30.0f, State::Damage, A_DAMAGE, A_DAMAGE, NONE, 50.0f},
        {60.0f, State::Break, A_BREAK, A_BREAK, NONE, 100.0f},
        {100.0f, State::Physic, A_BREAK, A_BREAK, NONE, 75.0f},
        {100.0f, State::Out, DUMMY, A_BREAK, A_BREAK, 100.0f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(GetTruckBodyPartStateName(oCase.eState));
        m_oPart.ApplyDamage(oCase.fPoints);
        ASSERT_EQ(m_oPart.m_eState, oCase.eState);
        EXPECT_EQ(m_oPart.GetCurrentMesh(), vNodes[static_cast<std::size_t>(oCase.iCurrent)]);
        EXPECT_EQ(m_oPart.GetDamageThreshold(), oCase.fThreshold);
        for (bool bVisible : {true, false})
        {
            m_pTruck->m_bVisible = bVisible;
            m_oPart.UpdateMeshVisibility();
            const int iShown = bVisible ? oCase.iShownVisible : oCase.iShownHidden;
            for (int iMesh = A_CLEAN; iMesh < DUMMY; ++iMesh)
            {
                EXPECT_EQ(vNodes[static_cast<std::size_t>(iMesh)]->IsVisible(), iMesh == iShown)
                    << aszMeshes[iMesh] << (bVisible ? " shown truck" : " hidden truck");
            }
        }
        // The next case applies its damage to a truck that is shown again.
        m_pTruck->m_bVisible = true;
    }
}

TEST_F(TruckBodyPartTest, ReleasingThePhysicsPutsTheMeshBackAndDestroysTheBoxItsJointAndItsNode)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    // Taken after the binding, so it includes the part's box and must be one lower after the
    // release.
    const std::size_t uActors = m_pPhysics->GetActorCount();
    Graphics::GraphNode* pBreak = Node("A_Left_Front_Break");
    m_oPart.ApplyDamage(200.0f);
    RunFrames(10);
    // This extra reference keeps the node alive after the part drops it, so that its links can be
    // checked below.
    const Core::StrongPtr<Graphics::LinkedPhysicNode> pNode = m_oPart.m_pPhysicNode;
    ASSERT_EQ(pBreak->GetParent(), pNode.Get());
    EXPECT_EQ(pNode->GetName(), Core::StringId("xLinkedPhysicNode"));
    // The node hangs under the scene and not under the truck, so its matrix has to follow the box
    // in world space.
    EXPECT_EQ(pNode->GetParent(), m_pLevel->GetSceneRoot());
    EXPECT_EQ(m_oPart.ReleasePhysics(), CV_OK);
    EXPECT_EQ(pBreak->GetParent(), m_pDummy);
    EXPECT_TRUE(IsNear(pBreak->GetLocalMatrix().GetTranslation(), m_oPart.m_mRestMatrix.GetTranslation()));
    EXPECT_EQ(m_pPhysics->GetActorCount(), uActors - 1);
    EXPECT_EQ(GetJointCount(), 0u);
    EXPECT_EQ(m_oPart.m_pPhysicActor, nullptr);
    EXPECT_EQ(m_oPart.m_pPhysicNode, nullptr);
    EXPECT_EQ(pNode->GetParent(), nullptr);
    // The node must also forget the box, which no longer exists.
    EXPECT_EQ(pNode->GetPhysicActor(), nullptr);
}

// While it hangs, the part's box stays out of the physics world: the part swings with its truck, held at its
// anchor, its mesh's node with the box, and falls off from where it swung, moving as it did.
TEST_F(TruckBodyPartTest, AHangingPartSwingsWithItsTruckAndFallsFromWhereItSwung)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    m_oPart.ApplyDamage(200.0f);
    ASSERT_EQ(m_oPart.m_eState, State::Physic);
    Physics::Actor* pBox = m_oPart.m_pPhysicActor;
    EXPECT_FALSE(pBox->IsActive());
    const Math::Matrix34 oRest = m_pRoot->GetLocalMatrix();
    for (int iFrame = 1; iFrame <= 60; ++iFrame)
    {
        SCOPED_TRACE(iFrame);
        // Built from the resting matrix each time, so the truck moves exactly 0.1 m per frame, 6 m
        // in all, without adding up errors.
        Math::Matrix34 oMoved = oRest;
        oMoved.SetTranslation(oRest.GetTranslation() +
                              Math::Vector3(0.1f * static_cast<float>(iFrame), 0.0f, 0.0f));
        m_pRoot->SetLocalMatrix(oMoved);
        // No physics step runs in this loop: Swing alone moves the box.
        m_oPart.Swing(FRAME);
        const Math::Matrix34 oPose = pBox->GetGlobalPose();
        // Fatal, so that the first bad frame ends the test instead of reporting all those after
        // it.
        ASSERT_TRUE(IsNear(oPose.TransformPoint(m_oPart.m_xJointDesc.m_avLocalAnchor[1]),
                           m_pDummy->GetWorldMatrix().GetTranslation(), 1e-4f));
        ASSERT_TRUE(
            IsNear(m_oPart.m_pPhysicNode->GetWorldMatrix().GetTranslation(), oPose.GetTranslation(), 1e-6f));
    }
    EXPECT_FALSE(pBox->IsActive());
    EXPECT_EQ(GetJointCount(), 1u);
    // Takes the part off without damage. The box joins the simulation and has to take over the
    // speed it had while hanging.
    m_oPart.Eject(true);
    EXPECT_EQ(m_oPart.m_eState, State::Out);
    EXPECT_TRUE(pBox->IsActive());
    // 0.1 m in 1/60 second is 6 m/s.
    EXPECT_NEAR(pBox->GetLinearVelocity().x, 6.0f, 0.2f) << "at the truck's 6 m/s";
    // The part is Out by now, so this call must not pull the box back to the truck.
    m_oPart.Swing(FRAME);
    RunFrames(1);
    EXPECT_EQ(GetJointCount(), 0u);
    // The anchor lies 1.2 m to the left of a truck that has moved 6 m, so the box should be beyond
    // 4.8.
    EXPECT_GT(pBox->GetGlobalPosition().x, 6.0f - 1.2f) << "fallen from where it swung, not from its start";
}

// The truck's box goes first when a truck stops: the part's joint goes with it and the part lets go of
// nothing it no longer has.
TEST_F(TruckBodyPartTest, ATrucksBoxDestroyedUnderAHangingPartTakesTheJointAlong)
{
    ASSERT_EQ(BindLeftFront(17), CV_OK);
    m_oPart.ApplyDamage(200.0f);
    ASSERT_EQ(GetJointCount(), 1u);
    // Destroying an actor takes its joints out of the physics world, so the part is left with a
    // joint that is gone.
    Physics::PhysicsFactory::DestroyActor(m_pTruck->m_xLinkedBox.m_pActor);
    // The truck must not keep a pointer to the destroyed box, as it is torn down after this test.
    m_pTruck->m_xLinkedBox.m_pActor = nullptr;
    EXPECT_EQ(GetJointCount(), 0u);
    // Must still succeed and report nothing, although the joint went before its part did.
    EXPECT_EQ(m_oPart.ReleasePhysics(), CV_OK);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}
