// The sample showroom level loaded as the engine loads it, frames run with camera 0: the first screen over
// the room until the start press, the view's change to the orbit camera behind it, and the screen states.

#include "Sources/Showroom/HvShowRoom.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

constexpr int START = HvShowRoom::s_iStartEvent;
constexpr int s_iFrameCap = 60;

class HvShowRoomTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameEngine::CreateCameras();
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM")), 0);
        ASSERT_NE(g_pHvShowRoom, nullptr);
    }
    void TearDown() override
    {
        RaceLevelRun::TearDown();
        QelGameEngine::DestroyCameras();
    }
    static HvShowRoom& ShowRoom() { return *g_pHvShowRoom; }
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
    EXPECT_NEAR(ShowRoom().GetOrbitMode().GetFov(), 40.0f * 3.14159265f / 180.0f, 1e-6f);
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
