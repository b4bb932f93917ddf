// The game's truck cloned from the sample templates: its body parts and cab by body configuration, a
// missing part node, damage walked to the end and repaired, private paint, lights per model, boost, the
// credit of a destroyed truck, the body's roll in a turn, ghosts and the order of its stop.

#include "Sources/Truck/GwVehicle.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/TruckCollisionLog.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "Sources/Tuning/TruckPaint.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using GameServices::Actor;
using Math::Vector3;
using Math::Vector4;
using State = TruckBodyPartState;

namespace
{

// These numbers index both the COE_1 part table and a truck's m_aBodyParts, so a change in the
// table's row order has to be followed here. Tests that rely on a row's name or variant mask check
// it first, so that a moved row fails there and not in a misleading later check.
constexpr std::uint32_t LEFT_FRONT = 12; // COE_1 rows
constexpr std::uint32_t UP_AIRFOIL = 18;
constexpr std::uint32_t SPOILER = 21;
constexpr std::uint32_t SUN_VISOR = 22;
constexpr std::uint32_t LEFT_AIRFOIL = 8;

// Helpers to look at a truck through its scene nodes and materials. The tests compare what the
// truck draws with the rows of the part table, and step the game's frame by hand where no level
// runs.
class GwVehicleTest : public TruckTemplateFixture
{
protected:
    // Searches from this truck's own mesh root, so clones that carry the same node names are not
    // mixed up. The result can be null for a name the model lacks; IsShown checks for that, while
    // direct callers expect the node to exist.
    static Graphics::GraphNode* Node(const GwVehicle& oTruck, const char* szName)
    {
        return oTruck.GetOwner().GetComponent<GameServices::Mesh>()->GetNode()->Find(Core::StringId(szName));
    }
    // A name that is not found counts as a failure as well as returning false. Without that, an
    // EXPECT_FALSE on a misspelled mesh name would pass without having looked at anything.
    static bool IsShown(const GwVehicle& oTruck, const std::string& sName)
    {
        const Graphics::GraphNode* pNode = Node(oTruck, sName.c_str());
        EXPECT_NE(pNode, nullptr) << sName;
        return pNode && pNode->IsVisible();
    }
    // The table call also hands back the row count, which is dropped here. The index is not
    // checked, so for COE_1 it must stay within 0 to 22.
    static const TruckBodyPartDef& Row(std::uint32_t uRow)
    {
        std::uint32_t uCount = 0;
        return GetTruckBodyPartTable(TruckTypeEnum::COE_1, uCount)[uRow];
    }
    // Reads the first material only, and front() needs a list that is not empty: call it for the
    // cab or for a valid part.
    static Vector4 ColorParam(const std::list<Graphics::Material*>& lMaterials)
    {
        return lMaterials.front()->GetDefinition().GetVector("ColorParam");
    }
    // Moves the game context on by one fixed frame. Tests that drive a truck by hand call it ahead
    // of the truck's update, since no engine loop does it for them.
    static void BeginFrame() { QelGameContext::GetInstance().BeginFrame(s_fFrame, false); }
};

// The meshes a row shows with every part in its A variant: its plain ones for one look, its "A_" ones for
// both; a B-only row shows nothing.
TEST_F(GwVehicleTest, ATruckWithoutARacerShowsItsAPartsUnderTheBCab)
{
    // No racer index is set, so the truck falls back to its default look instead of taking a
    // racer's body configuration.
    const GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck");
    ASSERT_EQ(m_iStartResult, CV_OK);
    ASSERT_EQ(oTruck.m_uBodyPartCount, 23u);
    for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
    {
        const TruckBodyPartDef& oDef = Row(uRow);
        const TruckBodyPart& oPart = oTruck.m_aBodyParts[uRow];
        SCOPED_TRACE(oDef.m_sName);
        switch (oDef.m_iVariantMask)
        {
        case TruckBodyPartDef::s_iSingleVariant:
            EXPECT_TRUE(IsShown(oTruck, oDef.m_sName + "_Clean"));
            break;
        case TruckBodyPartDef::s_iBothVariants:
            EXPECT_TRUE(IsShown(oTruck, "A_" + oDef.m_sName + "_Clean"));
            EXPECT_FALSE(IsShown(oTruck, "B_" + oDef.m_sName + "_Clean"));
            break;
        // What remains is a row with variant B alone. Under the default A look it has nothing to
        // show, so it gets body code 0 and counts as Out from the start.
        default:
            EXPECT_FALSE(IsShown(oTruck, "B_" + oDef.m_sName + "_Clean"));
            EXPECT_EQ(oPart.m_iBodyCode, 0);
            EXPECT_EQ(oPart.m_eState, State::Out);
        }
    }
    // Makes sure the B-only branch above was really reached: if the table lost these rows' B-only
    // masks, the loop could pass without testing it.
    for (std::uint32_t uRow : {UP_AIRFOIL, SPOILER, SUN_VISOR})
    {
        EXPECT_EQ(Row(uRow).m_iVariantMask, TruckBodyPartDef::s_iVariantB);
    }
    EXPECT_TRUE(IsShown(oTruck, "B_Cab"));
    EXPECT_FALSE(IsShown(oTruck, "A_Cab"));
    // The cab pointer has to name the cab that is drawn, not the hidden one beside it.
    EXPECT_EQ(oTruck.m_xCab.m_pCabNode, Node(oTruck, "B_Cab"));
    // Start fills the boost gauge, whereas Reset leaves it at 0.
    EXPECT_EQ(oTruck.m_fBoostTime, oTruck.m_fBoostMaxTime);
    EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
    EXPECT_FALSE(oTruck.m_xCab.m_lMaterials.empty());
}

TEST_F(GwVehicleTest, ARacersBodyOfBVariantsShowsTheBMeshesAndTheRacersCab)
{
    TruckBodyConfig& oBody = g_pGwRaceManager->GetRacerBody(0);
    oBody.Init(TruckTypeEnum(TruckTypeEnum::COE_1), TruckBodyConfig::s_iCodeB);
    // Set after Init, because Init gives the cab its default code whatever code the parts get.
    oBody.m_iCabCode = TruckBodyConfig::s_iCodeB;
    // Clone leaves the truck unstarted, which gives the test room to set the racer index. Start
    // picks the body from that index, so the body configuration and the index both have to be in
    // place before it runs.
    GwVehicle& oTruck = Clone("TRUCK_COE_01", "Racer");
    oTruck.m_uRacerIndex = 0;
    ASSERT_EQ(oTruck.GetOwner().Start(), CV_OK);
    for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
    {
        const TruckBodyPartDef& oDef = Row(uRow);
        SCOPED_TRACE(oDef.m_sName);
        // A row with a single look has no prefix on its mesh names. Rows with both variants and
        // B-only rows share the B_ prefix here, so one expression covers the whole table.
        const bool bPlain = oDef.m_iVariantMask == TruckBodyPartDef::s_iSingleVariant;
        EXPECT_TRUE(IsShown(oTruck, (bPlain ? "" : "B_") + oDef.m_sName + "_Clean"));
        // This includes the B-only rows, which have body code 0 on a truck without a racer.
        EXPECT_TRUE(oTruck.m_aBodyParts[uRow].IsValid());
    }
    // Proves that the loop met at least one row without a prefix.
    EXPECT_EQ(Row(LEFT_AIRFOIL).m_iVariantMask, TruckBodyPartDef::s_iSingleVariant);
    EXPECT_EQ(oTruck.m_xCab.m_pCabNode, Node(oTruck, "Cab"));
    EXPECT_EQ(oTruck.m_xCab.m_pHiddenCabNode, nullptr);
}

TEST_F(GwVehicleTest, AMissingPartNodeOrAnUnknownCabCodeStopsTheStart)
{
    GwVehicle& oNoFront = Clone("TRUCK_COE_01", "NoFront");
    // The node has to go before Start, which looks the part nodes up. Unlinking it from the clone
    // leaves the truck without a place for its front parts.
    Node(oNoFront, "Dummy_Front")->Unlink();
    // A human truck takes a player slot when it starts. Choosing human control here shows that a
    // failed start leaves slot 0 empty and the truck without a player index.
    oNoFront.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_EQ(oNoFront.GetOwner().Start(), CV_E_FAILED);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(0), nullptr) << "a truck that failed holds no player";
    EXPECT_EQ(oNoFront.m_uPlayerIndex, QelGameEngine::s_uNoPlayer);

