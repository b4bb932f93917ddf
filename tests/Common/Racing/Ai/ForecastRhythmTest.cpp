#include "Common/Racing/Ai/ForecastRhythm.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A frame's time, and what the forecast of that frame is given: a negative value for no forecast.
struct Frame
{
    float fFrameTime;
    float fElapsed;
};

struct RhythmCase
{
    const char* szName;
    std::vector<Frame> vFrames;
};

// The first frame forecasts, then every second one, over the time of the frames since the last one; a
// frame of no time counts as a frame.
TEST(ForecastRhythmTest, EverySecondFrameForecastsOverTheTimeSinceTheLast)
{
    const RhythmCase aCases[] = {
        {"steady", {{0.02f, 0.02f}, {0.02f, -1.0f}, {0.02f, 0.04f}, {0.02f, -1.0f}, {0.02f, 0.04f}}},
        {"uneven", {{0.01f, 0.01f}, {0.03f, -1.0f}, {0.05f, 0.08f}, {0.02f, -1.0f}, {0.0f, 0.02f}}},
        {"paused", {{0.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}, {0.04f, -1.0f}, {0.01f, 0.05f}}},
    };
    for (const RhythmCase& oCase : aCases)
    {
        ForecastRhythm oRhythm;
        for (std::size_t i = 0; i < oCase.vFrames.size(); ++i)
        {
            const Frame& oFrame = oCase.vFrames[i];
            float fElapsed = -1.0f;
            const bool bForecast = oRhythm.Advance(oFrame.fFrameTime, fElapsed);
            EXPECT_EQ(bForecast, oFrame.fElapsed >= 0.0f) << oCase.szName << " frame " << i;
            EXPECT_FLOAT_EQ(fElapsed, oFrame.fElapsed) << oCase.szName << " frame " << i;
        }
    }
}

} // namespace
