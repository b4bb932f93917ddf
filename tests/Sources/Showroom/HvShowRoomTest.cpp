// The sample showroom level loaded as the engine loads it, frames run with camera 0: the first screen over
// the room until the start press, the view's change to the orbit camera behind it, and the screen states.

#include "Sources/Showroom/HvShowRoom.h"

#include "Common/Racing/Garage/RcAnimationOnButton.h"
#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "Sources/Showroom/HvFlashbackPanel.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvShowRoomVehicle.h"
#include "tests/Support/Game/RaceLevelRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int START = HvShowRoom::s_iStartEvent;

class HvShowRoomTest : public RaceLevelRun
{
protected:
    static constexpr int s_iFrameCap = 60;

    void SetUp() override
    {
        HvShowRoomChoices::GetInstance().Reset();
        RaceLevelRun::SetUp();
        QelGameEngine::CreateCameras();
        Core::LUAEngine oLua(Core::LuaScript::GetInstance()->GetState());
        ASSERT_EQ(m_pEngine->BindLuaFunctions(&oLua), 0);
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM")), 0);
        ASSERT_NE(g_pHvShowRoom, nullptr);
    }
    void TearDown() override
    {
        RaceLevelRun::TearDown();
        QelGameEngine::DestroyCameras();
        HvShowRoomChoices::GetInstance().Reset();
    }
    // The showroom left and loaded again in the same run.
    void LoadAgain()
    {
        RemakeWorld();
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM")), 0);
        ASSERT_NE(g_pHvShowRoom, nullptr);
    }
    // The configure tab opened by the cursor and a click.
    void OpenConfigure()
    {
        MoveCursorTo(ShowRoom().GetTab(SR_SELECT_CONFIG).GetTab());
        Press(HvShowRoom::s_iClickEvent);
        ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_CONFIG);
    }
    static HvShowRoom& ShowRoom() { return *g_pHvShowRoom; }
    static RcMaterialInterpolator& Interpolator(const char* szActor)
    {
        return *GameServices::ObjectFactory::GetActorByName(szActor)->GetComponent<RcMaterialInterpolator>();
    }
    // The paint indices of the newer car, its mirrors and the older car.
    static std::vector<std::uint32_t> CarPaints()
    {
        return {Interpolator("Brisa_K220_50").GetMaterialIndex(),
                Interpolator("Brisa_K220_50_Mirrors").GetMaterialIndex(),
                Interpolator("Brisa_K220").GetMaterialIndex()};
    }
    // The car's spotlight shown, and its headlight flares, placed by the level, shining with it.
    static bool IsLit(const HvShowRoomCar& oCar)
    {
        const bool bLit = oCar.GetSpotlightMesh()->GetNode()->IsVisible();
        EXPECT_EQ(oCar.GetLensFlares().size(), 1u);
        for (const GameServices::LensFlare* pFlare : oCar.GetLensFlares())
        {
            EXPECT_EQ(pFlare->IsEnabled(), bLit) << pFlare->GetOwner().GetName().c_str();
        }
        return bLit;
    }
    // A configuration row opened by its sub-icon and its entry clicked.
    void ClickConfigEntry(int iRow, int iEntry)
    {
        MoveCursorTo(ShowRoom().GetTab(SR_SELECT_CONFIG).GetIcon(iRow));
        MoveCursorTo(ShowRoom().GetConfigPanel().GetHitBox(iRow, iEntry));
        Press(HvShowRoom::s_iClickEvent);
    }
    static void MoveCursor(float fX, float fY)
    {
        QelGuiManager::GetInstance().SetCursorPos(Math::Vector3(fX, fY, 0.0f), false);
    }
    static bool IsBlurred()
    {
        Graphics::PostProcessManager* pManager =
            QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
        return pManager->IsEnabled(pManager->GetPostProcessIndex("FastBlur"), 0);
    }
    // The centre of a node's rectangle.
    void MoveCursorTo(const Graphics::HudNode* pNode)
    {
        const Math::Vector4 vRect = pNode->GetScreenRect();
        MoveCursor(vRect.x + 0.5f * vRect.z, vRect.y + 0.5f * vRect.w);
        RunRaceFrame();
    }
    static QelCamera& Camera() { return *QelGameEngine::GetCamera(0); }
    // The event held for one frame.
    void Press(int iEvent)
    {
        Input::InputManager::GetInstance().PressEvent(iEvent, 0);
        RunRaceFrame();
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, 0);
    }
    // Frames until the first screen has gone, the start pressed in each: the frames run.
    int PassFirstScreen()
    {
        int iFrames = 0;
        while (ShowRoom().IsFirstScreenActive() && iFrames < s_iFrameCap)
        {
            Press(START);
            ++iFrames;
        }
        return iFrames;
    }
};

} // namespace

// The start pressed in every frame: it changes nothing while the showroom has counted five frames or fewer,
// and the first press after that removes the first screen and lets the visitor in.
TEST_F(HvShowRoomTest, TheFirstScreenTakesTheStartPressFromTheSixthFrameOn)
{
    EXPECT_TRUE(ShowRoom().IsFirstScreenActive());
    ASSERT_TRUE(ShowRoom().GetFirstScreen().GetRoot()->IsVisible());
    for (int iFrame = 0; iFrame < s_iFrameCap && ShowRoom().IsFirstScreenActive(); ++iFrame)
    {
        const unsigned uCounted = ShowRoom().GetFrameCount();
        Press(START);
        EXPECT_EQ(ShowRoom().IsFirstScreenActive(), uCounted <= HvShowRoom::s_uLastBlockedFrame)
            << "counted " << uCounted;
        EXPECT_EQ(ShowRoom().GetFirstScreen().GetRoot()->IsVisible(), ShowRoom().IsFirstScreenActive());
        EXPECT_FALSE(ShowRoom().IsInputAllowed() && ShowRoom().IsFirstScreenActive());
    }
    EXPECT_FALSE(ShowRoom().IsFirstScreenActive());
    EXPECT_TRUE(ShowRoom().IsInputAllowed());
    EXPECT_EQ(ShowRoom().GetState(), SR_NONE);
    EXPECT_EQ(ShowRoom().GetHoveredState(), SR_NONE);
}

// Behind the first screen the tour's first shot plays, the view goes to the orbit camera in the frame the
// showroom has counted three, and its blend is made full at four, without the second's blend in between.
TEST_F(HvShowRoomTest, TheViewGoesToTheOrbitCameraBehindTheFirstScreen)
{
    HvCamAnim* pFirstShot =
        GameServices::ObjectFactory::GetActorByName("Tour_Front")->GetComponent<HvCamAnim>();
    ASSERT_NE(pFirstShot, nullptr);
    EXPECT_TRUE(pFirstShot->IsPlaying());
    EXPECT_EQ(Camera().GetCurrentMode(), nullptr);
    EXPECT_EQ(Camera().FindMode("HvOrbitCamMode"), &ShowRoom().GetOrbitMode());
    for (int iFrame = 0; iFrame < 8; ++iFrame)
    {
        const unsigned uCounted = ShowRoom().GetFrameCount();
        RunRaceFrame();
        const bool bOrbit = Camera().GetCurrentMode() == &ShowRoom().GetOrbitMode();
        EXPECT_EQ(bOrbit, uCounted >= HvShowRoom::s_uOrbitFrame) << "counted " << uCounted;
        EXPECT_EQ(pFirstShot->IsPlaying(), !bOrbit) << "counted " << uCounted;
        EXPECT_EQ(ShowRoom().GetOrbitMode().GetBlend(),
                  uCounted >= HvShowRoom::s_uBlendFrame ? HvOrbitCamMode::s_fBlendTime : 0.0f)
            << "counted " << uCounted;
    }
    EXPECT_TRUE(ShowRoom().GetOrbitMode().IsFree());
    EXPECT_NEAR(ShowRoom().GetOrbitMode().GetFov(), HvOrbitCamMode::s_fOrbitFov, 1e-6f)
        << "the blend is full";
    EXPECT_EQ(ShowRoom().GetFrameCount(), 8u);
    RunRaceFrames(4);
    EXPECT_EQ(ShowRoom().GetFrameCount(), HvShowRoom::s_uFrameCountLimit);
}