    GwVehicle& oBadCab = Clone("TRUCK_COE_01", "BadCab");
    g_pGwRaceManager->GetRacerBody(1).Init(TruckTypeEnum(TruckTypeEnum::COE_1), TruckBodyConfig::s_iCodeA);
    // The parts have valid A codes and only the cab code is wrong, so the failure can come from
    // nothing else in this configuration.
    g_pGwRaceManager->GetRacerBody(1).m_iCabCode = 5;
    oBadCab.m_uRacerIndex = 1;
    EXPECT_EQ(oBadCab.GetOwner().Start(), CV_E_FAILED);
}

TEST_F(GwVehicleTest, DamageWalksAPartToOutAndARepairBringsEverythingBack)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck");
    ASSERT_EQ(m_iStartResult, CV_OK);
    TruckBodyPart& oPart = oTruck.m_aBodyParts[LEFT_FRONT];
    ASSERT_EQ(oPart.m_xDef.m_sName, "Left_Front");
    // The part is walked through in two hits: 200 points loosen it, so that it hangs on a joint,
    // and another 100, 300 in all, take it to Out with a damage ratio of 1. Other tests use the
    // same 200 points when they need a hanging part.
    oPart.ApplyDamage(200.0f);
    EXPECT_EQ(oPart.m_eState, State::Physic);
    EXPECT_NE(oPart.m_pJoint, nullptr);
    oPart.ApplyDamage(100.0f);
    EXPECT_EQ(oPart.m_eState, State::Out);
    EXPECT_EQ(oPart.m_fDamageRatio, 1.0f);
    // Cab, motor and headlights are spoiled by hand, so that the repair has more than body parts
    // to bring back.
    oTruck.m_xCab.m_fDamageRatio = 0.5f;
    oTruck.m_fMotorLife = 10.0f;
    for (const auto& pLight : oTruck.m_apHeadLights)
    {
        ASSERT_NE(pLight, nullptr);
        pLight->m_fIntensity = 0.0f;
    }

    oTruck.Repair();
    for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
    {
        const TruckBodyPart& oRow = oTruck.m_aBodyParts[uRow];
        // The B-only rows have no mesh under this look. They are Out without having been damaged,
        // so a repair has nothing to restore there and their material lists are not read.
        if (oRow.IsValid())
        {
            EXPECT_EQ(oRow.m_eState, State::Clean) << uRow;
            EXPECT_EQ(ColorParam(oRow.m_lMaterials), Vector4(2.0f, 0.0f, 0.0f, 0.0f)) << uRow;
        }
    }
    // Being visible again is not enough. The mesh has to hang under its dummy node, or it would
    // not follow the truck.
    EXPECT_EQ(oPart.m_pCleanMesh->GetParent(), oPart.m_pDummyNode);
    EXPECT_EQ(ColorParam(oTruck.m_xCab.m_lMaterials), Vector4(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
    for (const auto& pLight : oTruck.m_apHeadLights)
    {
        EXPECT_EQ(pLight->m_fIntensity, 1.0f);
    }
}

TEST_F(GwVehicleTest, TwoTrucksPaintedDifferentlyKeepTheirOwnColours)
{
    GwVehicle& oRed = Spawn("TRUCK_COE_01", "Red");
    GwVehicle& oBlue = Spawn("TRUCK_COE_01", "Blue");
    TruckColorData aColors[2];
    aColors[0].m_vStart = Vector4(1.0f, 0.0f, 0.0f, 0.0f);
    aColors[1].m_vStart = Vector4(0.0f, 0.0f, 1.0f, 0.0f);
    // Both trucks share one mask, so the colours are the only difference between the two paints.
    const Graphics::TextureManager::TextureHolder xMask =
        QelGameContext::GetInstance().GetRenderer()->GetTextureManager()->Load(
            Core::VirtualPath("DATA:/TEXTURES/TRUCKS/COE_01_MASK_A.CTX"));
    for (int i = 0; i < 2; ++i)
    {
        TruckPaint oPaint;
        oPaint.m_xMaskMap = xMask;
        oPaint.m_pColor1 = oPaint.m_pColor2 = oPaint.m_pColor3 = &aColors[i];
        // The preset index completes the paint. The last part of this test leaves it out and
        // expects the paint to be ignored.
        oPaint.m_iPresetIndex = 0;
        (i == 0 ? oRed : oBlue).ApplyPaint(&oPaint, {});
    }
    // front() below needs at least one material, so an empty list ends the test here.
    ASSERT_FALSE(oRed.m_lReflectionMaterials.empty());
    EXPECT_EQ(oRed.m_lReflectionMaterials.front()->GetDefinition().GetVector("ColorStart"),
              aColors[0].m_vStart);
    EXPECT_EQ(oBlue.m_lReflectionMaterials.front()->GetDefinition().GetVector("ColorStart"),
              aColors[1].m_vStart);
    // The template is checked as well, because clones start out from its materials. Painting must
    // go to a private copy, or one truck's colour would reach the other trucks made from the same
    // template.
    const Actor* pTemplate = GameServices::ObjectFactory::GetActorByName(Core::StringId("TRUCK_COE_01"));
    const auto* pBody = static_cast<const Graphics::Mesh*>(
        pTemplate->GetComponent<GameServices::Mesh>()->GetNode()->Find(Core::StringId("Body")));
    const Graphics::Material* pShared = pBody->GetMaterials(0)[0]->GetResource();
    // Still the zero vector: had a truck painted the shared material, red or blue would stand
    // here.
    EXPECT_EQ(pShared->GetDefinition().GetVector("ColorStart"), Vector4());

    // A paint without its preset changes nothing.
    TruckPaint oIncomplete;
    oIncomplete.m_xMaskMap = xMask;
    // Blue is used on the red truck, so a paint applied by mistake would show up as a changed
    // colour.
    oIncomplete.m_pColor1 = oIncomplete.m_pColor2 = oIncomplete.m_pColor3 = &aColors[1];
    oRed.ApplyPaint(&oIncomplete, {});
    EXPECT_EQ(oRed.m_lReflectionMaterials.front()->GetDefinition().GetVector("ColorStart"),
              aColors[0].m_vStart);
}

TEST_F(GwVehicleTest, TheLightsFollowTheModelAndTheRearLightsVariant)
{
    const GwVehicle& oCoe1 = Spawn("TRUCK_COE_01", "Coe1");
    const GwVehicle& oCoe3 = Spawn("TRUCK_COE_03", "Coe3");
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        EXPECT_NE(oCoe1.m_apStopLights[iSide], nullptr);
        EXPECT_NE(oCoe1.m_apHeadLights[iSide], nullptr);
        EXPECT_NE(oCoe1.m_apRearFlares[iSide], nullptr);
        // COE_3 has headlights but neither stop lights nor rear flares, so code that goes through
        // these arrays has to expect null entries.
        EXPECT_EQ(oCoe3.m_apStopLights[iSide], nullptr);
        EXPECT_NE(oCoe3.m_apHeadLights[iSide], nullptr);
        EXPECT_EQ(oCoe3.m_apRearFlares[iSide], nullptr);
    }
    const Vector3 vA = oCoe1.m_apStopLights[0]->m_oLocalMatrix.GetTranslation();
    // The light sits at its table offset moved by 0.4 along y. The flag false selects the offset
    // of the A look.
    EXPECT_EQ(vA, TruckLights::GetStopLightOffset(TruckTypeEnum::COE_1, false) + Vector3(0.0f, 0.4f, 0.0f));
    // The table gives one side only; side 1 is the same place with x negated.
    EXPECT_EQ(oCoe1.m_apStopLights[1]->m_oLocalMatrix.GetTranslation().x, -vA.x);
    EXPECT_EQ(oCoe1.m_apRearFlares[0]->m_vUserColor, Vector4(0.8f, 0.0f, 0.0f, 1.0f));

    // The B look of the rear light moves its stop light, even though the light was made before the body:
    // on COE_2, whose two cabs carry their rear lights at different places.
    ASSERT_NE(TruckLights::GetStopLightOffset(TruckTypeEnum::COE_2, true),
              TruckLights::GetStopLightOffset(TruckTypeEnum::COE_2, false));
    TruckBodyConfig& oBody = g_pGwRaceManager->GetRacerBody(0);
    oBody.Init(TruckTypeEnum(TruckTypeEnum::COE_2), TruckBodyConfig::s_iCodeA);
    // Only side 0 gets the B rear light. The two sides then have to pick their offsets separately,
    // which a single variant flag for the whole truck could not do.
    oBody.m_aiCodes[TruckLights::GetRearLightPart(TruckTypeEnum::COE_2, 0)] = TruckBodyConfig::s_iCodeB;
    GwVehicle& oRacer = Clone("TRUCK_COE_02", "Racer");
    oRacer.m_uRacerIndex = 0;
    ASSERT_EQ(oRacer.GetOwner().Start(), CV_OK);
    const Vector3 vB =
        TruckLights::GetStopLightOffset(TruckTypeEnum::COE_2, true) + Vector3(0.0f, 0.4f, 0.0f);
    EXPECT_EQ(oRacer.m_apStopLights[0]->m_oLocalMatrix.GetTranslation(), vB);
    // Side 1 is compared with the negated A offset, since its rear light part kept code A.
    EXPECT_EQ(oRacer.m_apStopLights[1]->m_oLocalMatrix.GetTranslation().x,
              -(TruckLights::GetStopLightOffset(TruckTypeEnum::COE_2, false).x))
        << "side 1 keeps the A look";
}

