/*
 * Feeds byte counts with chosen times into the message statistics and reads the rates back at
 * other chosen times, so no clock is involved.
 */
#include "Common/Racing/Network/NetworkMessageStatistics.h"

#include "Common/Racing/Network/GameMessageId.h"

#include <gtest/gtest.h>

namespace
{

// Bytes count for the second after they were given (to the tenth), per id, and only for the game's ids.
TEST(NetworkMessageStatisticsTest, EachIdCountsItsBytesOfTheLastSecond)
{
    constexpr RakNet::Time uStart = 50000;
    NetworkMessageStatistics oStatistics;
    oStatistics.Count(E_GAME_MESSAGE_VEHICLE, 40, uStart);
    oStatistics.Count(E_GAME_MESSAGE_VEHICLE, 60, uStart + 500);
    oStatistics.Count(E_GAME_MESSAGE_EXECUTE_LUA, 7, uStart);
    oStatistics.Count(E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN, 3, uStart);
    // 132 and 147 lie outside the game's ids, and their bytes count for nothing.
    oStatistics.Count(132, 1000, uStart);
    oStatistics.Count(147, 1000, uStart);
    struct Case
    {
        std::uint8_t m_uId;
        RakNet::Time m_uNow;
        std::uint64_t m_uRate;
    };
    // The 40 bytes given at +0 are gone at exactly +1000 and the 60 given at +500 are gone at
    // +1500, so the vehicle's rate runs 40, 100, 100, 60, 0.
    for (const Case& oCase :
         {Case{E_GAME_MESSAGE_VEHICLE, uStart, 40}, Case{E_GAME_MESSAGE_VEHICLE, uStart + 500, 100},
          Case{E_GAME_MESSAGE_VEHICLE, uStart + 999, 100}, Case{E_GAME_MESSAGE_VEHICLE, uStart + 1000, 60},
          Case{E_GAME_MESSAGE_VEHICLE, uStart + 1500, 0}, Case{E_GAME_MESSAGE_EXECUTE_LUA, uStart + 100, 7},
          Case{E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN, uStart, 3}, Case{E_GAME_MESSAGE_TRIGGER, uStart, 0},
          Case{132, uStart, 0}, Case{147, uStart, 0}})
    {
        EXPECT_EQ(oStatistics.GetBytesPerSecond(oCase.m_uId, oCase.m_uNow), oCase.m_uRate)
            << static_cast<int>(oCase.m_uId) << " at +" << oCase.m_uNow - uStart;
    }
}

} // namespace
