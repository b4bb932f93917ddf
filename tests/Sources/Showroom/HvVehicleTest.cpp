#include "Sources/Showroom/HvVehicle.h"

#include <gtest/gtest.h>

// A change of the time of day runs the clock the short way round between morning, noon and evening,
// except that evening runs back to morning and noon, so the sun never sets twice in one change.
TEST(HvVehicleTest, TheTimeOfDayRunsItsHoursBetweenMorningNoonAndEvening)
{
    struct Case
    {
        int iFrom;
        int iTo;
        int iHours;
    };
    const Case aCases[] = {{12, 6, -6}, {18, 6, -12}, {6, 12, 6}, {18, 12, -6},
                           {6, 18, 12}, {12, 18, 6},  {6, 6, 1},  {9, 12, 1}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iFrom * 100 + oCase.iTo);
        EXPECT_EQ(HvVehicle::GetHoursToRun(oCase.iFrom, oCase.iTo), oCase.iHours);
    }
    // Evening from morning in 1.5 s of play: 28,800 game seconds a second.
    EXPECT_FLOAT_EQ(HvVehicle::GetHoursToRun(6, 18) * 3600.0f / HvVehicle::s_fDayChangeTime, 28800.0f);
}