TEST_F(GwVehicleTest, OnlyALiveEngineInThirdGearBoostsAndEachDriverBoostsThroughItsController)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck");
    ASSERT_EQ(m_iStartResult, CV_OK);
    GwArcadeGearBox& oGearBox = *oTruck.m_pGearBox;
    // Gear 2 with a sound motor is refused, gear 3 with the same motor is allowed, and a motor
    // life of -1, the value SetEngineDown leaves behind, is refused although the gear is higher.
    struct Case
    {
        int iGear;
        float fMotorLife;
        bool bCanBoost;
    };
    for (const Case& oCase : {Case{2, 100.0f, false}, Case{3, 100.0f, true}, Case{4, -1.0f, false}})
    {
        oGearBox.m_iCurrentGear = oCase.iGear;
        oTruck.m_fMotorLife = oCase.fMotorLife;
        EXPECT_EQ(oTruck.CanBoost(), oCase.bCanBoost) << oCase.iGear;
    }
    // The player controller's flag must not count while the truck has no player index.
    oTruck.m_pPlayerController->m_bBoosting = true;
    EXPECT_FALSE(oTruck.IsBoosting()) << "a computer's truck is no player's";
    RcVirtualController& oComputer = *oTruck.GetOwner().GetComponent<RcVirtualController>();
    // This request stays set to the end of the test, so the later checks also show that a truck
    // with a player ignores it.
    oComputer.m_bBoostRequest = true;
    EXPECT_TRUE(oTruck.IsBoosting()) << "its computer driver asks";
    oTruck.m_pPlayerController->m_bBoosting = false;
    // Giving the truck a player index switches the source: from here on the player controller
    // decides, and the computer's pending request has no effect.
    oTruck.m_uPlayerIndex = 0;
    EXPECT_FALSE(oTruck.IsBoosting()) << "a player's truck boosts with its player only";
    oTruck.m_pPlayerController->m_bBoosting = true;
    EXPECT_TRUE(oTruck.IsBoosting());
    EXPECT_EQ(oTruck.GetBoostAcceleration(), 2.0f);
    // The index was set by hand without the truck starting as a human's, so it is taken back
    // before the truck is torn down.
    oTruck.m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
}

