// The editor's tuning truck on the truck-fitting level: the model built in its chosen cab variant, the light
// values reset from the light tables on every choice and kept from the level after it, and each frame's
// stop-light markers and headlight spots with their cones.

#include "Sources/Garage/GwTunningTruck.h"

#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Sources/Garage/MeshType.h"
#include "Sources/Truck/TruckModelShape.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/MenuLevelFixture.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr std::uint32_t s_uTruckUID = 10;

class GwTunningTruckTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadLevelFile("DATA:/LEVELS/TUNING/TUNING.CLM"));
        GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(s_uTruckUID);
        ASSERT_NE(pActor, nullptr);
        m_pTruck = pActor->GetComponent<GwTunningTruck>();
        ASSERT_NE(m_pTruck, nullptr);
    }

    bool Shown(const char* szNode) const
    {
        const Graphics::GraphNode* pNode =
            m_pTruck->GetOwner().GetComponent<GameServices::Mesh>()->GetNode()->Find(Core::StringId(szNode));
        return pNode != nullptr && pNode->IsVisible();
    }
    template <class T> T Read(const char* szName) const
    {
        return Core::Testing::FindProperty<T>(*m_pTruck, szName)->GetValue(m_pTruck);
    }

    GwTunningTruck* m_pTruck = nullptr;
};

// The frame's wire spheres of the stop-light markers' size (the level's tuning box draws others).
std::vector<Graphics::RenderUtils::WireSphere> StopLightMarkers()
{
    std::vector<Graphics::RenderUtils::WireSphere> vMarkers;
    for (const auto& oSphere : Graphics::RenderUtils::GetWireSpheres())
    {
        if (oSphere.m_fRadius == 0.05f)
        {
            vMarkers.push_back(oSphere);
        }
    }
    return vMarkers;
}

} // namespace

// The level's truck is COE_2 in its B cab with both light switches on: a frame draws the two stop-light
// markers where the table puts the B cab's, mirrored, and aims both spots with an outer and an inner cone.
TEST_F(GwTunningTruckTest, TheFittingLevelShowsTheBCabAndDrawsItsLightsEachFrame)
{
    EXPECT_EQ(m_pTruck->GetDisplay().GetPartCount(), 23);
    EXPECT_EQ(m_pTruck->GetCabCode(), 33);
    EXPECT_TRUE(Shown("B_Cab"));
    EXPECT_FALSE(Shown("A_Cab"));
    m_pEngine->RunFrame(s_fFrame);

    const auto vSpheres = StopLightMarkers();
    ASSERT_EQ(vSpheres.size(), 2u);
    EXPECT_EQ(vSpheres[0].m_vCenter, Vector3(0.82f, 2.8f, 0.55f));
    EXPECT_EQ(vSpheres[1].m_vCenter, Vector3(-0.82f, 2.8f, 0.55f));
    EXPECT_EQ(vSpheres[0].m_oColor, Math::Color(1.0f, 0.0f, 0.0f, 1.0f));

    const auto& vCones = GameServices::GizmoManager::GetCones();
    ASSERT_EQ(vCones.size(), 4u);
    const Vector3 vDown = Vector3(0.0f, -1.0f, -0.45f).GetNormalized();
    for (int iLight = 0; iLight < GwTunningTruck::s_iLightCount; ++iLight)
    {
        SCOPED_TRACE(iLight);
        const float fSide = iLight == 0 ? 1.0f : -1.0f;
        const Graphics::Light& oLight = *m_pTruck->GetHeadlight(iLight);
        EXPECT_EQ(oLight.m_eKind, Graphics::Light::E_LIGHT_SPOT);
        EXPECT_FLOAT_EQ(oLight.m_fIntensity, 3.0f);
        EXPECT_FLOAT_EQ(oLight.m_fFarEnd, 45.0f);
        EXPECT_EQ(oLight.m_pParent, m_pTruck->GetOwner().GetNode());
        const Vector3 vAt = oLight.m_oLocalMatrix.GetTranslation();
        EXPECT_NEAR((vAt - Vector3(0.88f * fSide, -2.7f, 0.95f)).Length(), 0.0f, 1e-5f);
        for (int iCone = 0; iCone < 2; ++iCone)
        {
            const GameServices::GizmoManager::Cone& oCone =
                vCones[static_cast<std::size_t>(2 * iLight + iCone)];
            EXPECT_NEAR((oCone.m_vPosition - vAt).Length(), 0.0f, 1e-5f);
            EXPECT_NEAR((oCone.m_vDirection - Vector3(vDown.x * fSide, vDown.y, vDown.z)).Length(), 0.0f,
                        1e-4f);
            EXPECT_FLOAT_EQ(oCone.m_fLength, 2.0f);
            EXPECT_FLOAT_EQ(oCone.m_fAngle, (iCone == 0 ? 8.0f : 4.0f) * Math::DEG_TO_RAD);
        }
    }
}

