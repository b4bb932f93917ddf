// The animation's clock: it plays from the level's start, moves by the frame time times its speed, holds at
// either end, runs backwards at a negative speed and stops at speed 0.

#include "Corvane/GameServices/Animation.h"

#include "Corvane/GameServices/Actor.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/LevelFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class AnimationTest : public Core::Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        GameServices::Actor* pActor = m_oLevel.CreateActor("Door", nullptr);
        m_pAnimation = Core::Testing::AddTo<GameServices::Animation>(*pActor);
        Core::Testing::SetProperty(*m_pAnimation, "Length", 1.0f);
        StartLevel();
    }

    GameServices::Animation* m_pAnimation = nullptr;
};

TEST_F(AnimationTest, ItsClockMovesByItsSpeedAndHoldsAtEitherEnd)
{
    EXPECT_TRUE(m_pAnimation->IsPlaying());
    const struct
    {
        float fStartTime;
        float fSpeed;
        int iFrames;
        float fTime;
        bool bPlaying;
    } aCases[] = {
        {0.0f, 1.0f, 2, 0.5f, true},  {0.0f, 1.0f, 9, 1.0f, true},  {1.0f, -2.0f, 1, 0.5f, true},
        {1.0f, -2.0f, 5, 0.0f, true}, {0.5f, 0.0f, 4, 0.5f, false}, {-3.0f, 1.0f, 0, 0.0f, true},
        {7.0f, 1.0f, 0, 1.0f, true},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.fStartTime << " at " << oCase.fSpeed);
        m_pAnimation->SetOffsetedTime(oCase.fStartTime);
        m_pAnimation->SetPlaybackSpeed(oCase.fSpeed);
        RunFrames(oCase.iFrames, 0.25f);
        EXPECT_FLOAT_EQ(m_pAnimation->GetTime(), oCase.fTime);
        EXPECT_EQ(m_pAnimation->IsPlaying(), oCase.bPlaying);
    }
}

} // namespace