// With the orbit camera free, the space bar sends the view back: the blend falls (here at once) and the tour
// resumes where it was left; the next press goes to the orbit again.
TEST_F(HvShowRoomTest, TheSpaceBarTogglesBetweenTheTourAndTheOrbit)
{
    ASSERT_GT(PassFirstScreen(), 0);
    HvOrbitCamMode& oOrbit = ShowRoom().GetOrbitMode();
    ASSERT_EQ(Camera().GetCurrentMode(), &oOrbit);
    HvCamAnim* pFirstShot =
        GameServices::ObjectFactory::GetActorByName("Tour_Front")->GetComponent<HvCamAnim>();
    const double dSaved = pFirstShot->GetSavedFramePosition();
    EXPECT_GT(dSaved, 0.0);
    Press(HvShowRoom::s_iToggleEvent);
    EXPECT_FALSE(oOrbit.IsFree());
    EXPECT_EQ(Camera().GetCurrentMode(), &oOrbit) << "the blend has not fallen yet";
    oOrbit.SetBlend(0.0f);
    RunRaceFrame();
    EXPECT_EQ(Camera().GetCurrentMode(), nullptr);
    EXPECT_TRUE(pFirstShot->IsPlaying());
    EXPECT_GE(pFirstShot->GetFramePosition(), dSaved);
    Press(HvShowRoom::s_iToggleEvent);
    EXPECT_EQ(Camera().GetCurrentMode(), &oOrbit);
    EXPECT_TRUE(oOrbit.IsFree());
}

// The blend runs on unscaled time: with the room frozen by a time factor of 0 the view still falls back to
// the tour in one second and blends into the orbit in one more, the field of view linear between the
// shot's and the orbit's.
TEST_F(HvShowRoomTest, TheOrbitBlendsOnUnscaledTimeWhileTheRoomIsFrozen)
{
    ASSERT_GT(PassFirstScreen(), 0);
    HvOrbitCamMode& oOrbit = ShowRoom().GetOrbitMode();
    ASSERT_EQ(Camera().GetCurrentMode(), &oOrbit);
    QelGameContext::GetInstance().PushTimeFactor(0.0f);
    Press(HvShowRoom::s_iToggleEvent);
    int iFrames = 1;
    while (Camera().GetCurrentMode() == &oOrbit && iFrames < 2 * s_iFrameCap)
    {
        RunRaceFrame();
        ++iFrames;
    }
    EXPECT_NEAR(iFrames, 61, 1) << "a second of frames down, and the frame that leaves the orbit";
    const float fShotFov = Camera().GetGfxEngineCamera()->GetFov();
    Press(HvShowRoom::s_iToggleEvent);
    ASSERT_EQ(Camera().GetCurrentMode(), &oOrbit);
    RunRaceFrames(29);
    ASSERT_NEAR(oOrbit.GetBlend(), 0.5f, 1e-4f);
    EXPECT_NEAR(oOrbit.GetFov(), 0.5f * (fShotFov + HvOrbitCamMode::s_fOrbitFov), 1e-4f);
    RunRaceFrames(40);
    EXPECT_EQ(oOrbit.GetBlend(), HvOrbitCamMode::s_fBlendTime);
    EXPECT_NEAR(oOrbit.GetFov(), HvOrbitCamMode::s_fOrbitFov, 1e-6f);
    QelGameContext::GetInstance().PopTimeFactor();
}

// The tab bar's band, borders included: leaving it closes an open tab state (0 to 2) and clears a tab's
// hover, but leaves the panels of states 5 to 7 open; the flashback panel (5) keeps to a band of its own,
// x 0 to 420 and y from 95 above the view's middle to 98 below it.
TEST_F(HvShowRoomTest, LeavingTheTabBandClosesOnlyTheTabStates)
{
    ASSERT_GT(PassFirstScreen(), 0);
    struct Case
    {
        float fX, fY;
        int iState;
        int iAfter;
    };
    const Case aCases[] = {
        {600.0f, 480.0f, SR_SELECT_MENU, SR_SELECT_MENU},
        {601.0f, 480.0f, SR_SELECT_MENU, SR_NONE},
        {600.0f, 479.0f, SR_SELECT_INFOS, SR_NONE},
        {10.0f, 719.0f, SR_SELECT_CONFIG, SR_SELECT_CONFIG},
        {900.0f, 100.0f, SR_SELECT_CONFIG, SR_NONE},
        {420.0f, 265.0f, SR_SELECT_CAR, SR_SELECT_CAR},
        {10.0f, 458.0f, SR_SELECT_CAR, SR_SELECT_CAR},
        {421.0f, 360.0f, SR_SELECT_CAR, SR_NONE},
        {10.0f, 264.0f, SR_SELECT_CAR, SR_NONE},
        {10.0f, 459.0f, SR_SELECT_CAR, SR_NONE},
        {900.0f, 100.0f, SR_SELECT_INFO_ARRAY, SR_SELECT_INFO_ARRAY},
        {900.0f, 100.0f, SR_SELECT_STORY_ARRAY, SR_SELECT_STORY_ARRAY},
    };
    for (const Case& oCase : aCases)
    {
        ShowRoom().SwitchState(SR_NONE);
        ShowRoom().SetHoveredTab(SR_NONE);
        MoveCursor(oCase.fX, oCase.fY);
        ShowRoom().SetHoveredTab(oCase.iState);
        ShowRoom().SwitchState(oCase.iState);
        RunRaceFrame();
        EXPECT_EQ(ShowRoom().GetState(), oCase.iAfter)
            << oCase.fX << ", " << oCase.fY << " in " << oCase.iState;
        if (oCase.iAfter == SR_NONE)
        {
            EXPECT_EQ(ShowRoom().GetHoveredState(), SR_NONE);
        }
    }
}

// The configure tab's own symbol takes the cursor outside its state, its sub-icons only inside it; moving to
// the state already open plays nothing.
TEST_F(HvShowRoomTest, TheConfigureStateSwapsWhatTakesTheCursor)
{
    ASSERT_GT(PassFirstScreen(), 0);
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);
    for (int iState : {SR_NONE, SR_SELECT_CONFIG, SR_SELECT_MENU, SR_SELECT_CONFIG, SR_SELECT_CAR})
    {
        ShowRoom().SwitchState(iState);
        EXPECT_EQ(oConfigure.GetTab()->IsPickable(), iState != SR_SELECT_CONFIG) << iState;
        for (int iIcon = 1; iIcon <= 3; ++iIcon)
        {
            EXPECT_EQ(oConfigure.GetIcon(iIcon)->IsPickable(), iState == SR_SELECT_CONFIG) << iState;
        }
        EXPECT_FALSE(oConfigure.GetIcon(0)->IsPickable());
    }
    Core::GuiLog::GetInstance().StartCapture();
    ShowRoom().SwitchState(SR_SELECT_CAR);
    Core::GuiLog::GetInstance().StopCapture();
    EXPECT_TRUE(Core::GuiLog::GetInstance().GetLines().empty());
}

// The cursor resting on a sub-icon of the configure tab opens its row: the icon shows itself selected (the
// one before goes back), the configuration strip moves to the row and plays its clip. Closing the tab closes
// the row.
TEST_F(HvShowRoomTest, EachSubIconOpensItsConfigurationRow)
{
    ASSERT_GT(PassFirstScreen(), 0);
    OpenConfigure();
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);
    const Graphics::FlashRenderer* pStrip = ShowRoom().GetConfigRenderer();
    EXPECT_EQ(ShowRoom().GetOpenConfigRow(), HvShowRoom::s_iNoConfigRow);
    struct Case
    {
        int m_iRow;
        float m_fX;
        const char* m_szStrip;
        const char* m_szSelected; // the icon plays from its clip to this one, and back when another opens
        const char* m_szPlain;
    };
    const Case aCases[] = {{3, 240.0f, "colors", "color_s", "color"},
                           {2, 300.0f, "wheels", "wheel_s", "wheel"},
                           {1, 370.0f, "ambiant", "ambiant_s", "ambiant"}};
    const Case* pPrevious = nullptr;
    for (const Case& oCase : aCases)
    {
        MoveCursorTo(oConfigure.GetIcon(oCase.m_iRow));
        EXPECT_EQ(ShowRoom().GetOpenConfigRow(), oCase.m_iRow);
        EXPECT_EQ(pStrip->GetPosition().x, oCase.m_fX) << oCase.m_iRow;
        EXPECT_EQ(pStrip->GetPosition().y, -50.0f) << oCase.m_iRow;
        EXPECT_EQ(pStrip->GetClip(), oCase.m_szStrip);
        EXPECT_EQ(oConfigure.GetIcon(oCase.m_iRow)->GetClip(), oCase.m_szPlain) << "played to its selection";
        if (pPrevious != nullptr)
        {
            EXPECT_EQ(oConfigure.GetIcon(pPrevious->m_iRow)->GetClip(), pPrevious->m_szSelected)
                << "played back from its selection";
        }
        EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_CONFIG);
        pPrevious = &oCase;
    }
    MoveCursor(900.0f, 100.0f);
    RunRaceFrame();
    EXPECT_EQ(ShowRoom().GetState(), SR_NONE);
    EXPECT_EQ(ShowRoom().GetOpenConfigRow(), HvShowRoom::s_iNoConfigRow);
    EXPECT_EQ(pStrip->GetClip(), "idle");
    EXPECT_EQ(pStrip->GetPosition().x, 360.0f) << "the strip's place with no row";
}

