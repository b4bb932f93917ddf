// A moving part of a car model played forwards and backwards at its speed, held at either end.

#include "Sources/Showroom/HvPartAnimation.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Showroom/HvCarAnimation.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

class HvPartAnimationTest : public Core::Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // A bonnet that rises 2 m over one second.
        m_oData.WriteFile("Anims/Bonnet.anm",
                          "Length = 1\nKeys = { { Time = 0 }, { Time = 1, Position = {0, 0, 2} } }\n");
    }
    const HvCarAnimation& Part(const std::string& sProperties)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor("Bonnet", nullptr);
        HvCarAnimation* pPart = Core::Testing::AddTo<HvCarAnimation>(*pActor);
        EXPECT_TRUE(Core::Testing::ReadProperties(*pPart, sProperties));
        return *pPart;
    }
    float Height() const { return m_pNode->GetLocalMatrix().GetTranslation().z; }

    Core::StrongPtr<Graphics::GraphNode> m_pNode{new Graphics::GraphNode()};
};

} // namespace

// At speed 2 a one-second animation plays in half a second either way; the node follows the time and each
// end holds and stops the play.
TEST_F(HvPartAnimationTest, APartPlaysAtItsSpeedAndHoldsAtEitherEnd)
{
    HvPartAnimation oBonnet;
    ASSERT_EQ(oBonnet.Create(m_pNode.Get(), Part("{ Animation = 'DATA:/Anims/Bonnet.anm', Speed = 2 }")),
              CV_OK);
    ASSERT_TRUE(oBonnet.IsBound());
    EXPECT_FLOAT_EQ(oBonnet.GetDuration(), 1.0f);
    EXPECT_FALSE(oBonnet.IsPlaying());

    struct Step
    {
        float fFrameTime;
        float fTime;
        bool bPlaying;
    };
    struct Case
    {
        bool bReverse;
        float fStartTime;
        Step aSteps[3];
    };
    const Case aCases[] = {
        {false, 0.0f, {{0.125f, 0.25f, true}, {0.5f, 1.0f, false}, {0.5f, 1.0f, false}}},
        {true, 1.0f, {{0.125f, 0.75f, true}, {0.375f, 0.0f, false}, {0.5f, 0.0f, false}}},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.bReverse);
        oBonnet.Play(oCase.bReverse);
        EXPECT_TRUE(oBonnet.IsPlaying());
        EXPECT_FLOAT_EQ(oBonnet.GetTime(), oCase.fStartTime);
        EXPECT_FLOAT_EQ(Height(), 2.0f * oCase.fStartTime);
        for (const Step& oStep : oCase.aSteps)
        {
            oBonnet.Advance(oStep.fFrameTime);
            EXPECT_FLOAT_EQ(oBonnet.GetTime(), oStep.fTime);
            EXPECT_EQ(oBonnet.IsPlaying(), oStep.bPlaying);
            EXPECT_FLOAT_EQ(Height(), 2.0f * oStep.fTime);
        }
    }
    oBonnet.ShowEnd();
    EXPECT_FLOAT_EQ(Height(), 2.0f);
    EXPECT_FALSE(oBonnet.IsPlaying());
}

// A part that names no animation has nothing to play; one whose file is missing or damaged fails.
TEST_F(HvPartAnimationTest, APartWithoutAPlayableAnimationIsNotBound)
{
    m_oData.WriteFile("Anims/Bad.anm", "Length = 1\n");
    struct Case
    {
        const char* szProperties;
        int iResult;
    };
    const Case aCases[] = {{"{}", CV_OK},
                           {"{ Animation = 'DATA:/Anims/None.anm' }", CV_E_MISSING},
                           {"{ Animation = 'DATA:/Anims/Bad.anm' }", CV_E_FAILED}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szProperties);
        HvPartAnimation oPart;
        EXPECT_EQ(oPart.Create(m_pNode.Get(), Part(oCase.szProperties)), oCase.iResult);
        EXPECT_FALSE(oPart.IsBound());
        EXPECT_EQ(oPart.GetDuration(), 0.0f);
    }
}
