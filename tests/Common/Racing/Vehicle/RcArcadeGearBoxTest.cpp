/*
 * Checks how the gearbox turns two parallel lists, speeds in km/h and the times in seconds at
 * which they are reached, into a drive, a gear and an engine speed. Speeds go in as m/s, hence the
 * divisions by 3.6, and the limits come back in m/s. GetAcceleration is more than a query: it also
 * sets the gear that is read afterwards and can rewrite a bad time entry, so the order of calls
 * matters.
 */
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"

#include "Corvane/GameServices/Actor.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// The table of the edge cases: 0, 40, 80, 120 km/h reached at 0, 4, 10, 20 s.
class RcArcadeGearBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oGearBox.m_vSpeed = {0.0f, 40.0f, 80.0f, 120.0f};
        m_oGearBox.m_vAcceleration = {0.0f, 4.0f, 10.0f, 20.0f};
        m_oGearBox.SetReverseMaxSpeedKmh(25.0f);
    }

    GameServices::Actor m_oActor{"Truck", 1, nullptr};
    RcArcadeGearBox m_oGearBox{m_oActor, GameServices::CreationDesc()};
};

} // namespace

TEST_F(RcArcadeGearBoxTest, TheDriveIsTheMeanAccelerationOfTheSpeedsSegmentAndSetsTheGear)
{
    struct Case
    {
        float fSpeed;
        float fAcceleration;
        int iGear;
    };
    // An inner entry belongs to the segment above it: 60 km/h lies in 40 to 80, covered in 10 - 4
    // = 6 s, but exactly 80 already takes the 10 s of the third segment.
    const Case aCases[] = {
        {0.0f, 40.0f / 3.6f / 4.0f, 1},
        {60.0f / 3.6f, 40.0f / 3.6f / 6.0f, 2},
        {80.0f / 3.6f, 40.0f / 3.6f / 10.0f, 3},
        {119.0f / 3.6f, 40.0f / 3.6f / 10.0f, 3},
        {120.0f / 3.6f, 0.0f, 3}, // at the last entry: no more drive
        {150.0f / 3.6f, 0.0f, 3},
        {-5.0f, 0.0f, 0}, // below the first entry
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_NEAR(m_oGearBox.GetAcceleration(oCase.fSpeed), oCase.fAcceleration, 1e-5f) << oCase.fSpeed;
        EXPECT_EQ(m_oGearBox.GetCurrentGear(), oCase.iGear) << oCase.fSpeed;
    }
    EXPECT_NEAR(m_oGearBox.GetAcceleration(60.0f / 3.6f), 1.85f, 0.01f);
    EXPECT_FLOAT_EQ(m_oGearBox.GetMaxSpeed(), 120.0f / 3.6f);
    EXPECT_FLOAT_EQ(m_oGearBox.GetMaxReverseSpeed(), -25.0f / 3.6f);
}

TEST_F(RcArcadeGearBoxTest, BadTablesGiveNoDriveAndAreRepairedWhereTheSpeedMeetsThem)
{
    m_oGearBox.m_vAcceleration = {0.0f, 4.0f, 10.0f};
    EXPECT_EQ(m_oGearBox.GetAcceleration(60.0f / 3.6f), 0.0f) << "lists of two lengths";

    // The third time runs backwards. The first call answers 0 and raises it to 4 + 0.01; the
    // second then divides by that 0.01 s, so float rounding needs the wide tolerance.
    m_oGearBox.m_vAcceleration = {0.0f, 4.0f, 3.0f, 20.0f};
    EXPECT_EQ(m_oGearBox.GetAcceleration(60.0f / 3.6f), 0.0f);
    EXPECT_FLOAT_EQ(m_oGearBox.m_vAcceleration[2], 4.01f);
    EXPECT_NEAR(m_oGearBox.GetAcceleration(60.0f / 3.6f), 40.0f / 3.6f / 0.01f, 1.0f) << "repaired";

    m_oGearBox.m_vAcceleration = {0.0f, 4.0f, 4.0f, 20.0f};
    EXPECT_EQ(m_oGearBox.GetAcceleration(60.0f / 3.6f), 0.0f) << "a segment of no duration";
    EXPECT_EQ(m_oGearBox.m_vAcceleration[2], 4.0f);

    m_oGearBox.m_vSpeed.clear();
    m_oGearBox.m_vAcceleration.clear();
    EXPECT_EQ(m_oGearBox.GetAcceleration(1.0f), 0.0f);
    EXPECT_EQ(m_oGearBox.GetMaxSpeed(), 0.0f);
    EXPECT_EQ(m_oGearBox.GetRpm(10.0f), 2000.0f);
}

TEST_F(RcArcadeGearBoxTest, TheEngineSweepsTheFirstGearFrom2000AndTheOthersFrom3500To6000)
{
    struct Case
    {
        float fKmh;
        float fRpm;
    };
    // At 60 km/h, halfway through the second gear, 3500 + 0.5 * 2500 = 4750. Reverse counts by
    // magnitude, and 140 km/h runs on past the table: 3500 + 1.5 * 2500 = 7250.
    const Case aCases[] = {{0.0f, 2000.0f},  {20.0f, 4000.0f},  {-20.0f, 4000.0f}, {40.0f, 3500.0f},
                           {60.0f, 4750.0f}, {100.0f, 4750.0f}, {120.0f, 6000.0f}, {140.0f, 7250.0f}};
    for (const Case& oCase : aCases)
    {
        EXPECT_NEAR(m_oGearBox.GetRpm(oCase.fKmh / 3.6f), oCase.fRpm, 0.1f) << oCase.fKmh;
    }
    float fMinimum = 0.0f;
    float fMaximum = 0.0f;
    m_oGearBox.GetRpmRange(fMinimum, fMaximum);
    EXPECT_FLOAT_EQ(fMinimum, 2000.0f);
    EXPECT_NEAR(fMaximum, 6000.0f, 0.1f);
}