// The configuration rows: resting on an entry's hit box lights it and names it, empty space inside the
// row's band keeps it, leaving the band clears it; another row clears every highlight and shows only its
// own hit boxes; a click applies the wheel set or the ambiance, and a second visit in the run starts with
// them.
TEST_F(HvShowRoomTest, TheConfigurationRowsLightTheirEntriesAndTheClickApplies)
{
    ASSERT_GT(PassFirstScreen(), 0);
    OpenConfigure();
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);
    const HvConfigPanel& oPanel = ShowRoom().GetConfigPanel();
    EXPECT_FALSE(oPanel.GetHitBox(3, 0)->IsVisible()) << "no row open yet";
    MoveCursorTo(oConfigure.GetIcon(3));
    EXPECT_TRUE(oPanel.GetHitBox(3, 5)->IsVisible());
    EXPECT_FALSE(oPanel.GetHitBox(2, 0)->IsVisible());
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Change the colour");
    MoveCursorTo(oPanel.GetHitBox(3, 1));
    EXPECT_EQ(oPanel.GetHoveredColour(), 1);
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Red");
    EXPECT_EQ(oPanel.GetEntry(3, 1)->GetClip(), "over_start");
    const Math::Vector4 vBox = oPanel.GetHitBox(3, 1)->GetScreenRect();
    MoveCursor(vBox.x + vBox.z + 10.0f, vBox.y + 0.5f * vBox.w);
    RunRaceFrame();
    EXPECT_EQ(oPanel.GetHoveredColour(), 1) << "empty space inside the band";
    const float fHeight = Graphics::HudNode::GetViewSize().y;
    MoveCursor(vBox.x, fHeight - 135.0f);
    RunRaceFrame();
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_CONFIG) << "still inside the tab band";
    EXPECT_EQ(oPanel.GetHoveredColour(), HvConfigPanel::s_iColourCount) << "above the band";
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Change the colour");
    EXPECT_EQ(oPanel.GetEntry(3, 1)->GetClip(), "idle_start");

    MoveCursorTo(oPanel.GetHitBox(3, 4));
    EXPECT_EQ(oPanel.GetHoveredColour(), 4);
    MoveCursorTo(oConfigure.GetIcon(2));
    EXPECT_EQ(oPanel.GetHoveredColour(), HvConfigPanel::s_iColourCount) << "another row clears the colour";
    EXPECT_FALSE(oPanel.GetHitBox(3, 4)->IsVisible());
    EXPECT_TRUE(oPanel.GetHitBox(2, 2)->IsVisible());
    MoveCursorTo(oPanel.GetHitBox(2, 2));
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Silver sport rim");
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_EQ(ShowRoom().GetWheelSet(), 2u);
    EXPECT_EQ(HvShowRoomChoices::GetInstance().m_iWheelSet, 2);

    EXPECT_TRUE(ShowRoom().GetAmbiance()) << "the run starts with the sport ambiance";
    MoveCursorTo(oConfigure.GetIcon(1));
    MoveCursorTo(oPanel.GetHitBox(1, 0));
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Classic");
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_FALSE(ShowRoom().GetAmbiance());
    EXPECT_FALSE(HvShowRoomChoices::GetInstance().m_bAmbiance);

    LoadAgain();
    EXPECT_FALSE(ShowRoom().GetAmbiance()) << "the second visit starts as the first was left";
    RunRaceFrame();
    EXPECT_EQ(ShowRoom().GetWheelSet(), 2u);
    EXPECT_EQ(ShowRoom().GetConfigPanel().GetHoveredWheel(), HvConfigPanel::s_iWheelCount);
}

// The information tab: resting on an entry lights it and names its sheet, leaving the panel's band clears
// it; a click opens the technical sheet over the blur. There a click on a section unfolds it and folds the
// one unfolded before in the same click, the unfolded one clicked again folds, then unfolds; the sheet
// left and opened again shows every section folded and none lit. The brand story folds and unfolds alike.
TEST_F(HvShowRoomTest, TheSheetsFoldAndUnfoldTheirSections)
{
    ASSERT_GT(PassFirstScreen(), 0);
    const HvInfoPanel& oPanel = ShowRoom().GetInfoPanel();
    const HvInfoArray& oSheet = ShowRoom().GetInfoArray();
    const auto OpenSheet = [&](int iEntry)
    {
        MoveCursorTo(ShowRoom().GetTab(SR_SELECT_INFOS).GetTab());
        Press(HvShowRoom::s_iClickEvent);
        ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_INFOS);
        MoveCursorTo(oPanel.GetHitBox(iEntry));
        Press(HvShowRoom::s_iClickEvent);
    };
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_INFOS).GetTab());
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_TRUE(oPanel.GetHitBox(1)->IsVisible());
    MoveCursorTo(oPanel.GetHitBox(1));
    EXPECT_EQ(oPanel.GetHoveredEntry(), 1);
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"The maker's story");
    EXPECT_EQ(oPanel.GetIcon(1)->GetClip(), "Manufacturer_On");
    MoveCursor(300.0f, oPanel.GetHitBox(1)->GetScreenRect().y + 5.0f);
    RunRaceFrame();
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_INFOS) << "still inside the tab band";
    EXPECT_EQ(oPanel.GetHoveredEntry(), HvInfoPanel::s_iEntryCount);
    EXPECT_EQ(oPanel.GetIcon(1)->GetClip(), "Manufacturer");
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Information");

    OpenSheet(0);
    ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_INFO_ARRAY);
    EXPECT_TRUE(IsBlurred());
    EXPECT_FALSE(oPanel.GetHitBox(0)->IsVisible());
    EXPECT_TRUE(oSheet.GetSection(5).GetRenderer()->IsShown());
    const auto Click = [&](const HvArraySection& oSection)
    {
        MoveCursorTo(oSection.GetSelection());
        Press(HvShowRoom::s_iClickEvent);
    };
    Click(oSheet.GetSection(2));
    EXPECT_TRUE(oSheet.GetSection(2).IsOpen());
    Click(oSheet.GetSection(4));
    EXPECT_FALSE(oSheet.GetSection(2).IsOpen()) << "folded in the click that unfolds section 4";
    EXPECT_EQ(oSheet.GetSection(2).GetRenderer()->GetClip(), "Middle5_end");
    EXPECT_TRUE(oSheet.GetSection(4).IsOpen());
    EXPECT_EQ(oSheet.GetSection(4).GetRenderer()->GetClip(), "Middle2_start");
    Click(oSheet.GetSection(4));
    EXPECT_FALSE(oSheet.GetSection(4).IsOpen());
    EXPECT_EQ(oSheet.GetSection(4).GetRenderer()->GetClip(), "Middle4_end");
    Click(oSheet.GetSection(4));
    EXPECT_TRUE(oSheet.GetSection(4).IsOpen());
    MoveCursor(1000.0f, 700.0f);
    RunRaceFrame();
    EXPECT_EQ(oSheet.GetHovered(), HvInfoArray::s_iCount) << "the cursor on nothing";

    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_MENU);
    EXPECT_FALSE(IsBlurred());
    EXPECT_FALSE(oSheet.GetSection(0).GetRenderer()->IsShown());
    OpenSheet(0);
    ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_INFO_ARRAY);
    for (int i = 0; i < HvInfoArray::s_iCount; ++i)
    {
        EXPECT_FALSE(oSheet.GetSection(i).IsOpen()) << i;
    }

    const HvStoryArray& oStory = ShowRoom().GetStoryArray();
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
    Press(HvShowRoom::s_iClickEvent);
    OpenSheet(1);
    ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_STORY_ARRAY);
    EXPECT_TRUE(IsBlurred());
    Click(oStory.GetSection(0));
    Click(oStory.GetSection(2));
    EXPECT_FALSE(oStory.GetSection(0).IsOpen());
    EXPECT_TRUE(oStory.GetSection(2).IsOpen());
    EXPECT_EQ(oStory.GetSection(2).GetRenderer()->GetClip(), "Brisa3_start");
    EXPECT_FALSE(oStory.GetSection(1).GetDescription()->GetText().empty());
}

