// The computer driver's steering PID: its derivative, the sliding integral window, the error sum and the
// output with the settings' gains.

#include "Common/Racing/Ai/AiSteeringPid.h"

#include "Common/Racing/Ai/RcAISettings.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Core::Testing::AddTo;

namespace
{

class AiSteeringPidTest : public testing::Test
{
protected:
    AiSteeringPidTest()
        : m_oActor(Core::StringId("AI"), 1, nullptr), m_pSettings(AddTo<RcAISettings>(m_oActor))
    {
    }

    GameServices::Actor m_oActor;
    RcAISettings* m_pSettings;
};

TEST_F(AiSteeringPidTest, DerivativeNeedsTwoSamplesOfMoreThanAMillisecond)
{
    struct Case
    {
        float fSecondDuration;
        float fDerivative;
    };
    const Case aCases[] = {
        {1.0f / 60.0f, (0.3f - 0.1f) * 60.0f},
        {0.002f, (0.3f - 0.1f) / 0.002f},
        // Such a short step gives no usable rate: no derivative rather than a spike that saturates the
        // steering for a frame.
        {0.001f, 0.0f},
        {0.0005f, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        AiSteeringPid oPid(*m_pSettings);
        EXPECT_EQ(oPid.GetDerivative(), 0.0f);
        oPid.AddSample(0.1f, 1.0f / 60.0f);
        EXPECT_EQ(oPid.GetDerivative(), 0.0f) << "one sample";
        oPid.AddSample(0.3f, oCase.fSecondDuration);
        EXPECT_NEAR(oPid.GetDerivative(), oCase.fDerivative, 1e-2f) << oCase.fSecondDuration;
    }
}

TEST_F(AiSteeringPidTest, SamplesWithoutDurationAreIgnored)
{
    AiSteeringPid oPid(*m_pSettings);
    oPid.AddSample(0.5f, 0.0f);
    oPid.AddSample(0.5f, -0.1f);
    EXPECT_EQ(oPid.GetCount(), 0);
    EXPECT_EQ(oPid.GetErrorSum(), 0.0f);
    EXPECT_EQ(oPid.GetOutput(), 0.0f);
}

TEST_F(AiSteeringPidTest, IntegralCoversTheWindowAndStretchesAShortFullRing)
{
    struct Case
    {
        float fDuration;
        int iSamples;
        float fIntegral;
    };
    const Case aCases[] = {
        {0.016f, 40, 0.3f * 0.5f}, // 0.64 s of samples: the walk stops inside the ring
        {0.005f, 40, 0.3f * 0.5f}, // 0.2 s in a full ring: stretched by 0.3 / 0.2
        {0.005f, 20, 0.1f * 0.5f}, // 0.1 s, ring not full: as it is
        {0.25f, 2, 0.3f * 0.5f},   // the older sample counts for the rest of the window only
    };
    for (const Case& oCase : aCases)
    {
        AiSteeringPid oPid(*m_pSettings);
        for (int i = 0; i < oCase.iSamples; ++i)
        {
            oPid.AddSample(0.5f, oCase.fDuration);
        }
        EXPECT_NEAR(oPid.GetIntegral(), oCase.fIntegral, 1e-4f) << oCase.fDuration << " x " << oCase.iSamples;
    }
}

TEST_F(AiSteeringPidTest, OutputAddsTheThreeTermsAndTheErrorSumKeepsCounting)
{
    m_pSettings->m_fPIDProportionnal = 0.5f;
    m_pSettings->m_fPIDIntegral = 2.0f;
    m_pSettings->m_fPIDDerivate = 0.01f;
    AiSteeringPid oPid(*m_pSettings);
    oPid.AddSample(-0.2f, 0.1f);
    oPid.AddSample(0.4f, 0.1f);
    const float fIntegral = 0.4f * 0.1f - 0.2f * 0.1f;
    const float fDerivative = (0.4f + 0.2f) / 0.1f;
    EXPECT_NEAR(oPid.GetOutput(), 0.5f * 0.4f + 2.0f * fIntegral + 0.01f * fDerivative, 1e-5f);
    EXPECT_NEAR(oPid.GetErrorSum(), 0.6f, 1e-6f);
    oPid.SetErrorSum(0.0f);
    for (int i = 0; i < 100; ++i)
    {
        oPid.AddSample(-0.1f, 1.0f / 60.0f);
    }
    EXPECT_EQ(oPid.GetCount(), AiSteeringPid::SAMPLE_COUNT);
    EXPECT_NEAR(oPid.GetErrorSum(), 10.0f, 1e-3f);
}

} // namespace