TEST_F(GwVehicleTest, ATruckDownCreditsTheHumanDriverOfTheCulprit)
{
    GwVehicle& oVictim = Spawn("TRUCK_COE_01", "Victim");
    // Placed 20 m away so that the two trucks do not overlap.
    GwVehicle& oCulprit = Spawn("TRUCK_COE_02", "Culprit", {20.0f, 0.0f, 0.0f});
    // Control and player index are set after the start, which makes this truck count as player 1's
    // without taking a player slot.
    oCulprit.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    oCulprit.m_uPlayerIndex = 1;
    const PlayerProgress& oProgress = g_pGwGameEngine->m_aPlayerProgress[1];
    // Unlock 9 comes with the fifth elimination and unlock 10 with the fifteenth. Checking after
    // each one pins the exact step: at 4 both are still 0, at 5 only the first is 1, at 14 the
    // second is still 0.
    for (int iKill = 1; iKill <= 15; ++iKill)
    {
        // The same victim is used throughout. SetEngineDown counts each call, even for an engine
        // that is already down, so callers have to avoid reporting one kill twice.
        oVictim.SetEngineDown(&oCulprit);
        EXPECT_EQ(oProgress.m_aUnlocked[9], iKill >= 5 ? 1 : 0) << iKill;
        EXPECT_EQ(oProgress.m_aUnlocked[10], iKill >= 15 ? 1 : 0) << iKill;
    }
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerStats[1].m_uEliminations, 15u);
    EXPECT_EQ(oVictim.m_fMotorLife, -1.0f);
    EXPECT_EQ(oVictim.m_pEngineDownCause, &oCulprit);

    // A computer's kill, or a culprit that is no local player, credits no one.
    oCulprit.m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
    // The culprit is still under human control here, so it is the absent player index that
    // withholds the credit. The null culprit on the next line must be accepted too.
    oVictim.SetEngineDown(&oCulprit);
    oVictim.SetEngineDown(nullptr);
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerStats[1].m_uEliminations, 15u);
    oCulprit.m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
}

