/*
 * Fixes the byte layout of the three connection handshake messages and the strictness of their
 * parser. Messages are built and compared with literal bytes, then parsed back, and truncated,
 * overlong or otherwise wrong input has to be refused. The parser's result must be checked before
 * the message it fills is used.
 */
#include "Platform/RakNet/HandshakeMessage.h"

#include "Platform/RakNet/MessageIdentifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using RakNet::HandshakeMessage;

namespace
{

// The guid has eight different bytes so that a wrong byte order shows. Reason and password default
// to zero and empty, which is also what parsing must yield for messages that don't carry them.
HandshakeMessage Make(std::uint8_t uId, std::uint8_t uReason = 0, const char* szPassword = "")
{
    HandshakeMessage oMessage;
    oMessage.m_uId = uId;
    oMessage.m_uGuid = 0x0102030405060708ull;
    oMessage.m_uReason = uReason;
    oMessage.m_sPassword = szPassword;
    return oMessage;
}

} // namespace

TEST(HandshakeMessageTest, EachMessageHasItsLayoutAndReadsBack)
{
    struct Case
    {
        HandshakeMessage m_oMessage;
        std::vector<std::uint8_t> m_vBytes;
    };
    // A hello is id, version, guid, password length and password: 1 + 1 + 8 + 1 + 4 = 15 bytes. A
    // welcome is id and guid, and a refusal puts its reason between the two.
    const std::vector<Case> vCases = {
        {Make(RakNet::ID_CONNECTION_HELLO, 0, "zupo"), {9, 1, 1, 2, 3, 4, 5, 6, 7, 8, 4, 'z', 'u', 'p', 'o'}},
        {Make(RakNet::ID_CONNECTION_WELCOME), {10, 1, 2, 3, 4, 5, 6, 7, 8}},
        {Make(RakNet::ID_CONNECTION_REFUSED, RakNet::ID_NO_FREE_INCOMING_CONNECTIONS),
         {11, 20, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& oCase : vCases)
    {
        // Names the message in a failure; the cast prints the id as a number instead of a
        // character.
        SCOPED_TRACE(int(oCase.m_oMessage.m_uId));
        EXPECT_EQ(oCase.m_oMessage.Build(), oCase.m_vBytes);
        HandshakeMessage oRead;
        ASSERT_TRUE(HandshakeMessage::Parse(oCase.m_vBytes.data(), oCase.m_vBytes.size(), oRead));
        EXPECT_EQ(oRead.m_uGuid, oCase.m_oMessage.m_uGuid);
        EXPECT_EQ(oRead.m_uReason, oCase.m_oMessage.m_uReason);
        EXPECT_EQ(oRead.m_sPassword, oCase.m_oMessage.m_sPassword);
        // Every shorter prefix, and any byte more, is refused.
        for (std::size_t uSize = 0; uSize < oCase.m_vBytes.size(); ++uSize)
        {
            EXPECT_FALSE(HandshakeMessage::Parse(oCase.m_vBytes.data(), uSize, oRead)) << uSize;
        }
        std::vector<std::uint8_t> vLonger = oCase.m_vBytes;
        vLonger.push_back(0);
        EXPECT_FALSE(HandshakeMessage::Parse(vLonger.data(), vLonger.size(), oRead));
    }
}

TEST(HandshakeMessageTest, AnotherVersionAReasonThatIsNoRefusalOrAnotherIdIsRefused)
{
    // The first three entries are complete except for the one wrong byte, so a refusal can't be
    // due to their length.
    const std::vector<std::vector<std::uint8_t>> vRefused = {
        {9, 2, 1, 2, 3, 4, 5, 6, 7, 8, 0},      // version 2
        {11, 21, 1, 2, 3, 4, 5, 6, 7, 8},       // 21 is no refusal
        {12, 1, 2, 3, 4, 5, 6, 7, 8},           // no handshake id
        {9, 1, 1, 2, 3, 4, 5, 6, 7, 8, 5, 'z'}, // a password shorter than its length
    };
    for (const std::vector<std::uint8_t>& vBytes : vRefused)
    {
        HandshakeMessage oRead;
        EXPECT_FALSE(HandshakeMessage::Parse(vBytes.data(), vBytes.size(), oRead)) << int(vBytes[0]);
    }
}
