/*
 * Builds offline pings and pongs as bytes and parses them back. Build writes the mark, the id, the
 * time and the guid, followed by a pong's response; Parse sorts what arrives into three outcomes:
 * not an offline datagram, malformed, or parsed. The tests pin the exact byte layout and the sizes
 * at which a datagram stops being accepted.
 */
#include "Platform/RakNet/OfflineDatagram.h"

#include "Platform/RakNet/MessageIdentifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using RakNet::OfflineDatagram;

namespace
{

// The pong only points at the characters of sResponse, so the string must live until Build has
// run. A temporary passed in the same expression as Build lives just long enough.
OfflineDatagram MakePong(const std::string& sResponse)
{
    OfflineDatagram oPong;
    oPong.m_uId = RakNet::ID_UNCONNECTED_PONG;
    oPong.m_uTime = 0x01020304u;
    oPong.m_uGuid = 0xAABBCCDDEEFF0011ull;
    oPong.m_pResponse = reinterpret_cast<const std::uint8_t*>(sResponse.data());
    oPong.m_uResponseSize = sResponse.size();
    return oPong;
}

} // namespace

TEST(OfflineDatagramTest, APongCarriesTheTimeTheGuidAndTheResponseAfterTheMark)
{
    // The length is given so that the closing zero counts as part of the response: 10 characters
    // and the zero make 11.
    const std::string sResponse("Gritway PC\0", 11);
    const std::vector<std::uint8_t> vBytes = MakePong(sResponse).Build();
    // The header is 4 bytes of mark, 1 of id, 4 of time and 8 of guid, 17 in all, with the highest
    // byte of each number first.
    const std::vector<std::uint8_t> vHeader = {'G',  'W',  'R',  'K',  28,   1,    2,    3,   4,
                                               0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00, 0x11};
    ASSERT_EQ(vBytes.size(), vHeader.size() + sResponse.size());
    EXPECT_EQ(std::vector<std::uint8_t>(vBytes.begin(), vBytes.begin() + 17), vHeader);

    OfflineDatagram oRead;
    ASSERT_EQ(OfflineDatagram::Parse(vBytes.data(), vBytes.size(), oRead), OfflineDatagram::E_PARSED);
    EXPECT_EQ(oRead.m_uTime, 0x01020304u);
    EXPECT_EQ(oRead.m_uGuid, 0xAABBCCDDEEFF0011ull);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(oRead.m_pResponse), oRead.m_uResponseSize),
              sResponse);
}

// Without the mark a datagram is the transport's; with it, anything but a well-formed ping or pong is
// dropped.
TEST(OfflineDatagramTest, OnlyMarkedWellFormedDatagramsAreRead)
{
    OfflineDatagram oPing;
    oPing.m_uId = RakNet::ID_UNCONNECTED_PING_OPEN_CONNECTIONS;
    const std::vector<std::uint8_t> vPing = oPing.Build();
    ASSERT_EQ(vPing.size(), OfflineDatagram::s_uHeaderSize);
    std::vector<std::uint8_t> vLongPing = vPing;
    vLongPing.push_back(0);
    std::vector<std::uint8_t> vUnknown = vPing;
    // Byte 4 is the id, directly after the four bytes of the mark.
    vUnknown[4] = 27;
    const std::vector<std::uint8_t> vLongPong =
        MakePong(std::string(OfflineDatagram::s_uMaxResponse + 1, 'x')).Build();
    // Build cuts a long response, so a pong that is too long has to be put together by hand: a
    // real header of 17 bytes and then 401 bytes of response.
    std::vector<std::uint8_t> vTooLong(vLongPong.begin(), vLongPong.begin() + 17);
    vTooLong.resize(17 + OfflineDatagram::s_uMaxResponse + 1, 'x');
    struct Case
    {
        const char* m_szName;
        std::vector<std::uint8_t> m_vBytes;
        OfflineDatagram::ParseResult m_eResult;
    };
    const std::vector<Case> vCases = {
        {"empty", {}, OfflineDatagram::E_NOT_OFFLINE},
        {"a transport datagram", {0x8F, 0xFF, 0x00, 0x01}, OfflineDatagram::E_NOT_OFFLINE},
        {"the mark alone", {'G', 'W', 'R', 'K'}, OfflineDatagram::E_MALFORMED},
        {"a ping cut short", std::vector<std::uint8_t>(vPing.begin(), vPing.end() - 1),
         OfflineDatagram::E_MALFORMED},
        {"a ping with more", vLongPing, OfflineDatagram::E_MALFORMED},
        {"an unknown kind", vUnknown, OfflineDatagram::E_MALFORMED},
        {"a pong over 400 bytes", vTooLong, OfflineDatagram::E_MALFORMED},
        {"a ping", vPing, OfflineDatagram::E_PARSED},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        OfflineDatagram oRead;
        // 77 shows whether Parse wrote to its output. A refused datagram must leave it at 77,
        // while the accepted ping overwrites it with its own time, 0.
        oRead.m_uTime = 77;
        const OfflineDatagram::ParseResult eResult =
            OfflineDatagram::Parse(oCase.m_vBytes.data(), oCase.m_vBytes.size(), oRead);
        EXPECT_EQ(eResult, oCase.m_eResult);
        EXPECT_EQ(oRead.m_uTime, eResult == OfflineDatagram::E_PARSED ? 0u : 77u);
    }
    // A response over 400 bytes is cut when built.
    EXPECT_EQ(vLongPong.size(), 17 + OfflineDatagram::s_uMaxResponse);
}
