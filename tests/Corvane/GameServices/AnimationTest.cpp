// The animation's clock: its length is its file's, it plays from the level's start, moves by the frame time
// times its speed, holds at either end, runs backwards at a negative speed and stops at speed 0; without a
// file that loads it holds at its start.

#include "Corvane/GameServices/Animation.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class AnimationTest : public Core::Testing::LevelFixture
{
protected:
    // An animation of the file the properties name, its level started.
    GameServices::Animation* StartAnimation(const std::string& sProperties)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor("Door", nullptr);
        GameServices::Animation* pAnimation = Core::Testing::AddTo<GameServices::Animation>(*pActor);
        EXPECT_TRUE(Core::Testing::ReadProperties(*pAnimation, sProperties));
        StartLevel();
        return pAnimation;
    }
};

TEST_F(AnimationTest, ItsClockMovesByItsSpeedAndHoldsAtEitherEndOfItsFilesLength)
{
    m_oData.WriteFile("Anims/Door.anm",
                      "Length = 1\nKeys = { { Time = 0 }, { Time = 1, Position = {0, 0, 1} } }\n");
    GameServices::Animation* pAnimation = StartAnimation("{ Animation = 'DATA:/Anims/Door.anm' }");
    EXPECT_FLOAT_EQ(pAnimation->GetLength(), 1.0f);
    EXPECT_TRUE(pAnimation->IsPlaying());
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
        pAnimation->SetOffsetedTime(oCase.fStartTime);
        pAnimation->SetPlaybackSpeed(oCase.fSpeed);
        RunFrames(oCase.iFrames, 0.25f);
        EXPECT_FLOAT_EQ(pAnimation->GetTime(), oCase.fTime);
        EXPECT_EQ(pAnimation->IsPlaying(), oCase.bPlaying);
    }
}

// No file, a missing one or a refused one: length 0, the clock held at 0; the last two are reported.
TEST_F(AnimationTest, WithoutAFileThatLoadsItHoldsAtItsStart)
{
    m_oData.WriteFile("Anims/Bad.anm", "Length = 1\n");
    const char* const aszCases[] = {"{}", "{ Animation = 'DATA:/Anims/Missing.anm' }",
                                    "{ Animation = 'DATA:/Anims/Bad.anm' }"};
    std::vector<GameServices::Animation*> vAnimations;
    for (const char* szProperties : aszCases)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor(Core::StringId(szProperties), nullptr);
        vAnimations.push_back(Core::Testing::AddTo<GameServices::Animation>(*pActor));
        EXPECT_TRUE(Core::Testing::ReadProperties(*vAnimations.back(), szProperties));
    }
    Core::DataCheck::ClearReports();
    StartLevel();
    RunFrames(2, 0.25f);
    for (std::size_t i = 0; i < vAnimations.size(); ++i)
    {
        SCOPED_TRACE(aszCases[i]);
        EXPECT_FLOAT_EQ(vAnimations[i]->GetLength(), 0.0f);
        EXPECT_FLOAT_EQ(vAnimations[i]->GetTime(), 0.0f);
    }
    EXPECT_GE(Core::DataCheck::GetReports().size(), 2u);
}

} // namespace