// The old generation remembered from an earlier visit of the run: the showroom starts with it, the wheel
// sub-icon off from its first frame, and its row refused while the other rows open; the choice stays.
TEST_F(HvShowRoomTest, WithTheOldGenerationShownTheWheelRowWillNotOpen)
{
    EXPECT_EQ(ShowRoom().GetCarSwitch(), CS_NEW);
    HvShowRoomChoices::GetInstance().m_iOldGenerationShown = 1;
    LoadAgain();
    EXPECT_EQ(ShowRoom().GetCarSwitch(), CS_OLD);
    RunRaceFrame();
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);
    EXPECT_EQ(oConfigure.GetIcon(2)->GetClip(), "wheel_off");
    ASSERT_GT(PassFirstScreen(), 0);
    OpenConfigure();
    EXPECT_EQ(oConfigure.GetIcon(2)->GetClip(), "wheel_off");
    MoveCursorTo(oConfigure.GetIcon(2));
    EXPECT_EQ(ShowRoom().GetOpenConfigRow(), HvShowRoom::s_iNoConfigRow);
    EXPECT_EQ(oConfigure.GetIcon(2)->GetClip(), "wheel_off");
    MoveCursorTo(oConfigure.GetIcon(3));
    EXPECT_EQ(ShowRoom().GetOpenConfigRow(), 3);
    MoveCursorTo(oConfigure.GetIcon(2));
    EXPECT_EQ(ShowRoom().GetOpenConfigRow(), 3);
    EXPECT_EQ(HvShowRoomChoices::GetInstance().m_iOldGenerationShown, 1);

    // A generation no run can have shown is forgotten.
    HvShowRoomChoices::GetInstance().m_iOldGenerationShown = 2;
    LoadAgain();
    EXPECT_EQ(ShowRoom().GetCarSwitch(), CS_NEW);
    RunRaceFrames(2);
    EXPECT_EQ(ShowRoom().GetTab(SR_SELECT_CONFIG).GetIcon(2)->GetClip(), "wheel");
    EXPECT_EQ(HvShowRoomChoices::GetInstance().m_iOldGenerationShown, 0);
}

// Every pickable node of the showroom calls the engine Lua table's showroom function of its kind with its
// number when the GUI calls its "Focus".
TEST_F(HvShowRoomTest, EveryPickableNodesFocusCallsItsBridgeWithItsNumber)
{
    lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString(
                  "Calls = {} Recorded = setmetatable({}, { __index = function(_, sName) return "
                  "function(n) Calls[#Calls + 1] = sName .. ' ' .. n end end }) GwGameEngine = Recorded"),
              0);
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);
    const std::vector<std::pair<Graphics::HudNode*, const char*>> vNodes = {
        {ShowRoom().GetTab(SR_SELECT_MENU).GetTab(), "HalvardSwitchState 0"},
        {ShowRoom().GetTab(SR_SELECT_INFOS).GetTab(), "HalvardSwitchState 1"},
        {oConfigure.GetTab(), "HalvardSwitchState 2"},
        {oConfigure.GetIcon(1), "HalvardSwitchConfig 1"},
        {oConfigure.GetIcon(2), "HalvardSwitchConfig 2"},
        {oConfigure.GetIcon(3), "HalvardSwitchConfig 3"},
        {ShowRoom().GetMenuPanel().GetHitBox(0), "HalvardSetMenu 0"},
        {ShowRoom().GetMenuPanel().GetHitBox(1), "HalvardSetMenu 1"},
        {ShowRoom().GetMessageBox().GetLine(1).GetSelection(), "HalvardSetMsgbox 1"},
        {ShowRoom().GetMessageBox().GetLine(2).GetSelection(), "HalvardSetMsgbox 2"},
    };
    for (const auto& [pNode, szCall] : vNodes)
    {
        ASSERT_NE(pNode, nullptr) << szCall;
        pNode->PushInstance(pLua);
        lua_getfield(pLua, -1, "Focus");
        ASSERT_TRUE(lua_isfunction(pLua, -1)) << szCall;
        ASSERT_EQ(lua_pcall(pLua, 0, 0, 0), 0) << szCall;
        lua_pop(pLua, 1);
        lua_getglobal(pLua, "Calls");
        lua_rawgeti(pLua, -1, static_cast<int>(lua_objlen(pLua, -1)));
        EXPECT_STREQ(lua_tostring(pLua, -1), szCall);
        lua_pop(pLua, 2);
    }
    // The first line of the box and its titles take no cursor.
    EXPECT_FALSE(ShowRoom().GetMessageBox().GetLine(0).GetSelection()->IsPickable());
}

// The quit asked from the menu: the tab's hover, its click, the quit button, the box over a blurred screen
// with the tab bar and the camera buttons gone, and yes.
TEST_F(HvShowRoomTest, TheMenusQuitButtonAsksThenQuits)
{
    ASSERT_GT(PassFirstScreen(), 0);
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
    EXPECT_EQ(ShowRoom().GetHoveredState(), SR_SELECT_MENU);
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_MENU);
    MoveCursorTo(ShowRoom().GetMenuPanel().GetHitBox(1));
    EXPECT_EQ(ShowRoom().GetMenuPanel().GetHoveredButton(), 1);
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_MENU) << "the quit button lies in the tab band";
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_TRUE(ShowRoom().IsMessageBoxOpen());
    EXPECT_TRUE(ShowRoom().GetMessageBox().IsQuit());
    EXPECT_EQ(ShowRoom().GetState(), SR_NONE);
    EXPECT_TRUE(IsBlurred());
    EXPECT_FALSE(ShowRoom().GetTaskbar()->IsVisible());
    EXPECT_FALSE(ShowRoom().GetTourButton()->IsVisible());
    EXPECT_FALSE(ShowRoom().GetOrbitButton()->IsVisible());
    for (int iLine = 0; iLine < HvMessageBox::s_iLineCount; ++iLine)
    {
        EXPECT_TRUE(ShowRoom().GetMessageBox().GetLine(iLine).GetRenderer()->IsShown()) << iLine;
    }
    // Resting on a tab does nothing while the box is open; resting on yes lights it.
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_INFOS).GetTab());
    EXPECT_EQ(ShowRoom().GetHoveredState(), SR_NONE);
    MoveCursorTo(ShowRoom().GetMessageBox().GetLine(1).GetSelection());
    EXPECT_EQ(ShowRoom().GetMessageBox().GetSelectedButton(), HvMessageBox::s_iYes);
    EXPECT_FALSE(m_pEngine->IsQuitRequested());
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_TRUE(m_pEngine->IsQuitRequested());
    EXPECT_FALSE(IsBlurred());
    EXPECT_FALSE(m_pEngine->HasNextLevel()) << "the quit starts no test drive";
}

// The test drive asked from the menu, declined once (the box closed, the blur off, the tab bar back), then
// confirmed: the level of the test drive is asked for.
TEST_F(HvShowRoomTest, TheTestDriveIsDeclinedThenConfirmed)
{
    ASSERT_GT(PassFirstScreen(), 0);
    for (int iTry = 0; iTry < 2; ++iTry)
    {
        MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
        Press(HvShowRoom::s_iClickEvent);
        MoveCursorTo(ShowRoom().GetMenuPanel().GetHitBox(0));
        Press(HvShowRoom::s_iClickEvent);
        ASSERT_TRUE(ShowRoom().IsMessageBoxOpen());
        EXPECT_FALSE(ShowRoom().GetMessageBox().IsQuit());
        MoveCursorTo(ShowRoom().GetMessageBox().GetLine(iTry == 0 ? 2 : 1).GetSelection());
        Press(HvShowRoom::s_iClickEvent);
        EXPECT_FALSE(IsBlurred()) << iTry;
        EXPECT_EQ(ShowRoom().IsMessageBoxOpen(), iTry == 1);
        EXPECT_EQ(ShowRoom().GetTaskbar()->IsVisible(), iTry == 0);
    }
    EXPECT_TRUE(m_pEngine->HasNextLevel());
    EXPECT_FALSE(m_pEngine->IsQuitRequested());
}