// A turn at 20 m/s on a 20 m radius asks far more than the full roll's force: the roll eases to pi/80,
// leaning the body out of the turn; driving straight brings it back upright.
TEST_F(GwVehicleTest, TheBodyRollsOutOfAHardTurnUpToItsLimit)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, CV_OK);
    Physics::Actor& oBody = *oTruck.m_pRigidBody->GetPhysicActor(0);
    const Graphics::GraphNode& oModel = *oTruck.m_pMesh->GetNode();
    // The roll is read from the height of the model's x axis: for a unit axis, z is the sine of
    // the angle. The clamp keeps a rounding error just beyond 1 from turning asin into NaN.
    auto Roll = [&oModel]()
    { return std::asin(std::clamp(oModel.GetLocalMatrix().GetAxisX().z, -1.0f, 1.0f)); };
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        BeginFrame();
        // The truck drives along -y. At 20 m/s and 1 rad/s of yaw the radius is 20 / 1 = 20 m and
        // the sideways acceleration 20 * 1 = 20 m/s2.
        oBody.SetLinearVelocity(Vector3(0.0f, -20.0f, 0.0f));
        oBody.SetAngularVelocity(Vector3(0.0f, 0.0f, 1.0f));
        // Manage does not run in this test, so the speed that goes with the body's velocity is set
        // by hand.
        oTruck.m_fSpeed = 20.0f;
        oTruck.UpdateBodySway();
    }
    // The roll eases towards its target and may still be slightly short of it, hence the tolerance
    // of one percent. The target itself, checked next, has to sit on the limit: pi/80 is about
    // 0.0393 rad, or 2.25 degrees.
    EXPECT_NEAR(std::fabs(Roll()), Math::PI / 80.0f, 0.01f * Math::PI / 80.0f);
    EXPECT_NEAR(std::fabs(oTruck.m_xBodySway.m_vTarget.x), Math::PI / 80.0f, 1e-6f);
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        BeginFrame();
        oBody.SetLinearVelocity(Vector3(0.0f, -20.0f, 0.0f));
        // Only the yaw stops; m_fSpeed keeps its 20 m/s. The body has to come upright because the
        // turn is over, not because the truck has slowed down.
        oBody.SetAngularVelocity(Vector3());
        oTruck.UpdateBodySway();
    }
    EXPECT_NEAR(Roll(), 0.0f, 1e-3f);
}