// Each model and variant choice resets the light values to the tables' entries: COE_2's stop lights and
// LN_2's headlights are the ones that differ between the cabs.
TEST(GwTunningTruckProbeTest, EachChoiceResetsTheLightsFromTheTables)
{
    struct Case
    {
        int m_iModel;
        int m_iVariant;
        Vector3 m_vStopLight;
        Vector3 m_vHeadlight;
    };
    const Case aCases[] = {
        {TruckTypeEnum::COE_2, MeshType::TYPE_A, {0.86f, 2.78f, 0.76f}, {0.88f, -2.7f, 0.95f}},
        {TruckTypeEnum::COE_2, MeshType::TYPE_B, {0.82f, 2.8f, 0.55f}, {0.88f, -2.7f, 0.95f}},
        {TruckTypeEnum::LN_2, MeshType::TYPE_A, {1.05f, 2.99f, 0.65f}, {1.0f, -2.62f, 0.8f}},
        {TruckTypeEnum::LN_2, MeshType::TYPE_B, {1.05f, 2.99f, 0.65f}, {1.0f, -2.6f, 0.8f}},
    };
    Core::Testing::ComponentProbe oProbe(&Core::Testing::Make<GwTunningTruck>);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.m_iModel) + "/" + std::to_string(oCase.m_iVariant));
        oProbe.Set<Core::GenericStringEnum>("TruckType", TruckTypeEnum(oCase.m_iModel));
        oProbe.Set<Core::GenericStringEnum>("MeshType", MeshType(oCase.m_iVariant));
        EXPECT_EQ(oProbe.Read<Vector3>("Stop lights position"), oCase.m_vStopLight);
        EXPECT_EQ(oProbe.Read<Vector3>("Headlights position"), oCase.m_vHeadlight);
        EXPECT_EQ(oProbe.Read<Vector3>("Headlights direction"), Vector3(0.0f, -1.0f, -0.45f));
    }
}

// On the level's mesh the variant switch rebuilds the parts and the cab; another model's table does not fit
// the COE_2 mesh: the rebuild stops at the first part without nodes and leaves the lights as they were.
TEST_F(GwTunningTruckTest, AVariantChoiceRebuildsTheModelAndAFailedRebuildKeepsTheLights)
{
    Core::Testing::SetProperty<Core::GenericStringEnum>(*m_pTruck, "MeshType", MeshType(MeshType::TYPE_A));
    EXPECT_EQ(m_pTruck->GetCabCode(), 17);
    EXPECT_EQ(m_pTruck->GetDisplay().GetPartCount(), 23);
    EXPECT_TRUE(Shown("A_Cab"));
    EXPECT_FALSE(Shown("B_Cab"));
    EXPECT_EQ(Read<Vector3>("Stop lights position"), Vector3(0.86f, 2.78f, 0.76f));

    Core::Testing::QuietDataChecks oQuiet;
    Core::Testing::SetProperty<Core::GenericStringEnum>(*m_pTruck, "TruckType",
                                                        TruckTypeEnum(TruckTypeEnum::LN_2));
    EXPECT_EQ(m_pTruck->Rebuild(), 0x10000);
    EXPECT_LT(m_pTruck->GetDisplay().GetPartCount(), GetTruckModelShape(TruckTypeEnum::LN_2)->m_iPartCount);
    EXPECT_EQ(Read<Vector3>("Stop lights position"), Vector3(0.86f, 2.78f, 0.76f));
}