// A click on empty space reaches the camera buttons in state 4, not in state 2 without a row.
TEST_F(HvShowRoomTest, AnEmptyClickReachesTheCameraButtonsOnlyWithNothingOpen)
{
    ASSERT_GT(PassFirstScreen(), 0);
    HvOrbitCamMode& oOrbit = ShowRoom().GetOrbitMode();
    ASSERT_TRUE(oOrbit.IsFree());
    ShowRoom().SetHoveredTab(SR_SELECT_CONFIG);
    ShowRoom().SwitchState(SR_SELECT_CONFIG);
    MoveCursor(100.0f, 600.0f);
    RunRaceFrame();
    ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_CONFIG);
    const Math::Vector4 vTour = ShowRoom().GetTourButton()->GetScreenRect();
    MoveCursor(vTour.x + 1.0f, vTour.y + 1.0f);
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_TRUE(oOrbit.IsFree()) << "state 2 without a row";
    EXPECT_EQ(ShowRoom().GetState(), SR_NONE) << "the cursor left the band";
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_FALSE(oOrbit.IsFree());
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_FALSE(oOrbit.IsFree()) << "the tour's own button does nothing in the tour";
}

// Turning the view (event 64 held in the orbit) hides the cursor with the "3D" skin and the bridges ignore
// hovers; on release the cursor is back where the drag began.
TEST_F(HvShowRoomTest, ADragHidesTheCursorAndPutsItBack)
{
    ASSERT_GT(PassFirstScreen(), 0);
    MoveCursor(900.0f, 300.0f);
    RunRaceFrame();
    Input::InputManager::GetInstance().PressEvent(HvShowRoom::s_iTurnEvent, 0);
    RunRaceFrame();
    EXPECT_TRUE(ShowRoom().IsBusy());
    EXPECT_FALSE(ShowRoom().GetCursorPanel()->IsVisible());
    EXPECT_EQ(ShowRoom().GetCursorPanel()->GetTextureRect().x, 64.0f) << "the 3D skin";
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
    EXPECT_EQ(ShowRoom().GetHoveredState(), SR_NONE);
    Input::InputManager::GetInstance().ReleaseEvent(HvShowRoom::s_iTurnEvent, 0);
    RunRaceFrame();
    EXPECT_FALSE(ShowRoom().IsBusy());
    EXPECT_TRUE(ShowRoom().GetCursorPanel()->IsVisible());
    EXPECT_EQ(QelGuiManager::GetInstance().GetCursorPos().x, 900.0f);
    EXPECT_EQ(QelGuiManager::GetInstance().GetCursorPos().y, 300.0f);
}

// The level's cars at the start: both wear the remembered paint, the hidden model is dark and stands at the
// end of its leaving animation, the shown one is lit; the room's interpolators are the level's others.
TEST_F(HvShowRoomTest, TheStartPresentsTheShownGenerationAndHidesTheOther)
{
    EXPECT_TRUE(IsLit(ShowRoom().GetNewCar()));
    EXPECT_FALSE(IsLit(ShowRoom().GetOldCar()));
    const RcAnimationOnButton* pLeft = ShowRoom().GetOldCar().GetButtonAnimation();
    EXPECT_NEAR(pLeft->GetElapsed(), 0.99f * 0.8f, 1e-6f) << "99 % of its own animation";
    EXPECT_FLOAT_EQ(pLeft->GetDuration(), 1.2f) << "the longest animation of its tree";
    EXPECT_FLOAT_EQ(ShowRoom().GetNewCar().GetButtonAnimation()->GetDuration(), 0.0f);
    ASSERT_EQ(ShowRoom().GetSceneInterpolators().size(), 2u);
    EXPECT_EQ(ShowRoom().GetSceneInterpolators()[0], &Interpolator("Room_Walls"));
    EXPECT_EQ(ShowRoom().GetSceneInterpolators()[1], &Interpolator("Room_Neon"));
    RunRaceFrame();
    EXPECT_FALSE(ShowRoom().GetOldCar().GetActor()->IsRunning()) << "the first PostUpdate stops it";
    EXPECT_TRUE(ShowRoom().GetNewCar().GetActor()->IsRunning());

    HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    oChoices.m_iOldGenerationShown = 1;
    oChoices.m_iColourIndex = 4;
    oChoices.m_bAmbiance = true;
    LoadAgain();
    EXPECT_EQ(CarPaints(), (std::vector<std::uint32_t>{4, 4, 4}));
    EXPECT_EQ(Interpolator("Room_Walls").GetMaterialIndex(), 4u) << "sport: the room like the car";
    EXPECT_EQ(Interpolator("Room_Neon").GetMaterialIndex(), 0u) << "its list is too short";
    EXPECT_FALSE(IsLit(ShowRoom().GetNewCar()));
    EXPECT_TRUE(IsLit(ShowRoom().GetOldCar()));
    RunRaceFrame();
    EXPECT_FALSE(ShowRoom().GetNewCar().GetActor()->IsRunning());
    EXPECT_EQ(oChoices.m_iColourIndex, 4) << "the paint of the old generation shown";
}

// A colour clicked reaches both generations and the newer one's mirrors, and with "sport" the room too;
// "classic" gives the room its fourth material whatever the paint, and the blends head there frame by frame.
TEST_F(HvShowRoomTest, ThePaintAndTheAmbianceReachTheCarsAndTheRoom)
{
    ASSERT_GT(PassFirstScreen(), 0);
    OpenConfigure();
    ClickConfigEntry(HvConfigPanel::s_iColourRow, 1);
    EXPECT_EQ(CarPaints(), (std::vector<std::uint32_t>{1, 1, 1}));
    EXPECT_EQ(Interpolator("Room_Walls").GetMaterialIndex(), 1u);
    EXPECT_EQ(Interpolator("Room_Neon").GetMaterialIndex(), 1u);
    EXPECT_EQ(HvShowRoomChoices::GetInstance().m_iColourIndex, 1);
    const Math::Vector4 vBefore =
        Interpolator("Brisa_K220_50").GetMaterialToChange()->GetDefinition().GetVector("Color1");
    RunRaceFrames(10);
    const Math::Vector4 vAfter =
        Interpolator("Brisa_K220_50").GetMaterialToChange()->GetDefinition().GetVector("Color1");
    EXPECT_GT(vAfter.x, vBefore.x) << "the blue body turns red";

    ClickConfigEntry(HvConfigPanel::s_iAmbianceRow, 0);
    EXPECT_FALSE(ShowRoom().GetAmbiance());
    EXPECT_EQ(Interpolator("Room_Walls").GetMaterialIndex(), 3u) << "classic";
    EXPECT_EQ(Interpolator("Room_Neon").GetMaterialIndex(), 1u) << "no fourth material: it keeps its own";
    ClickConfigEntry(HvConfigPanel::s_iColourRow, 5);
    EXPECT_EQ(CarPaints(), (std::vector<std::uint32_t>{5, 5, 5}));
    EXPECT_EQ(Interpolator("Room_Walls").GetMaterialIndex(), 3u) << "classic holds whatever the paint";
    ClickConfigEntry(HvConfigPanel::s_iAmbianceRow, 1);
    EXPECT_EQ(Interpolator("Room_Walls").GetMaterialIndex(), 5u) << "sport: the room like the car";
    EXPECT_EQ(Interpolator("Room_Neon").GetMaterialIndex(), 1u);
}

