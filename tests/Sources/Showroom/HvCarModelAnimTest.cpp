// A test-drive car's two models on a level of the test's own: the parts, wheels, lamps and paint copies
// each model finds, the second generation read again under its own node and following the car, the
// transformation played both ways, the exhaust flash and the brake glow, and the damaged models that fail.

#include "Sources/Showroom/HvCarModelAnim.h"

#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/SpotLight.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/Game/ModelCarFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

constexpr float STEP = 1.0f / 60.0f;

// A headlamp, a brake lamp and a beam, children of a car from unique id iUID on.
std::string Lamps(int iUID, const char* szFrontFlare = "'DATA:/Lensflare/Front.cfg'")
{
    const auto Id = [iUID](int iOffset) { return std::to_string(iUID + iOffset); };
    return "      { Name = 'FrontLight_L', UID = " + Id(0) +
           ", Position = {-0.8, -3, 1}, Components = {\n"
           "        { Class = 'LensFlare', Properties = { Artefacts = " +
           szFrontFlare +
           ", Intensity = 1.5, ['User color'] = {1, 0.9, 0.8, 1}, Offset = 0.2, ['Visible angle'] = 90 } } "
           "} },\n"
           "      { Name = 'BackLight_L', UID = " +
           Id(1) +
           ", Position = {-0.8, 3, 1}, Components = {\n"
           "        { Class = 'LensFlare', Properties = { Artefacts = 'DATA:/Lensflare/Back.cfg' } } } },\n"
           "      { Name = 'SpotLight_L', UID = " +
           Id(2) +
           ", Position = {-0.8, -3, 1}, Components = {\n"
           "        { Class = 'SpotLight', Properties = { Intensity = 3, ['Far end'] = 40, ['Outer angle'] = "
           "30 "
           "} } } },\n";
}

class HvCarModelAnimTest : public ModelCarFixture
{
protected:
    void SetUp() override
    {
        ModelCarFixture::SetUp();
        const std::string sRoot = s_sBody + s_sPaints + s_sRootAnimation;
        m_oData.WriteFile("Lensflare/Front.cfg", "Halo = { Size = 1 }\n");
        m_oData.WriteFile("Lensflare/Back.cfg", "Halo = { Size = 0.5 }\n");
        WriteLevel("CARS", sRoot, "", sRoot, "");
        WriteLevel("LAMPS", sRoot, Lamps(150), sRoot, Lamps(250));
    }
    // One frame of both models, the new one shown while bNewShown.
    void Frame(HvCarModelAnim& oNew, HvCarModelAnim& oOld, bool bNewShown)
    {
        QelGameContext::GetInstance().BeginFrame(STEP, false);
        oNew.Update(STEP, bNewShown);
        oOld.Update(STEP, !bNewShown);
    }
};

} // namespace

