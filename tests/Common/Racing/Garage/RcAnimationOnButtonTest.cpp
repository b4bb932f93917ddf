// The button animation on its own (no garage): a press plays the actor tree's animations, Reverse plays the
// next press backwards from the end, a press while playing is ignored; the showroom's starts (Play,
// StartForward) set the clock and the direction themselves.

#include "Common/Racing/Garage/RcAnimationOnButton.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Animation.h"
#include "Corvane/Input/InputManager.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/LevelFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

constexpr float STEP = 0.25f; // seconds a frame

class RcAnimationOnButtonTest : public Core::Testing::LevelFixture
{
protected:
    // "Door" with its own 2 s animation and the button, its child "Handle" with a 4 s one.
    void MakeTree(bool bReverse, float fSpeed)
    {
        m_oData.WriteFile("Anims/Door.anm", "Length = 2\nKeys = { { Time = 0 } }\n");
        m_oData.WriteFile("Anims/Handle.anm", "Length = 4\nKeys = { { Time = 0 } }\n");
        GameServices::Actor* pDoor = m_oLevel.CreateActor("Door", nullptr);
        m_pDoor = Core::Testing::AddTo<GameServices::Animation>(*pDoor);
        EXPECT_TRUE(Core::Testing::ReadProperties(*m_pDoor, "{ Animation = 'DATA:/Anims/Door.anm' }"));
        m_pButton = Core::Testing::AddTo<RcAnimationOnButton>(*pDoor);
        Core::Testing::SetProperty(*m_pButton, "Reverse", bReverse);
        Core::Testing::SetProperty(*m_pButton, "Speed", fSpeed);
        GameServices::Actor* pHandle = m_oLevel.CreateActor("Handle", pDoor);
        m_pHandle = Core::Testing::AddTo<GameServices::Animation>(*pHandle);
        EXPECT_TRUE(Core::Testing::ReadProperties(*m_pHandle, "{ Animation = 'DATA:/Anims/Handle.anm' }"));
        StartLevel();
    }
    void RunFrames(int iFrames) { LevelFixture::RunFrames(iFrames, STEP); }
    // The button held on pad 1 for one frame: the button is read from every pad.
    void Press()
    {
        Input::InputManager::GetInstance().PressEvent(RcAnimationOnButton::s_iButtonEvent, 1);
        RunFrames(1);
        Input::InputManager::GetInstance().ReleaseEvent(RcAnimationOnButton::s_iButtonEvent, 1);
    }

    GameServices::Animation* m_pDoor = nullptr;
    GameServices::Animation* m_pHandle = nullptr;
    RcAnimationOnButton* m_pButton = nullptr;
};

TEST_F(RcAnimationOnButtonTest, TheLevelStartStopsTheTreeAndAPressPlaysItForItsLongestAnimation)
{
    MakeTree(false, 1.0f);
    EXPECT_FALSE(m_pDoor->IsPlaying());
    EXPECT_FALSE(m_pHandle->IsPlaying());
    RunFrames(4);
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 0.0f);
    Press();
    EXPECT_TRUE(m_pDoor->IsPlaying());
    EXPECT_TRUE(m_pHandle->IsPlaying());
    EXPECT_FLOAT_EQ(m_pButton->GetDuration(), 4.0f);
    EXPECT_FALSE(m_pButton->IsIdle());
    // A press while it plays starts nothing again. (The handle's animation comes after the button in the
    // frame: it moved in the frame of the press already.)
    RunFrames(7);
    Press();
    EXPECT_FLOAT_EQ(m_pButton->GetElapsed(), 2.0f);
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 2.25f);
    EXPECT_FALSE(m_pButton->IsIdle());
    RunFrames(8);
    EXPECT_TRUE(m_pButton->IsIdle());
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 4.0f);
    EXPECT_FLOAT_EQ(m_pButton->GetSpeed(), 1.0f);
}

TEST_F(RcAnimationOnButtonTest, WithReverseTheSecondPressPlaysBackwardsFromTheEnd)
{
    MakeTree(true, 1.0f);
    Press();
    EXPECT_FLOAT_EQ(m_pButton->GetSpeed(), -1.0f);
    RunFrames(16);
    ASSERT_TRUE(m_pButton->IsIdle());
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 4.0f);
    Press();
    EXPECT_FLOAT_EQ(m_pButton->GetSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(m_pHandle->GetPlaybackSpeed(), -1.0f);
    // The door's own animation runs before the button in the frame, the handle's after it.
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 4.0f - STEP);
    EXPECT_FLOAT_EQ(m_pDoor->GetTime(), 2.0f);
    RunFrames(16);
    EXPECT_TRUE(m_pButton->IsIdle());
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 0.0f);
}

TEST_F(RcAnimationOnButtonTest, TheShowroomsStartsSetTheClockAndTheDirection)
{
    MakeTree(false, 2.0f);
    m_pButton->Play(true);
    EXPECT_FLOAT_EQ(m_pButton->GetSpeed(), -2.0f);
    EXPECT_TRUE(m_pButton->IsReverse());
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 4.0f);
    EXPECT_FLOAT_EQ(m_pDoor->GetTime(), 2.0f);
    EXPECT_FLOAT_EQ(m_pHandle->GetPlaybackSpeed(), -2.0f);
    EXPECT_FLOAT_EQ(m_pButton->GetElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(m_pButton->GetDuration(), 4.0f);

    m_pButton->StartForward();
    EXPECT_FLOAT_EQ(m_pButton->GetSpeed(), 2.0f);
    EXPECT_FALSE(m_pButton->IsReverse());
    EXPECT_FLOAT_EQ(m_pButton->GetElapsed(), 1.98f);
    EXPECT_FLOAT_EQ(m_pButton->GetDuration(), 4.0f);
    EXPECT_FLOAT_EQ(m_pHandle->GetTime(), 0.0f);
    // 2.02 s of the clock remain, at rate 2: busy for two frames, finished after the fifth.
    RunFrames(4);
    EXPECT_FALSE(m_pButton->IsFinished());
    RunFrames(1);
    EXPECT_TRUE(m_pButton->IsFinished());
}

} // namespace
