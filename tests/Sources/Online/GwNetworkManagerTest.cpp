#include "Sources/Online/GwNetworkManager.h"

#include "Sources/Online/GwNetworkPlayerData.h"
#include "tests/Support/Racing/OnlineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{

class GwNetworkManagerTest : public OnlineFixture
{
};

} // namespace

// A player slot keeps a truck's first bytes up to the set-up's length and nothing past them; a slot out of
// range, or any slot before the peer first started, keeps nothing.
TEST_F(GwNetworkManagerTest, APlayerSlotKeepsATruckWithinItsSetUp)
{
    GwNetworkManager oSession;
    std::array<std::uint8_t, 60> auBytes{};
    auBytes.fill(9);
    oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(1), nullptr);
    ASSERT_TRUE(oSession.StartNetwork());

    struct Case
    {
        std::uint32_t uByteCount;
        std::uint32_t uKept;
    };
    for (const Case& oCase : {Case{3, 3}, Case{53, 53}, Case{60, 53}, Case{0, 0}})
    {
        SCOPED_TRACE(oCase.uByteCount);
        oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), oCase.uByteCount);
        const GwNetworkPlayerData* pData = oSession.GetPlayerTruck(1);
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->m_uTruck, 2u);
        EXPECT_EQ(pData->m_uColor, 3u);
        EXPECT_EQ(pData->m_uByteCount, oCase.uKept);
        for (std::uint32_t i = 0; i < GwNetworkPlayerData::s_uSetupLength; ++i)
        {
            EXPECT_EQ(pData->m_auBytes[i], i < oCase.uKept ? 9 : 0) << i;
        }
    }
    oSession.SetPlayerTruck(4, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(4), nullptr);
    EXPECT_EQ(oSession.GetPlayerTruck(0)->m_uByteCount, 0u);
    oSession.Destroy();
}