// Wheel set 0 shows the showroom wheels; sets 1 and 2 the race wheels with their finish on the third race
// wheel's own copies of its metallic paint; a set past the last changes nothing.
TEST_F(HvShowRoomTest, EachWheelSetShowsItsWheelsAndFinish)
{
    const HvShowRoomWheels& oWheels = ShowRoom().GetWheels();
    ASSERT_EQ(oWheels.GetShowroomWheels().size(), 7u);
    ASSERT_EQ(oWheels.GetRaceWheels().size(), 7u);
    ASSERT_EQ(oWheels.GetRaceWheelPaints().size(), 1u);
    Graphics::Material* pPaint = oWheels.GetRaceWheelPaints().front();
    const auto* pRaceMesh = dynamic_cast<const Graphics::Mesh*>(oWheels.GetRaceWheels()[2]);
    ASSERT_NE(pRaceMesh, nullptr);
    EXPECT_EQ(pRaceMesh->GetMaterials(0)[0]->GetResource(), pPaint);
    const auto* pOtherMesh = dynamic_cast<const Graphics::Mesh*>(oWheels.GetRaceWheels()[3]);
    EXPECT_NE(pOtherMesh->GetMaterials(0)[0]->GetResource(), pPaint) << "only that wheel's copy";
    struct Finish
    {
        const char* szReflection;
        float fFactor;
        Math::Vector4 vColor1, vColor2, vExternal;
    };
    const Finish oBlurred = {"DATA:/TEXTURES/SHOWROOM/CM_REFLECTION_SHOWROOM_BLUR.CTX",
                             0.1f,
                             {0.0f, 0.0f, 0.0f, 0.0f},
                             {0.07f, 0.07f, 0.07f, 0.0f},
                             {0.1412f, 0.1412f, 0.1412f, 0.0f}};
    const Finish oChrome = {"DATA:/TEXTURES/COMMON_MAP/CHROME128_BRUSH.CTX",
                            0.4f,
                            {0.3569f, 0.3569f, 0.3569f, 0.0f},
                            {0.1451f, 0.1451f, 0.1451f, 0.0f},
                            {0.0f, 0.0f, 0.0f, 0.0f}};
    struct Case
    {
        int iSet;
        bool bRace;
        const Finish* pFinish; // the showroom wheels leave the race wheels' last finish as it was
    };
    const Case aCases[] = {
        {2, true, &oChrome}, {1, true, &oBlurred}, {0, false, &oBlurred}, {3, false, &oBlurred}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iSet);
        ShowRoom().SetWheelSet(oCase.iSet);
        EXPECT_EQ(ShowRoom().GetWheelSet(), oCase.iSet == 3 ? 0u : static_cast<unsigned>(oCase.iSet));
        for (int iPair = 0; iPair < HvShowRoomWheels::s_iPairCount; ++iPair)
        {
            EXPECT_EQ(oWheels.GetShowroomWheels()[iPair]->IsVisible(), !oCase.bRace) << iPair;
            EXPECT_EQ(oWheels.GetRaceWheels()[iPair]->IsVisible(), oCase.bRace) << iPair;
        }
        const Graphics::MaterialDefinition& oDefinition = pPaint->GetDefinition();
        const Finish& oFinish = *oCase.pFinish;
        ASSERT_NE(oDefinition.GetTexture("ReflectionMap"), nullptr);
        EXPECT_EQ(oDefinition.GetTexture("ReflectionMap")->GetResource()->GetPath().GetString(),
                  oFinish.szReflection);
        EXPECT_FLOAT_EQ(oDefinition.GetFloat("ReflectionFactor"), oFinish.fFactor);
        EXPECT_EQ(oDefinition.GetVector("Color1"), oFinish.vColor1);
        EXPECT_EQ(oDefinition.GetVector("Color2"), oFinish.vColor2);
        EXPECT_EQ(oDefinition.GetVector("ColorExternal"), oFinish.vExternal);
    }
}

// The cursor resting on the flashback tab opens its panel without a click, and leaving the band closes it.
// A click there sends the newer car off (its leaving animation), brings the older one in (its arrival
// backwards) and lights it; the way back puts the wheel set chosen before on again. A click while a switch
// runs changes nothing.
TEST_F(HvShowRoomTest, TheFlashbackPanelSwitchesTheGenerationsBothWays)
{
    ASSERT_GT(PassFirstScreen(), 0);
    const HvFlashbackPanel& oPanel = ShowRoom().GetFlashbackPanel();
    ASSERT_NE(oPanel.GetHitBox(), nullptr);
    EXPECT_EQ(oPanel.GetGeneration(), 0);
    EXPECT_EQ(oPanel.GetTitle()->GetText(), u"Back to the year of the older model");
    OpenConfigure();
    ClickConfigEntry(HvConfigPanel::s_iWheelRow, 2);
    ASSERT_EQ(ShowRoom().GetWheelSet(), 2u);
    const HvTabButton& oConfigure = ShowRoom().GetTab(SR_SELECT_CONFIG);

    struct Way
    {
        int iFrom, iRunning, iTo;
        const HvShowRoomCar* pLeaving;
        const HvShowRoomCar* pArriving;
        float fLengths; // seconds: the leaving car's animation, then the arriving one's
        const char16_t* szTitle;
        const char* szWheelIcon;
    };
    const Way aWays[] = {
        {CS_NEW, CS_TO_OLD, CS_OLD, &ShowRoom().GetNewCar(), &ShowRoom().GetOldCar(), 1.5f + 1.2f,
         u"Back to the year of the newer model", "wheel_off"},
        {CS_OLD, CS_TO_NEW, CS_NEW, &ShowRoom().GetOldCar(), &ShowRoom().GetNewCar(), 1.2f + 1.5f,
         u"Back to the year of the older model", "wheel"},
    };
    for (const Way& oWay : aWays)
    {
        SCOPED_TRACE(oWay.iFrom);
        MoveCursorTo(oPanel.GetHitBox());
        EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_CAR) << "no click needed";
        MoveCursor(430.0f, 0.5f * Graphics::HudNode::GetViewSize().y);
        RunRaceFrame();
        EXPECT_EQ(ShowRoom().GetState(), SR_NONE) << "right of the band";
        MoveCursorTo(oPanel.GetHitBox());
        ASSERT_EQ(ShowRoom().GetState(), SR_SELECT_CAR);
        Press(HvShowRoom::s_iClickEvent);
        EXPECT_EQ(ShowRoom().GetCarSwitch(), oWay.iRunning);
        EXPECT_EQ(ShowRoom().GetState(), SR_NONE);
        EXPECT_FALSE(oPanel.GetHitBox()->IsVisible());
        EXPECT_FALSE(IsLit(*oWay.pLeaving));
        EXPECT_EQ(oConfigure.GetIcon(2)->GetClip(), "wheel_off");
        ShowRoom().SwitchState(SR_SELECT_CAR);
        Press(HvShowRoom::s_iClickEvent);
        EXPECT_EQ(ShowRoom().GetCarSwitch(), oWay.iRunning) << "a click during a switch does nothing";
        int iFrames = 2;
        while (ShowRoom().GetCarSwitch() == oWay.iRunning && iFrames < 400)
        {
            RunRaceFrame();
            ++iFrames;
        }
        EXPECT_EQ(ShowRoom().GetCarSwitch(), oWay.iTo);
        // The showroom runs before the cars, so it sees each animation over a frame after its last step,
        // and the frame times summed in floats may take one more step to reach a length.
        EXPECT_LE(iFrames, static_cast<int>(oWay.fLengths * 60.0f) + 5)
            << "the two animations and a frame each";
        EXPECT_EQ(oPanel.GetGeneration(), oWay.iTo == CS_OLD ? 1 : 0);
        EXPECT_EQ(oPanel.GetTitle()->GetText(), oWay.szTitle);
        EXPECT_TRUE(oPanel.GetHitBox()->IsVisible());
        EXPECT_TRUE(IsLit(*oWay.pArriving));
        EXPECT_TRUE(oWay.pArriving->GetActor()->IsRunning());
        EXPECT_FALSE(IsLit(*oWay.pLeaving));
        EXPECT_FALSE(oWay.pLeaving->GetActor()->IsRunning());
        EXPECT_EQ(oConfigure.GetIcon(2)->GetClip(), oWay.szWheelIcon);
        EXPECT_EQ(HvShowRoomChoices::GetInstance().m_iOldGenerationShown, oWay.iTo == CS_OLD ? 1 : 0);
    }
    EXPECT_TRUE(ShowRoom().GetWheels().GetRaceWheels()[0]->IsVisible()) << "the wheel set put back";
    EXPECT_FALSE(ShowRoom().GetWheels().GetShowroomWheels()[0]->IsVisible());
}

// Each shot played to its end hands the tour on to the next, the last to the first.
TEST_F(HvShowRoomTest, TheTourPlaysItsShotsInOrderAndStartsAgain)
{
    const char* const aszShots[] = {"Tour_Side", "Tour_Top", "Tour_Front"};
    HvCamAnim* pPlaying =
        GameServices::ObjectFactory::GetActorByName("Tour_Front")->GetComponent<HvCamAnim>();
    for (unsigned uShot = 0; uShot < 3; ++uShot)
    {
        ASSERT_TRUE(pPlaying->IsPlaying());
        pPlaying->SetFramePosition(1e6);
        RunRaceFrame();
        HvCamAnim* pNext =
            GameServices::ObjectFactory::GetActorByName(aszShots[uShot])->GetComponent<HvCamAnim>();
        EXPECT_FALSE(pPlaying->IsPlaying() && pPlaying != pNext);
        EXPECT_TRUE(pNext->IsPlaying()) << aszShots[uShot];
        EXPECT_EQ(ShowRoom().GetCurrentCamAnimIndex(), (uShot + 1) % 3);
        pPlaying = pNext;
    }
}

