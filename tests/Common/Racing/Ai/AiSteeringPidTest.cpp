// The computer driver's steering PID: its derivative, the sliding integral window, the error sum and the
// output with the settings' gains.

#include "Common/Racing/Ai/AiSteeringPid.h"

#include "Common/Racing/Ai/RcAISettings.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// The window's walk done by hand over every sample so far, newest first, as the integral is defined.
float WalkedIntegral(const std::vector<std::pair<float, float>>& vSamples, float fWindow)
{
    const int iCount = std::min(static_cast<int>(vSamples.size()), AiSteeringPid::SAMPLE_COUNT);
    float fRemaining = fWindow;
    float fIntegral = 0.0f;
    for (int i = 0; i < iCount && fRemaining > 0.0f; ++i)
    {
        const auto [fError, fDuration] = vSamples[vSamples.size() - 1 - static_cast<std::size_t>(i)];
        const float fTaken = fDuration > fRemaining ? fRemaining : fDuration;
        fIntegral += fError * fTaken;
        fRemaining = fDuration > fRemaining ? 0.0f : fRemaining - fDuration;
    }
    if (fRemaining > 0.0f && iCount == AiSteeringPid::SAMPLE_COUNT)
    {
        fIntegral *= fWindow / (fWindow - fRemaining);
    }
    return fIntegral;
}

// Steady frame times, a change of frame time or of window in the middle, and frame times that alternate:
// after every sample the integral is the hand walk's, bit for bit.
TEST_F(AiSteeringPidTest, IntegralIsTheWalkOfTheWindowAtSteadyAndChangingFrameTimes)
{
    struct Case
    {
        const char* sName;
        float fFirst;  // s: the frame time of the first samples
        float fSecond; // s: from sample iChange on (every other sample when bAlternate)
        int iChange;
        bool bAlternate;
        float fWindowAfter; // s: the window from sample iChange on
    };
    const Case aCases[] = {
        {"steady", 1.0f / 60.0f, 1.0f / 60.0f, 0, false, 0.5f},
        {"slower", 1.0f / 60.0f, 1.0f / 30.0f, 70, false, 0.5f},
        {"faster, ring too short", 1.0f / 60.0f, 0.005f, 70, false, 0.5f},
        {"alternate", 1.0f / 60.0f, 0.021f, 10, true, 0.5f},
        {"window widened", 1.0f / 60.0f, 1.0f / 60.0f, 70, false, 0.9f},
        {"window narrowed", 1.0f / 60.0f, 1.0f / 60.0f, 70, false, 0.05f},
        {"one sample per window", 0.7f, 0.7f, 0, false, 0.5f},
    };
    for (const Case& oCase : aCases)
    {
        m_pSettings->m_fPIDIntegralDuration = 0.5f;
        AiSteeringPid oPid(*m_pSettings);
        std::vector<std::pair<float, float>> vSamples;
        for (int i = 0; i < 160; ++i)
        {
            const bool bSecond = i >= oCase.iChange && (!oCase.bAlternate || i % 2 == 1);
            const float fDuration = bSecond ? oCase.fSecond : oCase.fFirst;
            if (i == oCase.iChange)
            {
                m_pSettings->m_fPIDIntegralDuration = oCase.fWindowAfter;
            }
            const float fError =
                0.3f * std::sin(0.37f * static_cast<float>(i)) + 0.01f * static_cast<float>(i % 7);
            oPid.AddSample(fError, fDuration);
            vSamples.emplace_back(fError, fDuration);
            const float fExpected = WalkedIntegral(vSamples, m_pSettings->m_fPIDIntegralDuration);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(oPid.GetIntegral()),
                      std::bit_cast<std::uint32_t>(fExpected))
                << oCase.sName << ", sample " << i << ": " << oPid.GetIntegral() << " against " << fExpected;
        }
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