TEST_F(HvCarModelAnimTest, EachModelFindsItsPartsWheelsLampsAndPaintCopies)
{
    Load("CARS");
    m_pOwner->m_aiConfigChoices[0] = 1;
    m_pOwner->m_aiConfigChoices[1] = 5; // past the two paints: put back to the first
    HvCarModelAnim oNew(m_pOwner, m_pOwner, false);
    HvCarModelAnim oOld(m_pOld, m_pOwner, true);
    ASSERT_EQ(oNew.Init(), CV_OK);
    ASSERT_EQ(oOld.Init(), CV_OK);
    EXPECT_EQ(m_pOwner->m_aiConfigChoices[0], 1);
    EXPECT_EQ(m_pOwner->m_aiConfigChoices[1], 0);

    for (const HvCarModelAnim* pModel : {&oNew, &oOld})
    {
        SCOPED_TRACE(pModel->IsSecondModel());
        // The body, four wheels, spoiler, flash, glow and shadow: the marker has no mesh.
        ASSERT_EQ(pModel->GetPartNodes().size(), 9u);
        EXPECT_EQ(pModel->GetPartNodes()[0]->GetName(), Core::StringId("Body"));
        EXPECT_EQ(pModel->GetBackGearNodes().size(), 1u);
        EXPECT_EQ(pModel->GetBackGlowNodes().size(), 1u);
        ASSERT_NE(pModel->GetShadowNode(), nullptr);
        EXPECT_EQ(pModel->GetShadowNode()->GetName(), Core::StringId("Shadow"));
        // Three paint-mask meshes (the door and the bonnet's two levels of detail) and the windows, copied.
        EXPECT_EQ(pModel->GetPaintMaskCopies().size(), 3u);
        EXPECT_EQ(pModel->GetGlassMaterials().size(), 1u);
        EXPECT_EQ(pModel->GetPartAnims().size(), 2u);
        // The wheel parts matched to the driven car's physics wheels by axle and side.
        const char* aszWheels[] = {"Wheel_FL_Model", "Wheel_FR_Model", "Wheel_RL_Model", "Wheel_RR_Model"};
        for (int j = 0; j < HvCarModelAnim::s_iWheelCount; ++j)
        {
            ASSERT_NE(pModel->GetWheelNode(j), nullptr) << j;
            EXPECT_EQ(pModel->GetWheelNode(j)->GetName(), Core::StringId(aszWheels[j]));
            const RcPhysicWheel* pPhysics = m_pOwner->m_pVehiclePhysic->GetWheels()[j];
            EXPECT_EQ(pModel->GetWheelComponent(j)->GetAxle(), pPhysics->GetAxle());
            EXPECT_EQ(pModel->GetWheelComponent(j)->GetSide(), pPhysics->GetSide());
        }
        // One exhaust light per flash part.
        ASSERT_EQ(pModel->GetBackfireLights().size(), 1u);
        const Graphics::Light& oLight = *pModel->GetBackfireLights()[0];
        EXPECT_EQ(oLight.m_vColor, Math::Vector4(1.0f, 0.8f, 0.3f, 1.0f));
        EXPECT_FLOAT_EQ(oLight.m_fIntensity, 2.0f);
        EXPECT_FLOAT_EQ(oLight.m_fFarStart, 1.0f);
        EXPECT_FLOAT_EQ(oLight.m_fFarEnd, 2.0f);
        EXPECT_EQ(oLight.m_pParent, pModel->GetBackGearNodes()[0]);
    }
    // The first model is the car's own; the second a copy under RootSecond, in the level's scene.
    EXPECT_EQ(oNew.GetRootSecond(), nullptr);
    EXPECT_EQ(oNew.GetWheelComponent(0)->GetOwner().GetParent(), &m_pOwner->GetOwner());
    ASSERT_NE(oOld.GetRootSecond(), nullptr);
    EXPECT_EQ(oOld.GetRootSecond()->GetParent(), m_pOwner->GetOwner().GetLevel()->GetSceneRoot());
    EXPECT_EQ(oOld.GetPartNodes()[0]->GetParent(), oOld.GetRootSecond());
    EXPECT_NE(oOld.GetPartNodes()[0], m_pOld->GetOwner().GetNode()->GetFirstChild());
    EXPECT_EQ(oOld.GetWheelComponent(0)->GetOwner().GetParent(), &m_pOld->GetOwner());

    // The second model follows the driven car and its wheels every frame.
    m_pOwner->GetOwner().SetPos(Math::Vector3(5.0f, 6.0f, 3.0f));
    Frame(oNew, oOld, true);
    EXPECT_EQ(oOld.GetRootSecond()->GetLocalMatrix().GetTranslation(), Math::Vector3(5.0f, 6.0f, 3.0f));
    for (int j = 0; j < HvCarModelAnim::s_iWheelCount; ++j)
    {
        EXPECT_EQ(oOld.GetWheelNode(j)->GetLocalMatrix().GetTranslation(),
                  m_pOwner->m_pVehiclePhysic->GetWheels()[j]->GetOwner().GetLocalMatrix().GetTranslation());
    }
    // Only the shown model is visible.
    EXPECT_TRUE(oNew.GetPartNodes()[0]->IsVisible());
    EXPECT_FALSE(oOld.GetPartNodes()[0]->IsVisible());

    oOld.Release();
    EXPECT_EQ(oOld.GetRootSecond(), nullptr);
    EXPECT_TRUE(oOld.GetPartNodes().empty());
}