// The blend's swing round the pivot: B at t = 0, A at t = 1, and in between a point at the interpolated
// radius and height; the look-at matrix looks along -Z at its target with Z up.
TEST(HvOrbitCamModeTest, TheBlendSwingsRoundThePivotFromBToA)
{
    struct Case
    {
        Math::Vector3 vQ, vB, vA;
    };
    const Case aCases[] = {
        {{0.0f, 0.0f, 0.5f}, {3.5f, -5.0f, 1.6f}, {-4.0f, 2.0f, 3.0f}},
        {{1.0f, 2.0f, 0.0f}, {1.0f, -4.0f, 0.0f}, {1.0f, 8.0f, 2.0f}},
        {{0.0f, 0.0f, 0.5f}, {0.6f, 0.4f, 8.0f}, {6.0f, 0.0f, 0.5f}},
    };
    for (const Case& oCase : aCases)
    {
        const Math::Vector3 vAtB = HvOrbitCamMode::InterpolateAroundPivot(oCase.vQ, oCase.vB, oCase.vA, 0.0f);
        const Math::Vector3 vAtA = HvOrbitCamMode::InterpolateAroundPivot(oCase.vQ, oCase.vB, oCase.vA, 1.0f);
        EXPECT_LT((vAtB - oCase.vB).Length(), 1e-5f);
        EXPECT_LT((vAtA - oCase.vA).Length(), 1e-5f);
        const Math::Vector3 vHalf =
            HvOrbitCamMode::InterpolateAroundPivot(oCase.vQ, oCase.vB, oCase.vA, 0.5f);
        EXPECT_NEAR(vHalf.z - oCase.vQ.z, 0.5f * ((oCase.vA - oCase.vQ).z + (oCase.vB - oCase.vQ).z), 1e-5f);
    }
    const Math::Matrix34 oLook = HvOrbitCamMode::LookAt({3.0f, -4.0f, 2.0f}, {0.0f, 0.0f, 2.0f});
    EXPECT_LT((oLook.GetAxisZ() - Math::Vector3(0.6f, -0.8f, 0.0f)).Length(), 1e-6f);
    EXPECT_NEAR(oLook.GetAxisX().z, 0.0f, 1e-6f) << "no roll";
    EXPECT_GT(oLook.GetAxisY().z, 0.99f) << "Z up";
}

// In the orbit: the wheel takes the distance to 0 in 13 steps and no further, to 10 in 20 more; left alone
// five seconds the view circles back to the default distance; all along the eye stays above the floor's
// clearance and, unobstructed, at its distance from the car's capsule.
TEST_F(HvShowRoomTest, TheOrbitZoomsCirclesAndKeepsItsDistanceFromTheCar)
{
    ASSERT_GT(PassFirstScreen(), 0);
    HvOrbitCamMode& oOrbit = ShowRoom().GetOrbitMode();
    ASSERT_EQ(Camera().GetCurrentMode(), &oOrbit);
    ASSERT_NE(ShowRoom().GetNewCar().GetCapsule()->GetCapsule(), nullptr);
    EXPECT_EQ(ShowRoom().GetOldCar().GetCapsule()->GetCapsule(), nullptr) << "only the shown car has one";
    for (int iStep = 1; iStep <= 14; ++iStep)
    {
        Press(169);
        EXPECT_FLOAT_EQ(oOrbit.GetTargetDistance(), std::max(6.5f - 0.5f * static_cast<float>(iStep), 0.0f));
    }
    for (int iStep = 1; iStep <= 21; ++iStep)
    {
        Press(170);
        EXPECT_FLOAT_EQ(oOrbit.GetTargetDistance(), std::min(0.5f * static_cast<float>(iStep), 10.0f));
    }
    EXPECT_EQ(oOrbit.GetIdleTime(), 0.0f);
    const Math::Vector3 vStart = oOrbit.GetEye();
    const Math::Vector3 vTarget =
        ShowRoom().GetNewCar().GetActor()->GetWorldPos() + Math::Vector3(0, 0, 0.5f);
    for (int iFrame = 0; iFrame < 7 * 60; ++iFrame)
    {
        RunRaceFrame();
        ASSERT_GE(oOrbit.GetEye().z, 0.3f - 1e-5f);
    }
    EXPECT_FLOAT_EQ(oOrbit.GetTargetDistance(), 6.5f);
    EXPECT_FLOAT_EQ(oOrbit.GetDistance(), 6.5f);
    EXPECT_GT((oOrbit.GetEye() - vStart).Length(), 0.1f) << "it circles";
    Physics::RaycastHit oHit;
    ASSERT_TRUE(Physics::PhysicsManager::GetInstance()->RaycastClosest(
        Physics::Ray::BuildFromSegment(oOrbit.GetEye(), vTarget), HvOrbitCamMode::s_uCapsuleMask, oHit,
        Physics::PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES));
    EXPECT_NEAR((oOrbit.GetEye() - oHit.m_vPoint).Length(), 6.5f, 0.01f) << "from the capsule's surface";
}

// The physics debug view shows the shown car's capsule in its modes 2 and 3 only, from the frame after the
// mode changed, and the hidden car has no capsule to show.
TEST_F(HvShowRoomTest, TheDebugViewDrawsTheCapsuleInItsModesTwoAndThree)
{
    Physics::PhysicsManager& oPhysics = *Physics::PhysicsManager::GetInstance();
    const Physics::Actor* pCapsule = ShowRoom().GetNewCar().GetCapsule()->GetCapsule();
    ASSERT_NE(pCapsule, nullptr);
    const int aiModes[] = {2, 0, 3, 1, 4, 2, -1};
    for (int iMode : aiModes)
    {
        oPhysics.SetDebugDrawMode(iMode);
        RunRaceFrame();
        EXPECT_EQ(pCapsule->IsDebugDrawn(), iMode == 2 || iMode == 3) << "mode " << iMode;
        EXPECT_EQ(ShowRoom().GetOldCar().GetCapsule()->GetCapsule(), nullptr);
    }
    oPhysics.SetDebugDrawMode(0);
}

namespace
{

// A copy of the sample data with one showroom movie damaged by a line of Lua run after its own, what the
// stderr report must say, and how far the build got.
struct DamageCase
{
    const char* m_szName;
    const char* m_szMovie;
    const char* m_szDamage;
    const char* m_szReport;
    bool m_bConfigureTab; // the tabs were all built
    int m_iBoxLines;      // lines of the confirmation box built

    const char* DamagedFile() const { return m_szMovie; }
};

void PrintTo(const DamageCase& oCase, std::ostream* pOut)
{
    *pOut << oCase.m_szName;
}

const DamageCase s_aDamageCases[] = {
    {"TabWithoutIcon4", "GUI_HALVARD/SHOWROOM/TASKBAR.FLS",
     "Symbols[2].Symbols[5] = Symbols[2].Symbols[7]\nSymbols[2].Symbols[7] = nil\n",
     "the tab \"Tab_Infos\" has no \"Icon4\"", false, 0},
    {"MenuTabWithoutCaption", "GUI_HALVARD/SHOWROOM/TASKBAR.FLS", "Symbols[1].Symbols[8] = nil\n",
     "the tab \"Tab_Menu\" has no \"TXT_Menu\"", false, 0},
    {"LineWithoutNextLine", "GUI_HALVARD/SHOWROOM/INFORMATIONARRAY.FLS", "Symbols[#Symbols] = nil\n",
     "the technical sheet stops at section 1: the one before has no \"Next_Line\"", true, 0},
};

// The showroom started on a copy of the sample data whose case's file has the case's damage appended; what
// the start printed on stderr is kept.
template <class Case>
class HvShowRoomDamagedDataTest : public HvShowRoomTest, public testing::WithParamInterface<Case>
{
protected:
    HvShowRoomDamagedDataTest()
    {
        const Case& oCase = this->GetParam();
        m_oData.CopyFolder(GetSampleData(), ".");
        m_oData.WriteFile(oCase.DamagedFile(),
                          Core::Testing::TempFolder::ReadFile(m_oData.GetPath() / oCase.DamagedFile()) +
                              oCase.m_szDamage);
    }
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        HvShowRoomTest::SetUp();
        m_sErrors = testing::internal::GetCapturedStderr();
    }

