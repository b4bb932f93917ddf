/*
 * Drives a lobby client with two callback interfaces attached and checks who hears about each
 * result. A message enters SendMsg, is stamped with the answer chosen by the test, and goes out
 * through CallCallbacks. The recorders turn each call into a line of text, so one comparison
 * covers the overload chosen, the code and the order. A plain client is tried last.
 */
#include "Platform/RakNet/Lobby2Client.h"

#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Lobby2Callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RakNet;

namespace
{

// A provider's client that answers each request at once with its result code.
class AnsweringClient : public Lobby2Client
{
public:
    void SendMsg(Lobby2Message* pMessage) override
    {
        // The code has to be stored before the callbacks run, because the recorders read it from
        // the message.
        pMessage->resultCode = m_eAnswer;
        CallCallbacks(pMessage);
    }
    Lobby2ResultCode m_eAnswer = L2RC_SUCCESS;
};

class RecordingCallbacks : public Lobby2Callbacks
{
public:
    void MessageResult(Client_Login* pMessage) override { m_vLog.push_back("login " + Code(pMessage)); }
    void MessageResult(Console_JoinRoom* pMessage) override { m_vLog.push_back("join " + Code(pMessage)); }
    void ExecuteDefaultResult(Lobby2Message* pMessage) override
    {
        m_vLog.push_back("default " + Code(pMessage));
    }

    std::vector<std::string> m_vLog;

private:
    static std::string Code(const Lobby2Message* pMessage) { return std::to_string(pMessage->resultCode); }
};

} // namespace

TEST(Lobby2ClientTest, AResultReachesTheOverloadOfItsKindOnEveryInterfaceAndTheRestTheDefault)
{
    AnsweringClient oClient;
    RecordingCallbacks oFirst;
    RecordingCallbacks oSecond;
    EXPECT_NE(oFirst.GetCallbackId(), oSecond.GetCallbackId());
    oClient.AddCallbackInterface(&oFirst);
    oClient.AddCallbackInterface(&oSecond);
    // A second add of the same interface must not double its results: oFirst logs a single "login
    // 0".
    oClient.AddCallbackInterface(&oFirst);
    Client_Login oLogin;
    EXPECT_EQ(oLogin.resultCode, L2RC_PROCESSING);
    oClient.SendMsg(&oLogin);
    oClient.m_eAnswer = L2RC_Console_JoinRoom_ROOM_FULL;
    Console_JoinRoom oJoin;
    oClient.SendMsg(&oJoin);
    oClient.RemoveCallbackInterface(&oSecond);
    Console_LeaveRoom oLeave;
    oClient.SendMsg(&oLeave);
    // Success prints as 0. oLeave also gets 240, since m_eAnswer still holds the room-full code
    // from the join.
    EXPECT_EQ(oFirst.m_vLog, (std::vector<std::string>{"login 0", "join 240", "default 240"}));
    EXPECT_EQ(oSecond.m_vLog, (std::vector<std::string>{"login 0", "join 240"}));
    Lobby2Client oLocal;
    oLocal.AddCallbackInterface(&oFirst);
    oLocal.SendMsg(&oLeave);
    // The base client's SendMsg calls no callback here, so the log stays at three entries.
    EXPECT_EQ(oFirst.m_vLog.size(), 3u);
}