// The shown model's parts play forwards, then the other's backwards from their end; a model is done when
// none of its parts plays.
TEST_F(HvCarModelAnimTest, TheTransformationPlaysOneModelForwardsThenTheOtherBackwards)
{
    Load("CARS");
    HvCarModelAnim oNew(m_pOwner, m_pOwner, false);
    HvCarModelAnim oOld(m_pOld, m_pOwner, true);
    ASSERT_EQ(oNew.Init(), CV_OK);
    ASSERT_EQ(oOld.Init(), CV_OK);
    oOld.ShowEnd();
    EXPECT_FLOAT_EQ(oOld.GetPartNodes()[5]->GetLocalMatrix().GetTranslation().z, 1.5f);
    EXPECT_TRUE(oNew.IsAnimationDone());

    oNew.Play(false);
    EXPECT_FALSE(oNew.IsAnimationDone());
    int iFrames = 0;
    while (!oNew.IsAnimationDone() && iFrames < 600)
    {
        Frame(oNew, oOld, true);
        ++iFrames;
    }
    EXPECT_NEAR(iFrames, 60, 1); // one second of frames, give or take the sum's rounding
    EXPECT_FLOAT_EQ(oNew.GetPartNodes()[5]->GetLocalMatrix().GetTranslation().z, 1.5f);

    oOld.Play(true);
    EXPECT_FLOAT_EQ(oOld.GetPartNodes()[5]->GetLocalMatrix().GetTranslation().z, 1.5f);
    for (const HvPartAnimation& oPart : oOld.GetPartAnims())
    {
        EXPECT_EQ(oPart.GetTime(), oPart.GetDuration());
        EXPECT_EQ(oPart.GetDirection(), -1.0f);
    }
    Frame(oNew, oOld, false);
    EXPECT_LT(oOld.GetPartNodes()[5]->GetLocalMatrix().GetTranslation().z, 1.5f);
    for (iFrames = 1; !oOld.IsAnimationDone() && iFrames < 600; ++iFrames)
    {
        Frame(oNew, oOld, false);
    }
    EXPECT_NEAR(iFrames, 60, 1); // one second of frames, give or take the sum's rounding
    EXPECT_FLOAT_EQ(oOld.GetPartNodes()[5]->GetLocalMatrix().GetTranslation().z, 1.0f);
}

// Each gear change restarts the flash at 0.03 s and 2.0, which then runs out with the frame time; the
// glow shows while the car brakes; neither shows on the model that is not shown.
TEST_F(HvCarModelAnimTest, GearChangesFlashTheExhaustAndBrakingLightsTheGlow)
{
    Load("CARS");
    HvCarModelAnim oNew(m_pOwner, m_pOwner, false);
    HvCarModelAnim oOld(m_pOld, m_pOwner, true);
    ASSERT_EQ(oNew.Init(), CV_OK);
    ASSERT_EQ(oOld.Init(), CV_OK);
    const int iGear = m_pOwner->m_pRcGearBox->GetCurrentGear();
    Graphics::GraphNode* pFlash = oNew.GetBackGearNodes()[0];
    Graphics::GraphNode* pGlow = oNew.GetBackGlowNodes()[0];

    struct Case
    {
        float fFrameTime;
        bool bGearChanged;
        float fTime;
        float fIntensity;
        bool bShown;
    };
    const Case aCases[] = {
        {0.01f, true, 0.03f, 2.0f, true},  {0.01f, false, 0.02f, 1.9f, true},
        {0.01f, false, 0.01f, 1.8f, true}, {0.01f, true, 0.03f, 2.0f, true},
        {0.02f, false, 0.01f, 1.8f, true}, {0.02f, false, 0.0f, 1.6f, false},
    };
    for (const Case& oCase : aCases)
    {
        m_pOwner->m_iLastGear = oCase.bGearChanged ? iGear + 1 : iGear;
        QelGameContext::GetInstance().BeginFrame(oCase.fFrameTime, false);
        oNew.UpdateBackfire(true);
        oOld.UpdateBackfire(false);
        EXPECT_NEAR(oNew.GetBackfireTime(), oCase.fTime, 1e-5f);
        EXPECT_NEAR(oNew.GetBackfireIntensity(), oCase.fIntensity, 1e-5f);
        EXPECT_EQ(pFlash->IsVisible(), oCase.bShown);
        EXPECT_NEAR(oNew.GetBackfireLights()[0]->m_fIntensity, oCase.fIntensity, 1e-5f);
        EXPECT_FALSE(oOld.GetBackGearNodes()[0]->IsVisible());
        EXPECT_EQ(oOld.GetBackfireLights()[0]->m_fIntensity, 0.0f);
    }
    oNew.ResetTimers();
    EXPECT_EQ(oNew.GetBackfireTime(), 0.0f);
    EXPECT_EQ(oNew.GetBackfireIntensity(), 0.0f);

    for (const float fThrottle : {-0.5f, 0.0f, 1.0f})
    {
        m_pOwner->m_fThrottle = fThrottle;
        oNew.UpdateBrakeGlow(true);
        oOld.UpdateBrakeGlow(false);
        EXPECT_EQ(pGlow->IsVisible(), fThrottle < 0.0f) << fThrottle;
        EXPECT_FALSE(oOld.GetBackGlowNodes()[0]->IsVisible());
    }
}

