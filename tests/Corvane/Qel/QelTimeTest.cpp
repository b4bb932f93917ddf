/*
 * Runs a clock component on an actor of a small level and checks its hour, its minute and the
 * light colour it gives. Each simulated frame first begins in the game context, which scales the
 * time by its stack of factors, and then runs the level's manage slot, where the clock moves on.
 * The context is shared by all tests, so its clock is restarted around each one. Broken input is
 * checked through the count of data-check reports.
 */
#include "Corvane/Qel/QelTime.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

class QelTimeTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        QelGameContext::GetInstance().RestartClock();
        m_pLevel = std::make_unique<GameServices::Level>("DATA:/LEVELS/CLOCK.CLM");
        GameServices::Actor* pActor = m_pLevel->CreateActor("Clock", nullptr);
        // The level's actor owns the clock; m_pClock only points at it and is no longer valid once
        // TearDown has reset the level.
        m_pClock = static_cast<QelTime*>(pActor->AddComponent(std::make_unique<QelTime>(*pActor)));
        // The clock has to be in place before this step and the start of the actors, as both work
        // on what the level holds by then.
        ASSERT_EQ(m_pLevel->PostObjectInit(QelGameContext::GetInstance()), 0);
        ASSERT_EQ(m_pLevel->StartActors(), 0);
    }
    void TearDown() override
    {
        // The level goes first, while the engine its actors were made in is still up.
        m_pLevel.reset();
        QelGameContext::GetInstance().RestartClock();
        EngineFixture::TearDown();
    }
    void Run(int iFrames)
    {
        QelGameContext& oContext = QelGameContext::GetInstance();
        for (int i = 0; i < iFrames; ++i)
        {
            // BeginFrame must come before the slot, as it sets the game time of the frame. With a
            // factor of 0 the clock stands still although the slot is still handed FRAME.
            oContext.BeginFrame(FRAME, false);
            m_pLevel->RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, FRAME);
        }
    }

    // A second clock of the level with that colour list, set up as a level's clock is.
    QelTime& MakeColouredClock(const std::vector<float>& vColours)
    {
        GameServices::Actor* pActor = m_pLevel->CreateActor("Coloured", nullptr);
        auto* pClock = static_cast<QelTime*>(pActor->AddComponent(std::make_unique<QelTime>(*pActor)));
        // The list must be set before PostObjectInit, which checks it and reports a broken one.
        // That call still returns 0 then, so broken lists can go through this helper too.
        Core::Testing::SetProperty(*pClock, "Colours", vColours);
        EXPECT_EQ(pClock->PostObjectInit(QelGameContext::GetInstance()), 0);
        return *pClock;
    }

    std::unique_ptr<GameServices::Level> m_pLevel;
    QelTime* m_pClock = nullptr;
};

// Colours between two listed hours are computed in floats, hence the small tolerance; alpha must
// be exactly 1.
void ExpectColour(const Math::Color& oColour, float fR, float fG, float fB)
{
    EXPECT_NEAR(oColour.r, fR, 1e-5f);
    EXPECT_NEAR(oColour.g, fG, 1e-5f);
    EXPECT_NEAR(oColour.b, fB, 1e-5f);
    EXPECT_EQ(oColour.a, 1.0f);
}

} // namespace

TEST_F(QelTimeTest, AStartedClockRunsItsFactorOfGameTimeEitherWayRoundTheDay)
{
    struct Case
    {
        int iHour;
        float fFactor;
        int iFrames;
        int iHourAfter;
        int iMinuteAfter;
    };
    // The factor is game seconds per real second: 28800 over 90 frames, or 1.5 s, gives 43200 s,
    // which is twelve hours, so 6:00 becomes 18:00.
    const Case aCases[] = {
        {6, 28800.0f, 90, 18, 0},   // twelve hours in 1.5 s
        {18, -28800.0f, 45, 12, 0}, // six hours back in 0.75 s
        {23, 3600.0f, 120, 1, 0},   // on past midnight
        {1, -3600.0f, 150, 22, 30}, // back past midnight
        {12, 60.0f, 60, 12, 1},     // one minute a second
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iHour * 100000 + oCase.iFrames);
        m_pClock->SetClock(oCase.iHour, 0);
        m_pClock->SetTimeFactor(oCase.fFactor);
        m_pClock->StartClock();
        Run(oCase.iFrames + 1);
        m_pClock->StopClock();
        // One frame over the span, so that rounding of the frame step cannot leave it a minute short.
        const int iMinutes = m_pClock->GetHour() * 60 + m_pClock->GetMinute();
        const int iExpected = oCase.iHourAfter * 60 + oCase.iMinuteAfter;
        // The most the extra frame may add, plus one minute for the cut to whole minutes: at 28800
        // a frame is 480 s, or 8 minutes, so 9 are allowed.
        const int iFrameMinutes = static_cast<int>(std::abs(oCase.fFactor) * FRAME / 60.0f) + 1;
        // Measures the overshoot in the direction the clock runs, round a day of 1440 minutes. A
        // clock one minute short gives -1 when running forward and 1439 when running back, so one
        // of the two checks below catches it.
        const int iGap = (oCase.fFactor > 0.0f ? iMinutes - iExpected : iExpected - iMinutes + 1440) % 1440;
        EXPECT_GE(iGap, 0);
        EXPECT_LE(iGap, iFrameMinutes);
    }
}

