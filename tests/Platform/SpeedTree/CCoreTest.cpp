/*
 * Checks which level-of-detail distances and spans CCore::SetLodRange accepts, and that a refused
 * profile is not stored.
 */
#include "Platform/SpeedTree/CCore.h"

#include <gtest/gtest.h>

#include <cmath>

using SpeedTree::CCore;

TEST(CCoreTest, SetLodRangeTakesRisingDistancesAndSpansOfAtLeastZero)
{
    struct Case
    {
        float afDistances[4];
        float f3dSpan;
        float fBillboardSpan;
        bool bTaken;
    };
    // Equal distances such as 250 and 250 are refused, as is a fall from 800 to 700, while spans
    // of 0 pass. A NaN makes every ordered comparison false, so it is tried both as a distance and
    // as a span.
    const Case aCases[] = {
        {{250.0f, 800.0f, 1000.0f, 1200.0f}, 550.0f, 200.0f, true},
        {{250.0f, 800.0f, 1000.0f, 1200.0f}, 0.0f, 0.0f, true},
        {{250.0f, 250.0f, 1000.0f, 1200.0f}, 0.0f, 200.0f, false},
        {{250.0f, 800.0f, 700.0f, 1200.0f}, 550.0f, 500.0f, false},
        {{250.0f, 800.0f, 1000.0f, 1000.0f}, 550.0f, 0.0f, false},
        {{250.0f, 800.0f, 1000.0f, 1200.0f}, -1.0f, 200.0f, false},
        {{250.0f, 800.0f, 1000.0f, 1200.0f}, 550.0f, std::nanf(""), false},
        {{std::nanf(""), 800.0f, 1000.0f, 1200.0f}, 550.0f, 200.0f, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(&oCase - aCases);
        CCore oCore;
        CCore::SLodProfile oProfile{
            oCase.afDistances[0], oCase.afDistances[1], oCase.afDistances[2], oCase.afDistances[3], true,
            oCase.f3dSpan,        oCase.fBillboardSpan};
        EXPECT_EQ(oCore.SetLodRange(oProfile), oCase.bTaken);
        // The profile handed in is marked present, so a false here shows that it was not taken
        // over.
        EXPECT_EQ(oCore.GetLodProfile().m_bPresent, oCase.bTaken);
    }
}