// Each model's lamps: the first model's are its lamp components' own, the second model's hidden copies
// made from the same files with the same settings, its beams copies under RootSecond. Headlamps and beams
// light at dawn and dusk, brake lamps while braking, and only on the model shown; the flares sit on the
// driven car and face along it.
TEST_F(HvCarModelAnimTest, TheLampsLightByTheHourAndTheBrakesOnTheShownModelOnly)
{
    Load("LAMPS");
    HvCarModelAnim oNew(m_pOwner, m_pOwner, false);
    HvCarModelAnim oOld(m_pOld, m_pOwner, true);
    ASSERT_EQ(oNew.Init(), CV_OK);
    ASSERT_EQ(oOld.Init(), CV_OK);
    for (const HvCarModelAnim* pModel : {&oNew, &oOld})
    {
        ASSERT_EQ(pModel->GetFrontFlares().size(), 1u);
        ASSERT_EQ(pModel->GetBackFlares().size(), 1u);
        ASSERT_EQ(pModel->GetSpotLights().size(), 1u);
    }
    // The lamps follow the nine parts of the fixture's car.
    GameServices::Actor* pOwnHeadlamp = m_pOwner->GetOwner().GetChildren()[9].get();
    ASSERT_EQ(pOwnHeadlamp->GetName(), Core::StringId("FrontLight_L"));
    EXPECT_EQ(oNew.GetFrontFlares()[0],
              pOwnHeadlamp->GetComponent<GameServices::LensFlare>()->GetLensFlare());
    EXPECT_EQ(oNew.GetSpotLights()[0],
              &m_pOwner->GetOwner().GetChildren()[11]->GetComponent<GameServices::SpotLight>()->GetLight());
    const Graphics::LensFlareInstance& oCopy = *oOld.GetFrontFlares()[0];
    EXPECT_NE(&oCopy,
              m_pOld->GetOwner().GetChildren()[9]->GetComponent<GameServices::LensFlare>()->GetLensFlare());
    EXPECT_FALSE(oCopy.m_bVisible);
    EXPECT_FLOAT_EQ(oCopy.m_fIntensity, 1.5f);
    EXPECT_EQ(oCopy.m_vUserColor, Math::Vector4(1.0f, 0.9f, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(oCopy.m_fOffset, 0.2f);
    EXPECT_NEAR(oCopy.m_fVisibleAngle, Math::HALF_PI, 1e-4f);
    const Graphics::Light& oBeamCopy = *oOld.GetSpotLights()[0];
    EXPECT_EQ(oBeamCopy.m_eKind, Graphics::Light::E_LIGHT_SPOT);
    EXPECT_EQ(oBeamCopy.m_pParent, oOld.GetRootSecond());
    EXPECT_EQ(oBeamCopy.m_oLocalMatrix.GetTranslation(), Math::Vector3(-0.8f, -3.0f, 1.0f));
    EXPECT_FLOAT_EQ(oBeamCopy.m_fFarEnd, 40.0f);
    EXPECT_NEAR(oBeamCopy.m_fOuterAngle, Math::PI / 6.0f, 1e-4f);

    // The driven car turned a quarter round, its flares on it.
    m_pOwner->GetOwner().SetPos(Math::Vector3(5.0f, 6.0f, 3.0f));
    m_pOwner->GetOwner().SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI));
    const Math::Matrix34& oWorld = m_pOwner->GetOwner().GetWorldMatrix();
    struct Case
    {
        int iHour;
        float fThrottle;
        bool bHeadlamps;
        bool bBrakeLamps;
    };
    const Case aCases[] = {
        {12, 1.0f, false, false}, {12, -0.5f, false, true}, {6, 0.0f, true, false},
        {18, -1.0f, true, true},  {6, -0.1f, true, true},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iHour * 10 + static_cast<int>(oCase.fThrottle * 10.0f));
        m_pOwner->m_iClockHour = oCase.iHour;
        m_pOwner->m_fThrottle = oCase.fThrottle;
        oNew.UpdateLensFlares(true);
        oOld.UpdateLensFlares(false);
        oNew.UpdateSpotLights(true);
        oOld.UpdateSpotLights(false);
        EXPECT_EQ(oNew.GetFrontFlares()[0]->m_bVisible, oCase.bHeadlamps);
        EXPECT_EQ(oNew.GetBackFlares()[0]->m_bVisible, oCase.bBrakeLamps);
        EXPECT_FLOAT_EQ(oNew.GetSpotLights()[0]->m_fIntensity, oCase.bHeadlamps ? 3.0f : 0.0f);
        EXPECT_FALSE(oOld.GetFrontFlares()[0]->m_bVisible);
        EXPECT_FALSE(oOld.GetBackFlares()[0]->m_bVisible);
        EXPECT_EQ(oOld.GetSpotLights()[0]->m_fIntensity, 0.0f);
        for (const HvCarModelAnim* pModel : {&oNew, &oOld})
        {
            const Graphics::LensFlareInstance& oFront = *pModel->GetFrontFlares()[0];
            const Graphics::LensFlareInstance& oBack = *pModel->GetBackFlares()[0];
            EXPECT_LT(
                (oFront.m_vPosition - oWorld.TransformPoint(Math::Vector3(-0.8f, -3.0f, 1.0f))).Length(),
                1e-4f);
            EXPECT_LT((oBack.m_vPosition - oWorld.TransformPoint(Math::Vector3(-0.8f, 3.0f, 1.0f))).Length(),
                      1e-4f);
            EXPECT_LT((oFront.m_vDirection + oWorld.GetAxisY()).Length(), 1e-5f);
            EXPECT_LT((oBack.m_vDirection - oWorld.GetAxisY()).Length(), 1e-5f);
        }
    }
    // A frame lights the beams too: the model not shown keeps them dark.
    m_pOwner->m_iClockHour = 18;
    Frame(oNew, oOld, false);
    EXPECT_EQ(oNew.GetSpotLights()[0]->m_fIntensity, 0.0f);
    EXPECT_FLOAT_EQ(oOld.GetSpotLights()[0]->m_fIntensity, 3.0f);
}

