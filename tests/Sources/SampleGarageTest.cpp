// The sample garage level loaded as the engine loads it (its actors, then its script), frames run with
// camera 0 showing them: the orbit camera's distance bounds, the highlight of the HUD item nearest to the
// view, the items' camera shots, the camera toggle to the level's own tour, the bonnet's button animation
// and the lights' ambiance.

#include "Common/Racing/Garage/RcAnimationOnButton.h"
#include "Common/Racing/Garage/RcGarageManager.h"
#include "Common/Racing/Garage/RcHUDShowroom.h"
#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Common/Racing/Garage/RcOrbitCameraMode.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Animation.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int TOGGLE = RcGarageManager::s_iToggleEvent;
constexpr int SELECT = RcGarageManager::s_iSelectEvent;
constexpr int CANCEL = RcGarageManager::s_iCancelEvent;
constexpr int BONNET = RcAnimationOnButton::s_iButtonEvent;
constexpr int AMBIANCE = RcMaterialInterpolator::s_iButtonEvent;
constexpr int FRAME_CAP = 600; // frames: 10 s, more than any animation of the level
constexpr int DISTANCE_AXIS = static_cast<int>(RcOrbitCameraMode::s_auAxisEvents[1]);
constexpr const char* ITEMS[] = {"Item_Paint", "Item_Engine", "Item_Wheels"};

class SampleGarageTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameEngine::CreateCameras();
        Core::LUAEngine oLua(Core::LuaScript::GetInstance()->GetState());
        ASSERT_EQ(m_pEngine->BindLuaFunctions(&oLua), 0);
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/GARAGE/GARAGE.CLM")), 0);
        m_pManager = Find("Garage")->GetComponent<RcGarageManager>();
        ASSERT_NE(m_pManager, nullptr);
        ASSERT_NE(m_pManager->GetOrbitMode()->GetJoint(), nullptr);
    }
    void TearDown() override
    {
        RaceLevelRun::TearDown();
        QelGameEngine::DestroyCameras();
    }
    static GameServices::Actor* Find(const char* szName)
    {
        return GameServices::ObjectFactory::GetActorByName(szName);
    }
    static RcHUDShowroom& Item(const char* szName) { return *Find(szName)->GetComponent<RcHUDShowroom>(); }
    static QelCamAnim& Shot(const char* szName) { return *Find(szName)->GetComponent<QelCamAnim>(); }
    static bool IsHudShown() { return Find("Hud")->GetComponent<HudItemContainer>()->IsVisible(); }
    static QelCamera& Camera() { return *QelGameEngine::GetCamera(0); }
    // The event held for one frame.
    void Press(int iEvent)
    {
        Input::InputManager::GetInstance().PressEvent(iEvent, 0);
        RunRaceFrame();
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, 0);
    }
    // The name of the item whose actor is nearest to the eye camera 0 showed last.
    static const char* NearestToTheView()
    {
        const Vector3 vEye = QelGameContext::GetInstance().GetRenderer()->GetViewContext(0)->m_vPosition;
        const char* szNearest = nullptr;
        float fBest = std::numeric_limits<float>::infinity();
        for (const char* szItem : ITEMS)
        {
            const float fDistance = (Find(szItem)->GetPos() - vEye).LengthSquared();
            if (fDistance < fBest)
            {
                fBest = fDistance;
                szNearest = szItem;
            }
        }
        return szNearest;
    }
    // The highlighted item, and every other one in its normal state and shown.
    void ExpectHighlighted(const char* szItem) const
    {
        EXPECT_EQ(m_pManager->GetSelectedItem(), Find(szItem));
        for (const char* szOther : ITEMS)
        {
            EXPECT_EQ(Item(szOther).GetHudState(), szOther == szItem ? RcHUDShowroom::E_HUD_STATE_HIGHLIGHTED
                                                                     : RcHUDShowroom::E_HUD_STATE_NORMAL)
                << szOther;
            EXPECT_TRUE(Item(szOther).IsVisible()) << szOther;
        }
        EXPECT_TRUE(IsHudShown());
    }
    // The item plays its shot: the item active, every other item and the HUD container hidden.
    void ExpectPlaying(const char* szItem, const char* szShot) const
    {
        EXPECT_TRUE(Shot(szShot).IsPlaying());
        EXPECT_TRUE(Item(szItem).IsPlaying());
        EXPECT_EQ(Item(szItem).GetHudState(), RcHUDShowroom::E_HUD_STATE_ACTIVE);
        for (const char* szOther : ITEMS)
        {
            EXPECT_EQ(Item(szOther).IsVisible(), szOther == szItem) << szOther;
        }
        EXPECT_FALSE(IsHudShown());
    }

    static RcAnimationOnButton& Bonnet() { return *Find("Bonnet")->GetComponent<RcAnimationOnButton>(); }
    static GameServices::Animation& Strut()
    {
        return *Find("Bonnet_Strut")->GetComponent<GameServices::Animation>();
    }
    static void ExpectItemsShown(bool bShown)
    {
        for (const char* szItem : ITEMS)
        {
            EXPECT_EQ(Item(szItem).IsVisible(), bShown) << szItem;
        }
    }
    // Frames until the bonnet's clock has run out, within the cap; the count.
    int RunUntilTheBonnetIsIdle()
    {
        int iFrames = 0;
        while (!Bonnet().IsIdle() && iFrames < FRAME_CAP)
        {
            RunRaceFrame();
            ++iFrames;
        }
        return iFrames;
    }

    RcGarageManager* m_pManager = nullptr;
};