TEST_F(GwVehicleTest, AGhostLeavesTheTrucksGroupAndPutsItsFlaresOut)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck");
    ASSERT_EQ(m_iStartResult, CV_OK);
    // The flare is lit first, otherwise finding it dark afterwards would prove nothing.
    oTruck.m_apRearFlares[0]->m_bVisible = true;
    oTruck.SetGhost(true);
    EXPECT_EQ(oTruck.m_pRigidBody->GetCollisionGroup(), 6);
    EXPECT_FALSE(oTruck.m_apRearFlares[0]->m_bVisible);
    EXPECT_FALSE(IsShown(oTruck, "B_Cab"));
    // A part's own mesh may keep its visible flag, as long as the truck's root node is hidden
    // above it. Either of the two is enough to keep the part off the screen.
    EXPECT_FALSE(oTruck.m_aBodyParts[LEFT_FRONT].m_pCleanMesh->IsVisible() &&
                 oTruck.m_pMesh->GetNode()->IsVisible());
    oTruck.SetGhost(false);
    EXPECT_EQ(oTruck.m_pRigidBody->GetCollisionGroup(), 2);
    EXPECT_TRUE(IsShown(oTruck, "B_Cab"));
    // Leaving the ghost state must bring back the earlier picture, not show every node: the unused
    // A cab stays hidden.
    EXPECT_FALSE(IsShown(oTruck, "A_Cab"));
}

TEST_F(GwVehicleTest, AResetEmptiesTheGaugeRepairsAndTeleportsTheTruckBack)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {5.0f, 6.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, CV_OK);
    oTruck.m_aBodyParts[LEFT_FRONT].ApplyDamage(300.0f);
    // Set so that the reset has something to clear in the player controller.
    oTruck.m_pPlayerController->m_bViewToggle = true;
    oTruck.Reset();
    EXPECT_EQ(oTruck.m_fBoostTime, 0.0f);
    EXPECT_EQ(oTruck.m_aBodyParts[LEFT_FRONT].m_eState, State::Clean);
    EXPECT_FALSE(oTruck.m_pPlayerController->m_bViewToggle);
    // The vehicle physics places the body where the initial pose says.
    EXPECT_TRUE(oTruck.m_abStateFlags[E_VEHICLE_STATE_TELEPORTED]);
}

// A part hanging on its joint is let go before the box it hangs on: nothing is left in the physics world.
TEST_F(GwVehicleTest, AStoppedTruckLeavesNoJointBehind)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck");
    ASSERT_EQ(m_iStartResult, CV_OK);
    // 200 points leave the part hanging on a joint, which the next line confirms before the stop
    // is tested.
    oTruck.m_aBodyParts[LEFT_FRONT].ApplyDamage(200.0f);
    ASSERT_EQ(m_pPhysics->GetJointCount(), 1u);
    EXPECT_EQ(oTruck.GetOwner().Stop(), CV_OK);
    EXPECT_EQ(m_pPhysics->GetJointCount(), 0u);
    // The part has to drop its pointer as well, or it would keep pointing at an actor that has
    // left the physics world.
    EXPECT_EQ(oTruck.m_aBodyParts[LEFT_FRONT].m_pPhysicActor, nullptr);
}