// A model without mesh, paint interpolator or root animation, a wheel part on no axle of the driven car,
// a lamp without its flare, or a part whose animation file is missing fails Init.
TEST_F(HvCarModelAnimTest, ADamagedModelFailsItsInit)
{
    struct Case
    {
        const char* szName;
        std::string sRoot;
        std::string sExtraChild;
        int iResult;
    };
    const Case aCases[] = {
        {"NO_MESH", s_sPaints + s_sRootAnimation, "", CV_E_FAILED},
        {"NO_PAINTS", s_sBody + s_sRootAnimation, "", CV_E_FAILED},
        {"NO_ANIMATION", s_sBody + s_sPaints, "", CV_E_FAILED},
        {"EXTRA_WHEEL", s_sBody + s_sPaints + s_sRootAnimation,
         Wheel("Spare", 299, "Left", "Front", "{0, 0, 0}"), CV_E_FAILED},
        {"NO_FLARE", s_sBody + s_sPaints + s_sRootAnimation, Lamps(250, "'DATA:/Lensflare/None.cfg'"),
         CV_E_FAILED},
        {"MISSING_FILE",
         s_sBody + s_sPaints +
             "    { Class = 'HvCarAnimation', Properties = { Animation = 'DATA:/Anims/None.anm' } },\n",
         "", CV_E_MISSING},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        WriteLevel(oCase.szName, s_sBody + s_sPaints + s_sRootAnimation, "", oCase.sRoot, oCase.sExtraChild);
        Load(oCase.szName);
        HvCarModelAnim oOld(m_pOld, m_pOwner, true);
        EXPECT_EQ(oOld.Init(), oCase.iResult);
        m_pEngine->UnloadLevel();
    }
}