// A level that stores edited light values keeps them: its choices come first and rebuild, its lights follow.
// Without a mesh only the light values are reset.
TEST(GwTunningTruckProbeTest, StoredLightsFollowTheChoicesAndAMeshlessTruckResetsOnlyTheLights)
{
    Core::Testing::ComponentProbe oProbe(&Core::Testing::Make<GwTunningTruck>);
    ASSERT_TRUE(oProbe.ReadProperties("{ [\"TruckType\"] = \"COE_2\", [\"MeshType\"] = \"TYPE_B\", [\"Stop "
                                      "lights position\"] = {1, 2, 3} }"));
    EXPECT_EQ(oProbe.Read<Vector3>("Stop lights position"), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oProbe.Read<Vector3>("Headlights position"), Vector3(0.88f, -2.7f, 0.95f));
    EXPECT_EQ(oProbe.As<GwTunningTruck>().GetDisplay().GetPartCount(), 0);
    EXPECT_EQ(oProbe.As<GwTunningTruck>().Rebuild(), 0);
    EXPECT_EQ(oProbe.Read<Vector3>("Stop lights position"), Vector3(0.82f, 2.8f, 0.55f));
}

// The headlights switched off put both spots out and draw no cone; the stop lights switched off draw no
// marker.
TEST_F(GwTunningTruckTest, LightsSwitchedOffDrawNothingAndPutTheSpotsOut)
{
    Core::Testing::SetProperty(*m_pTruck, "Headlights", false);
    Core::Testing::SetProperty(*m_pTruck, "Stop lights", false);
    m_pEngine->RunFrame(s_fFrame);
    EXPECT_TRUE(StopLightMarkers().empty());
    EXPECT_TRUE(GameServices::GizmoManager::GetCones().empty());
    EXPECT_FLOAT_EQ(m_pTruck->GetHeadlight(0)->m_fIntensity, 0.0f);
    EXPECT_FLOAT_EQ(m_pTruck->GetHeadlight(1)->m_fIntensity, 0.0f);
}

// "Element" names the part the boxes work on among the parts built; empty or unknown, the first.
TEST_F(GwTunningTruckTest, ElementChoosesTheCurrentPartByName)
{
    const std::string sTwentieth = m_pTruck->GetDisplay().GetPart(20).m_sName;
    for (const auto& [sElement, iPart] :
         {std::pair<std::string, int>{sTwentieth, 20}, {"", 0}, {"No_Such_Part", 0}})
    {
        Core::Testing::SetProperty(*m_pTruck, "Element", sElement);
        EXPECT_EQ(m_pTruck->GetCurrentPart(), iPart) << sElement;
    }
}

// The shape table builds as many parts as each model's body-part table has rows; only COE_2 and COE_3 have a
// cab per variant, and the end marker is no model.
TEST(TruckModelShapeTest, PartCountsMatchTheBodyPartTablesAndTwoModelsHaveTwoCabs)
{
    for (int iModel = TruckTypeEnum::COE_1; iModel <= TruckTypeEnum::LN_3; ++iModel)
    {
        ASSERT_NE(GetTruckModelShape(iModel), nullptr);
        EXPECT_EQ(GetTruckModelShape(iModel)->m_iPartCount, static_cast<int>(GetTruckBodyPartCount(iModel)));
        EXPECT_EQ(GetTruckModelShape(iModel)->m_bTwoCabs,
                  iModel == TruckTypeEnum::COE_2 || iModel == TruckTypeEnum::COE_3);
    }
    EXPECT_EQ(GetTruckModelShape(6), nullptr);
    EXPECT_EQ(GetTruckModelShape(-1), nullptr);
}

// The game's program plays the fitting level in the editor for a second and ends cleanly, with no data check.
TEST(GwTunningTruckProcessTest, TheEditorPlaysTheFittingLevel)
{
    const Core::Testing::TempFolder oProfile;
    const GameRun oRun =
        RunGameProcess("--data " + std::string(GW_SAMPLE_DATA) + " --profile " + oProfile.GetPath().string() +
                           " --editor --level DATA:/LEVELS/TUNING/TUNING.CLM --frames 60",
                       120);
    EXPECT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
    EXPECT_FALSE(oRun.HasSanitizerReport()) << oRun.m_sErrors;
    EXPECT_EQ(oRun.GetLastErrorLine(), "") << oRun.m_sErrors;
}