TEST_F(SampleGarageTest, TheDistanceAxisHeldAtFullDeflectionStopsAtTheLevelsBounds)
{
    RunRaceFrames(2);
    ASSERT_EQ(Camera().GetCurrentMode(), m_pManager->GetOrbitMode());
    EXPECT_FLOAT_EQ(m_pManager->GetOrbitMaxDistance(), 6.0f);
    const struct
    {
        float fAxis;
        float fBound;
    } aCases[] = {{1.0f, RcOrbitCameraMode::s_fMinDistance}, {-1.0f, 6.0f}};
    const RcOrbitCameraMode& oOrbit = *m_pManager->GetOrbitMode();
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fAxis);
        ASSERT_TRUE(Input::InputManager::GetInstance().PressEvent(DISTANCE_AXIS & 0xFF, 0, oCase.fAxis));
        RunRaceFrames(600);
        EXPECT_FLOAT_EQ(oOrbit.GetDistance(), oCase.fBound);
        const Vector3 vEye = oOrbit.GetCameraBody()->GetGlobalPosition();
        EXPECT_NEAR((vEye - oOrbit.GetTargetBody()->GetGlobalPosition()).Length(), oCase.fBound, 0.15f);
        // The view shown is the orbit's eye.
        EXPECT_EQ(QelGameContext::GetInstance().GetRenderer()->GetViewContext(0)->m_vPosition,
                  Camera().GetGfxEngineCamera()->GetMatrix().GetTranslation());
    }
}

TEST_F(SampleGarageTest, SelectPlaysTheNearestItemsShotAndTheItemsComeBackWhenItEnds)
{
    RunRaceFrames(3);
    ASSERT_STREQ(NearestToTheView(), "Item_Paint");
    ExpectHighlighted("Item_Paint");
    Press(SELECT);
    ExpectPlaying("Item_Paint", "Shot_Paint");
    // The shot lasts 2 s; the selection holds while it plays, and the next frame highlights the nearest
    // again.
    RunRaceFrames(110);
    ExpectPlaying("Item_Paint", "Shot_Paint");
    RunRaceFrames(12);
    EXPECT_FALSE(Shot("Shot_Paint").IsPlaying());
    EXPECT_FALSE(Item("Item_Paint").IsPlaying());
    ExpectHighlighted("Item_Paint");
}

TEST_F(SampleGarageTest, CancelStopsTheShotAndShowsTheItemsAgain)
{
    RunRaceFrames(3);
    Press(SELECT);
    RunRaceFrames(30);
    Press(CANCEL);
    // The same button opens the bonnet, but not while a shot plays.
    EXPECT_TRUE(Bonnet().IsIdle());
    EXPECT_FALSE(Shot("Shot_Paint").IsPlaying());
    EXPECT_FALSE(Item("Item_Paint").IsPlaying());
    EXPECT_EQ(m_pManager->GetSelectedItem(), nullptr);
    RunRaceFrame();
    ExpectHighlighted("Item_Paint");
}

TEST_F(SampleGarageTest, TheToggleRunsTheLevelsTourWhoseViewHighlightsAnotherItemAndPausesForItsShot)
{
    RunRaceFrames(3);
    Press(TOGGLE);
    QelCamAnim& oTour = Shot("Garage_Tour");
    EXPECT_EQ(Camera().GetCurrentMode(), nullptr);
    ASSERT_TRUE(oTour.IsPlaying());
    RunRaceFrame();
    // The tour looks from the truck's side, where the wheels' item is the nearest.
    ASSERT_STREQ(NearestToTheView(), "Item_Wheels");
    ExpectHighlighted("Item_Wheels");
    Press(SELECT);
    ExpectPlaying("Item_Wheels", "Shot_Wheels");
    EXPECT_TRUE(oTour.IsPaused());
    const float fToured = oTour.GetPlayedTime();
    // The shot lasts 1.5 s, and the tour holds until it ends.
    RunRaceFrames(85);
    EXPECT_FLOAT_EQ(oTour.GetPlayedTime(), fToured);
    RunRaceFrames(10);
    EXPECT_FALSE(Shot("Shot_Wheels").IsPlaying());
    EXPECT_FALSE(oTour.IsPaused());
    EXPECT_GT(oTour.GetPlayedTime(), fToured);
    ExpectHighlighted("Item_Wheels");
    Press(TOGGLE);
    EXPECT_EQ(Camera().GetCurrentMode(), m_pManager->GetOrbitMode());
}