TEST_F(QelTimeTest, TheClockStandsStillUntilStartedAfterStoppedAndWhileTheGameIsFrozen)
{
    m_pClock->SetClock(6, 0);
    m_pClock->SetTimeFactor(3600.0f);
    Run(60);
    EXPECT_EQ(m_pClock->GetHour(), 6) << "a new clock does not run";

    m_pClock->StartClock();
    QelGameContext::GetInstance().PushTimeFactor(0.0f);
    Run(60);
    EXPECT_EQ(m_pClock->GetHour(), 6) << "frozen game time";
    // The unmodified time goes on during the freeze; only the scaled game time stops.
    EXPECT_FLOAT_EQ(QelGameContext::GetInstance().GetUnmodifiedTime(), FRAME);
    QelGameContext::GetInstance().PopTimeFactor();

    // At 3600 a frame is one minute, so 60 frames make the hour and the extra one keeps rounding
    // from leaving the clock at 6:59.
    Run(61);
    EXPECT_EQ(m_pClock->GetHour(), 7);
    m_pClock->StopClock();
    Run(120);
    EXPECT_EQ(m_pClock->GetHour(), 7);
    EXPECT_FALSE(m_pClock->IsRunning());
}

TEST_F(QelTimeTest, TheTimeFactorStackScalesGameTimeAndAnEmptyPopIsRefused)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    oContext.PushTimeFactor(0.5f);
    oContext.PushTimeFactor(0.0f);
    EXPECT_EQ(oContext.GetTimeFactorDepth(), 2);
    oContext.BeginFrame(FRAME, false);
    EXPECT_EQ(oContext.GetFrameTime(), 0.0f);
    oContext.PopTimeFactor();
    // The frame time takes up the factor left after the pop when a new frame begins.
    oContext.BeginFrame(FRAME, false);
    EXPECT_FLOAT_EQ(oContext.GetFrameTime(), 0.5f * FRAME);
    oContext.PopTimeFactor();
    EXPECT_EQ(oContext.GetTimeFactor(), 1.0f);

    {
        const Core::Testing::QuietDataChecks oQuiet;
        oContext.PopTimeFactor();
        EXPECT_EQ(Core::DataCheck::GetAssertCount(), 1);
    }
    // The refused pop must leave the depth at 0, not below it.
    EXPECT_EQ(oContext.GetTimeFactorDepth(), 0);

    oContext.PushTimeFactor(0.0f);
    oContext.RestartClock();
    EXPECT_EQ(oContext.GetTimeFactorDepth(), 0) << "a new run starts unfrozen";
}

// The light's colour runs in a line from one listed hour to the next, and round midnight from the last to
// the first; a single hour colours the whole day.
TEST_F(QelTimeTest, TheLightsColourFollowsTheHourBetweenTheListedOnes)
{
    // Four numbers an entry: the hour, then red, green and blue.
    QelTime& oClock = MakeColouredClock({6, 1.0f, 0.5f, 0.0f, 12, 1.0f, 1.0f, 1.0f, 18, 0.0f, 0.5f, 1.0f});
    struct Case
    {
        int iHour;
        int iMinute;
        float fR, fG, fB;
    };
    // At 15:30, 3.5 of the 6 hours from 12 to 18 have passed, so red is 1 - 3.5/6 = 5/12. Midnight
    // is 6 hours into the 12 from 18 round to 6, so it lies halfway between those two colours.
    const Case aCases[] = {
        {6, 0, 1.0f, 0.5f, 0.0f},
        {12, 0, 1.0f, 1.0f, 1.0f},
        {18, 0, 0.0f, 0.5f, 1.0f},
        {9, 0, 1.0f, 0.75f, 0.5f},
        {15, 30, 5.0f / 12.0f, 0.708333f, 1.0f},
        {0, 0, 0.5f, 0.5f, 0.5f},
        {21, 0, 0.25f, 0.5f, 0.75f},
        {3, 0, 0.75f, 0.5f, 0.25f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iHour * 100 + oCase.iMinute);
        oClock.SetClock(oCase.iHour, oCase.iMinute);
        ExpectColour(oClock.GetClockColor(), oCase.fR, oCase.fG, oCase.fB);
    }
    QelTime& oOneHour = MakeColouredClock({12, 0.2f, 0.4f, 0.6f});
    for (const int iHour : {0, 12, 23})
    {
        oOneHour.SetClock(iHour, 0);
        ExpectColour(oOneHour.GetClockColor(), 0.2f, 0.4f, 0.6f);
    }
}

// A list that is not whole hours of four numbers, runs back or leaves the day is reported and left out: the
// light is then white, as without a list.
TEST_F(QelTimeTest, ABrokenColourListIsReportedAndTheLightStaysWhite)
{
    ExpectColour(m_pClock->GetClockColor(), 1.0f, 1.0f, 1.0f);
    // In order: too few numbers, an hour before the last one, the same hour twice, an hour below
    // the day and one beyond it.
    const std::vector<float> aBroken[] = {
        {6, 1, 0}, {12, 1, 0, 0, 6, 0, 1, 0}, {6, 1, 0, 0, 6, 0, 1, 0}, {-1, 1, 0, 0}, {25, 1, 0, 0},
    };
    for (const std::vector<float>& vColours : aBroken)
    {
        SCOPED_TRACE(vColours.size());
        const Core::Testing::QuietDataChecks oQuiet;
        QelTime& oClock = MakeColouredClock(vColours);
        // The count is 1 in every round, as each round has its own oQuiet and starts counting
        // afresh.
        EXPECT_EQ(Core::DataCheck::GetAssertCount(), 1);
        oClock.SetClock(12, 0);
        ExpectColour(oClock.GetClockColor(), 1.0f, 1.0f, 1.0f);
    }
}