// Every template starts as a clone without a data check, with its model's row count.
TEST_F(GwVehicleTest, EveryTemplateStartsWithItsModelsParts)
{
    // The order has to match TruckTypeEnum, because the loop index is compared with the truck's
    // type and used to look up its row count.
    const char* const aszTemplates[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                        "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};
    for (int iModel = 0; iModel < 6; ++iModel)
    {
        SCOPED_TRACE(aszTemplates[iModel]);
        // Cleared for each model, so a report is blamed on the template that caused it.
        Core::DataCheck::ClearReports();
        const GwVehicle& oTruck =
            Spawn(aszTemplates[iModel], (std::string("Racer") + aszTemplates[iModel]).c_str(),
                  {10.0f * static_cast<float>(iModel), 0.0f, 1.0f});
        EXPECT_EQ(m_iStartResult, CV_OK);
        EXPECT_EQ(static_cast<int>(oTruck.m_eTruckType), iModel);
        EXPECT_EQ(oTruck.m_uBodyPartCount, GetTruckBodyPartCount(iModel));
        EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    }
}

// Full throttle from rest, frame by frame as the engine runs the truck and then its gearbox: without a boost
// the speed settles at the entry before the table's last, and each gear follows 0.1 s after the speed
// enters its segment.
TEST_F(GwVehicleTest, WithoutABoostTheTruckSettlesAtItsTopSpeedAndItsGearFollowsTheSpeed)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, CV_OK);
    GwArcadeGearBox& oGearBox = *oTruck.m_pGearBox;
    std::vector<float> vShifts;
    // 25 seconds at 60 frames a second, well past the last expected shift at 11.1 s, so the speed
    // has time to settle.
    for (int iFrame = 1; iFrame <= 25 * 60; ++iFrame)
    {
        BeginFrame();
        // No physics step runs here to find the ground, so all four wheels are declared grounded
        // before each update.
        oTruck.m_pVehiclePhysic->m_nGroundedWheels = 4;
        oTruck.m_fThrottle = 1.0f;
        const int iGear = oGearBox.GetCurrentGear();
        // The truck goes first because the gearbox follows its speed. The other order would make
        // the gears work from the speed of the frame before.
        oTruck.Manage(QelGameContext::GetInstance());
        oGearBox.Manage(QelGameContext::GetInstance());
        if (oGearBox.GetCurrentGear() != iGear)
        {
            vShifts.push_back(static_cast<float>(iFrame) / 60.0f);
        }
    }
    // m_fSpeed is in metres per second, so 110 km/h is about 30.56 in the field.
    EXPECT_NEAR(oTruck.m_fSpeed * 3.6f, 110.0f, 0.01f);
    EXPECT_EQ(oGearBox.GetCurrentGear(), 4);
    // Without the 0.1 s delay the speed enters the segments at 0, 2.5, 6 and 11 s. The tolerance
    // of one and a half frames, 0.025 s, allows for shifts falling on whole frames.
    const float afExpected[] = {0.1f, 2.6f, 6.1f, 11.1f};
    ASSERT_EQ(vShifts.size(), std::size(afExpected));
    for (std::size_t i = 0; i < vShifts.size(); ++i)
    {
        EXPECT_NEAR(vShifts[i], afExpected[i], 1.5f / 60.0f) << i;
    }
}

TEST_F(GwVehicleTest, TheDevelopersDisplaysDrawTheImpactThePartsAndTheEnginesLife)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, CV_OK);
    DebugToggles& oDebug = g_pGwGameEngine->m_oDebug;
    // These switches belong to the game engine, not to the truck. They are turned off again right
    // after the one Manage call, before a failing check can leave the test early.
    oDebug.m_bDrawImpacts = oDebug.m_bShowLife = oDebug.m_bShowLifeElements = true;
    oTruck.m_bLastImpactValid = true;
    oTruck.m_fLastImpactForce = 12.5f;
    oTruck.m_fMaxImpactForce = 40.0f;
    oTruck.m_fMotorLife = 50.0f;
    // Drops what was drawn earlier, so the counts below cover this single update.
    Graphics::RenderUtils::ClearFrame();
    BeginFrame();
    oTruck.Manage(QelGameContext::GetInstance());
    oDebug.m_bDrawImpacts = oDebug.m_bShowLife = oDebug.m_bShowLifeElements = false;
    const auto& vTexts = Graphics::RenderUtils::GetTexts3D();
    // Rows without a mesh draw no text, so the expected number comes from the valid parts and not
    // from the row count.
    std::size_t uValidParts = 0;
    for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
    {
        uValidParts += oTruck.m_aBodyParts[uRow].IsValid() ? 1 : 0;
    }
    // The texts come in a fixed order: the impact first, then one for each valid part, and the
    // engine's life last. The checks on front(), entry 1 and back() depend on it.
    ASSERT_EQ(vTexts.size(), 1 + uValidParts + 1);
    EXPECT_EQ(vTexts.front().m_sText, "Force: 12.50, Max: 40.00");
    EXPECT_EQ(vTexts[1].m_sText, "Clean 25.00") << "the state and the points left";
    EXPECT_EQ(vTexts.back().m_sText, "50.0");
    EXPECT_FLOAT_EQ(vTexts.back().m_oColor.r, 0.6f);
    EXPECT_EQ(Graphics::RenderUtils::GetWireSpheres().size(), 2u);
}