    Core::Testing::TempFolder m_oData;
    std::string m_sErrors;
};

using HvShowRoomDamagedTest = HvShowRoomDamagedDataTest<DamageCase>;

} // namespace

// The build stops at the damaged part, says so and what it means, and holds no movie beyond the renderers
// made from them; the first screen runs, and the visitor finds a showroom that does what was built: the
// menu tab opens its state, a box that could not be built is never opened.
TEST_P(HvShowRoomDamagedTest, TheShowroomRunsWithWhatWasBuilt)
{
    const DamageCase& oCase = GetParam();
    EXPECT_NE(m_sErrors.find(oCase.m_szReport), std::string::npos) << m_sErrors;
    EXPECT_NE(m_sErrors.find("showroom: the screens are incomplete (0x10000)"), std::string::npos)
        << m_sErrors;
    EXPECT_EQ(ShowRoom().GetTab(SR_SELECT_CONFIG).GetTab() != nullptr, oCase.m_bConfigureTab);
    int iLines = 0;
    for (int iLine = 0; iLine < HvMessageBox::s_iLineCount; ++iLine)
    {
        iLines += ShowRoom().GetMessageBox().GetLine(iLine).GetRenderer() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(iLines, oCase.m_iBoxLines);
    EXPECT_FALSE(ShowRoom().GetMessageBox().IsComplete());
    for (Graphics::FlashRenderer* pRenderer :
         {ShowRoom().GetTaskbar(), ShowRoom().GetTourButton(), ShowRoom().GetOrbitButton()})
    {
        ASSERT_NE(pRenderer, nullptr);
        EXPECT_EQ(pRenderer->GetResource()->GetRefCount(), pRenderer == ShowRoom().GetTaskbar() ? 1 : 2)
            << "the build's own holds of the movies are let go";
    }

    PassFirstScreen();
    EXPECT_FALSE(ShowRoom().IsFirstScreenActive());
    EXPECT_EQ(Camera().GetCurrentMode(), &ShowRoom().GetOrbitMode());
    MoveCursorTo(ShowRoom().GetTab(SR_SELECT_MENU).GetTab());
    Press(HvShowRoom::s_iClickEvent);
    EXPECT_EQ(ShowRoom().GetState(), SR_SELECT_MENU) << "the menu tab was built before the failure";
    if (ShowRoom().GetMenuPanel().GetHitBox(1) != nullptr)
    {
        MoveCursorTo(ShowRoom().GetMenuPanel().GetHitBox(1));
        Press(HvShowRoom::s_iClickEvent);
    }
    EXPECT_FALSE(ShowRoom().IsMessageBoxOpen());
    EXPECT_FALSE(IsBlurred());
    RunRaceFrames(5);
    EXPECT_FALSE(m_pEngine->IsQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(DamagedMovies, HvShowRoomDamagedTest, testing::ValuesIn(s_aDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& oInfo)
                         { return std::string(oInfo.param.m_szName); });

namespace
{

// A copy of the sample level with the cars or wheels damaged by a line of Lua run after its own, and what
// the stderr report must say.
struct LevelDamageCase
{
    const char* m_szName;
    const char* m_szDamage;
    const char* m_szReport;

    const char* DamagedFile() const { return "LEVELS/SHOWROOM/SHOWROOM.CLM"; }
};

void PrintTo(const LevelDamageCase& oCase, std::ostream* pOut)
{
    *pOut << oCase.m_szName;
}

const LevelDamageCase s_aLevelDamageCases[] = {
    {"NewCarWithoutSpotlight", "Actors[4].Children[3] = Actors[4].Children[4]\nActors[4].Children[4] = nil\n",
     "the car \"Brisa_K220_50\" has no \"SpotLight_Map\" mesh"},
    {"OldCarWithoutSpotlight", "Actors[5].Children[2].Name = \"SpotLight\"\n",
     "the car \"Brisa_K220\" has no \"SpotLight_Map\" mesh"},
    {"NewCarWithoutChildPaint", "Actors[4].Children[1].Components = nil\n",
     "the car \"Brisa_K220_50\" has no child with a paint interpolator"},
    {"OldCarWithoutButtonAnimation", "Actors[5].Components[5] = nil\n",
     "the car \"Brisa_K220\" has no capsule, paint interpolator or button animation"},
    {"NoRaceWheels", "Actors[6].Children[2] = nil\n", "\"Wheels\" holds no race wheel"},
    {"NoWheels", "Actors[6].Name = \"Rims\"\n", "the level has no \"Wheels\" actor"},
};

using HvShowRoomDamagedLevelTest = HvShowRoomDamagedDataTest<LevelDamageCase>;

} // namespace

// The start stops at the missing part and names it: no tour and no orbit camera; the frames run on.
TEST_P(HvShowRoomDamagedLevelTest, TheStartFailsAndNamesWhatIsMissing)
{
    EXPECT_NE(m_sErrors.find(GetParam().m_szReport), std::string::npos) << m_sErrors;
    EXPECT_EQ(Camera().FindMode("HvOrbitCamMode"), nullptr);
    RunRaceFrames(10);
    EXPECT_EQ(Camera().GetCurrentMode(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DamagedLevels, HvShowRoomDamagedLevelTest, testing::ValuesIn(s_aLevelDamageCases),
                         [](const testing::TestParamInfo<LevelDamageCase>& oInfo)
                         { return std::string(oInfo.param.m_szName); });

namespace
{

// A copy of the sample level whose wall behind the car may be moved in through the car's capsule, and
// whether the wall then holds the circling eye and turns it back.
struct WallCase
{
    const char* m_szName;
    const char* m_szDamage;
    bool m_bHeld;

    const char* DamagedFile() const { return "LEVELS/SHOWROOM/SHOWROOM.CLM"; }
};

void PrintTo(const WallCase& oCase, std::ostream* pOut)
{
    *pOut << oCase.m_szName;
}

const WallCase s_aWallCases[] = {
    {"WallsFarOut", "", false},
    {"WallThroughTheCar", "Actors[2].Components[1].Properties[\"Shapes\"][3].Distance = -1\n", true},
};

using HvShowRoomWallTest = HvShowRoomDamagedDataTest<WallCase>;

} // namespace

// Left alone the orbit circles the car. A wall nearer than the car's body holds the eye where it was; held
// for more than half a second, the circling turns back and the eye leaves the wall, never past it. Far
// walls let it circle on one way past where the near wall would stand.
TEST_P(HvShowRoomWallTest, AWallHoldingTheEyeTurnsTheCirclingBack)
{
    ASSERT_GT(PassFirstScreen(), 0);
    const HvOrbitCamMode& oOrbit = ShowRoom().GetOrbitMode();
    ASSERT_EQ(Camera().GetCurrentMode(), &oOrbit);
    constexpr int s_iFrames = 40 * 60;
    int iHeldFrames = 0;
    int iReversals = 0;
    float fFarthestY = oOrbit.GetEye().y;
    float fTurnY = 0.0f; // the eye's y where it turned back
    for (int iFrame = 0; iFrame < s_iFrames; ++iFrame)
    {
        const Math::Vector3 vEye = oOrbit.GetEye();
        const float fDirection = oOrbit.GetAutoDirection();
        RunRaceFrame();
        iHeldFrames = (oOrbit.GetEye() - vEye).Length() == 0.0f ? iHeldFrames + 1 : 0;
        fFarthestY = std::max(fFarthestY, oOrbit.GetEye().y);
        if (oOrbit.GetAutoDirection() != fDirection && ++iReversals == 1)
        {
            EXPECT_GE(iHeldFrames, 30) << "held half a second before it turns";
            EXPECT_LE(iHeldFrames, 31);
            fTurnY = oOrbit.GetEye().y;
        }
    }
    if (GetParam().m_bHeld)
    {
        EXPECT_EQ(iReversals, 1);
        EXPECT_EQ(oOrbit.GetAutoDirection(), -1.0f);
        EXPECT_LT(fFarthestY, 1.0f) << "never past the wall";
        EXPECT_LT(oOrbit.GetEye().y, fTurnY - 0.5f) << "away from the wall";
    }
    else
    {
        EXPECT_EQ(iReversals, 0);
        EXPECT_GT(fFarthestY, 2.0f) << "past where the near wall stands";
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, HvShowRoomWallTest, testing::ValuesIn(s_aWallCases),
                         [](const testing::TestParamInfo<WallCase>& oInfo)
                         { return std::string(oInfo.param.m_szName); });