TEST_F(SampleGarageTest, TheBonnetOpensWithTheItemsHiddenAndClosesFromItsEndToShowThemAgain)
{
    RunRaceFrames(3);
    EXPECT_FALSE(Strut().IsPlaying());
    Press(BONNET);
    EXPECT_FLOAT_EQ(Bonnet().GetDuration(), 4.0f);
    EXPECT_TRUE(Strut().IsPlaying());
    ExpectItemsShown(false);
    EXPECT_TRUE(IsHudShown());
    // Selecting an item waits for the bonnet.
    Press(SELECT);
    EXPECT_FALSE(Item("Item_Paint").IsPlaying());
    // 4 s at 60 frames a second, the select's frame included.
    EXPECT_NEAR(RunUntilTheBonnetIsIdle() + 1, 4 * 60, 1);
    EXPECT_FLOAT_EQ(Strut().GetTime(), 4.0f);
    // Open, it keeps the items hidden and the select off until it has closed again.
    ExpectItemsShown(false);
    EXPECT_TRUE(m_pManager->IsBusy());
    Press(BONNET);
    EXPECT_LT(Strut().GetTime(), 4.0f);
    EXPECT_NEAR(RunUntilTheBonnetIsIdle(), 4 * 60, 1);
    EXPECT_FLOAT_EQ(Strut().GetTime(), 0.0f);
    ExpectItemsShown(true);
    EXPECT_FALSE(m_pManager->IsBusy());
    Press(SELECT);
    EXPECT_TRUE(Item("Item_Paint").IsPlaying());
}

TEST_F(SampleGarageTest, TheShowroomsForwardStartKeepsTheBonnetBusyForTheStrutsLastTwoSeconds)
{
    RunRaceFrame();
    Bonnet().StartForward();
    EXPECT_FLOAT_EQ(Bonnet().GetElapsed(), 1.98f);
    EXPECT_FLOAT_EQ(Bonnet().GetDuration(), 4.0f);
    EXPECT_NEAR(RunUntilTheBonnetIsIdle(), 2.02f * 60, 1);
}

TEST_F(SampleGarageTest, TheAmbianceButtonTurnsTheLightsTowardsNight)
{
    RcMaterialInterpolator& oLights = *Find("Lights")->GetComponent<RcMaterialInterpolator>();
    const Graphics::MaterialDefinition& oDrawn = oLights.GetMaterialToChange()->GetDefinition();
    const Core::StringId oIntensity("Intensity");
    RunRaceFrame();
    EXPECT_FLOAT_EQ(oDrawn.GetFloat(oIntensity), 1.0f);
    Press(AMBIANCE);
    EXPECT_EQ(oLights.GetMaterialIndex(), 1u);
    // A 60th of a second over 2 s of the way to 0.25 each frame.
    RunRaceFrame();
    EXPECT_FLOAT_EQ(oDrawn.GetFloat(oIntensity), 1.0f - 0.75f / 120.0f);
    RunRaceFrames(FRAME_CAP);
    EXPECT_NEAR(oDrawn.GetFloat(oIntensity), 0.25f, 0.01f);
    EXPECT_NEAR(oDrawn.GetVector(Core::StringId("Tint")).z, 1.0f, 0.01f);
    Press(AMBIANCE);
    EXPECT_EQ(oLights.GetMaterialIndex(), 0u);
}

TEST_F(SampleGarageTest, TheGarageModeCutsBetweenTheFixedCamerasOfTheLevel)
{
    RunRaceFrame();
    RcGarageCameraMode* pGarage = m_pManager->GetGarageMode();
    ASSERT_EQ(Camera().FindMode(pGarage->GetName()), pGarage);
    Camera().EnterMode(pGarage);
    std::set<std::uint32_t> oShown;
    for (int iFrame = 0; iFrame < 60 * 30; ++iFrame)
    {
        RunRaceFrame();
        oShown.insert(pGarage->GetCameras()[pGarage->GetShot()]);
    }
    EXPECT_EQ(pGarage->GetCameras().size(), 3u);
    EXPECT_EQ(oShown.size(), 3u);
}

} // namespace