// The developer's collision log starts empty with the first local player's truck, and only with it.
TEST_F(GwVehicleTest, TheFirstPlayersTruckStartsWithAnEmptyCollisionLog)
{
    TruckCollisionLog::Clear();
    // One entry serves as a marker: it must survive the start of a computer's truck and be gone
    // once the first player's truck has started.
    TruckCollisionLog::Add("Wall", Vector3(), Vector4(0.0f, 0.0f, 0.0f, 1.0f), 8);
    Spawn("TRUCK_COE_01", "Computer");
    ASSERT_EQ(m_iStartResult, CV_OK);
    EXPECT_EQ(TruckCollisionLog::GetEntries().size(), 1u) << "a computer's truck leaves it";
    GwVehicle& oPlayer = Clone("TRUCK_COE_01", "Player");
    oPlayer.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    ASSERT_EQ(oPlayer.GetOwner().Start(), CV_OK);
    // The log is tied to player index 0, so the test first makes sure that the truck really got
    // it.
    ASSERT_EQ(oPlayer.m_uPlayerIndex, 0);
    EXPECT_TRUE(TruckCollisionLog::GetEntries().empty());
    EXPECT_EQ(TruckCollisionLog::GetCounter(), 0);
}

// The physics debug view's modes 2 and 3 draw the body and the loose parts.
TEST_F(GwVehicleTest, ThePhysicsDebugViewDrawsTheBodyAndTheLooseParts)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, CV_OK);
    TruckBodyPart& oPart = oTruck.m_aBodyParts[LEFT_FRONT];
    // Loosens one part, to compare it with a part that is still fixed to the truck.
    oPart.ApplyDamage(200.0f);
    const int iMode = m_pPhysics->GetDebugDrawMode();
    // Mode 2 comes first and 0 after it, which shows that the drawing is also switched off again
    // and does not stick to the actors.
    for (int iDrawMode : {2, 0})
    {
        m_pPhysics->SetDebugDrawMode(iDrawMode);
        oTruck.PostUpdate(QelGameContext::GetInstance());
        EXPECT_EQ(oTruck.m_pRigidBody->GetPhysicActor(0)->IsDebugDrawn(), iDrawMode == 2);
        EXPECT_EQ(oPart.m_pPhysicActor->IsDebugDrawn(), iDrawMode == 2);
        EXPECT_FALSE(oTruck.m_aBodyParts[0].m_pPhysicActor->IsDebugDrawn()) << "a part on the truck";
    }
    // The mode belongs to the physics manager, so the one found at the start is put back.
    m_pPhysics->SetDebugDrawMode(iMode);
}

// The six models side by side on the plane for 10 s of the engine's frames: each comes to rest on its
// wheels, whole, without a data check.
TEST_F(GwVehicleTest, EveryModelStandsOnItsWheelsForTenSecondsWithoutADataCheck)
{
    const char* const aszTemplates[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                        "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};
    std::vector<GwVehicle*> vTrucks;
    for (int iModel = 0; iModel < 6; ++iModel)
    {
        // The trucks start 12 m apart, so they do not touch, and at a height of 1.5 m, from which
        // they settle onto their wheels.
        vTrucks.push_back(&Spawn(aszTemplates[iModel], (std::string("Racer") + aszTemplates[iModel]).c_str(),
                                 {12.0f * static_cast<float>(iModel), 0.0f, 1.5f}));
        ASSERT_EQ(m_iStartResult, CV_OK) << aszTemplates[iModel];
    }
    // Cleared after all six have started: only reports from the ten simulated seconds count here.
    Core::DataCheck::ClearReports();
    GameServices::Level& oLevel = *m_pEngine->GetLevel();
    Game::GameContext& oContext = QelGameContext::GetInstance();
    for (int iFrame = 0; iFrame < 600; ++iFrame)
    {
        BeginFrame();
        // The slots keep the engine's order. The physics step lies between its before and after
        // slots, so that forces are set ahead of it and its results are read afterwards; moving a
        // slot would have the trucks work with the state of another frame.
        oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, s_fFrame);
        m_pPhysics->Step(s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, s_fFrame);
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    for (const GwVehicle* pTruck : vTrucks)
    {
        SCOPED_TRACE(pTruck->GetOwner().GetName().GetString());
        const Physics::Actor& oBody = *pTruck->m_pRigidBody->GetPhysicActor(0);
        EXPECT_LT(oBody.GetLinearVelocity().Length(), 0.1f);
        EXPECT_LT(oBody.GetGlobalPosition().z, 2.0f);
        // Each child of a truck is taken to be a wheel. A child without an RcPhysicWheel would
        // make this loop dereference null.
        for (const auto& pChild : pTruck->GetOwner().GetChildren())
        {
            EXPECT_TRUE(pChild->GetComponent<RcPhysicWheel>()->m_bOnGround) << pChild->GetName().GetString();
        }
        // Half of 1.2 m is 0.6 m, so a centre above that height means the wheels carry the truck
        // and the box does not lie on the ground.
        EXPECT_GT(oBody.GetGlobalPosition().z, 0.6f) << "its box, 1.2 m high, clear of the road";
        // Settling must not count as an impact that costs the engine life.
        EXPECT_EQ(pTruck->m_fMotorLife, 100.0f);
    }
}

} // namespace
