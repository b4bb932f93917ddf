/*
 * Drives a RoomService through its error codes and the results of RakNet lobby messages, and
 * checks what comes out: the message box shown, the calls made on the manager, the room state.
 * Messages go in through CallCallback or ShowError; the service answers through the message box
 * manager and through its manager, which here only records. Answering a box runs its Lua retry, so
 * the tests also read a Lua global. State builds up within a test, so the order of its steps
 * matters.
 */
#include "Common/Racing/Network/RoomService.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Client_Logoff.h"
#include "Platform/RakNet/Console_CreateRoom.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"
#include "tests/Support/Racing/OnlineFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

using Corvane::Game::MessageBoxManager;

namespace
{

// Stands in for a platform's room service: a join is only noted down, and its outcome comes when
// the test delivers a Console_JoinRoom message itself.
class ListedRoomService : public RoomService
{
public:
    using RoomService::RoomService;
    void JoinRoomAt(int iIndex) override { m_vJoined.push_back(iIndex); }
    void OnSessionLeft() override {}
    void CloseRoom() override {}
    void ReopenRoom() override {}
    int GetSearchResultCount(RakNet::Lobby2Message*) override { return m_iRooms; }

    // The size of the search result, whatever message is asked about. At 0, a successful search
    // finds nothing to join.
    int m_iRooms = 0;
    std::vector<int> m_vJoined;
};

// A manager whose current room service is a ListedRoomService, and which writes down what the service asks
// of it instead of doing it.
class RecordingManager : public RakNetNetworkManager
{
public:
    RecordingManager()
    {
        // The raw pointer is taken before the move, because pService is null once it has been
        // handed to SetRoomServices.
        auto pService = std::make_unique<ListedRoomService>(this);
        m_pService = pService.get();
        SetRoomServices(std::move(pService), nullptr);
    }
    void Disconnect() override { m_vCalls.push_back("disconnect"); }
    void StopNetwork() override { m_vCalls.push_back("stop"); }
    void ShutdownNetwork() override { m_vCalls.push_back("shutdown"); }
    void OnNetworkStarted() override { m_vCalls.push_back("started"); }

    // Not owned: it points at the service handed over in the constructor.
    ListedRoomService* m_pService;
    std::vector<std::string> m_vCalls;
};

class RoomServiceTest : public OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The retry of a box hosts a public room: here it writes down its argument.
        Corvane::Core::LuaScript::GetInstance()->DoString(
            "NetworkManager = { CreateMatch = function(self, b) Retried = tostring(b) end }");
    }

    // The last box shown, or "" when the count of boxes did not grow.
    static std::string NewBox(std::size_t uBefore)
    {
        const std::vector<std::string> vBoxes = GetBoxes();
        // Only the newest box is returned, so of two boxes shown in one step the earlier one goes
        // unnoticed.
        return vBoxes.size() > uBefore ? vBoxes.back() : "";
    }

    // Answers the box on top with yes and says whether it hosted a public room.
    static bool Retries()
    {
        lua_State* pState = Corvane::Core::LuaScript::GetInstance()->GetState();
        // Clears the result of an earlier retry, which would otherwise count for this box too.
        Corvane::Core::LuaScript::GetInstance()->DoString("Retried = nil");
        MessageBoxManager::GetInstance().QueueAnswer(Corvane::Game::E_MESSAGEBOX_ANSWER_FIRST);
        MessageBoxManager::GetInstance().Update();
        lua_getglobal(pState, "Retried");
        // CreateMatch(false) stores the text "false" and gives true here. CreateMatch(true) stores
        // "true" and no call leaves nil, and both give false. The lua_isstring test comes first
        // because lua_tostring returns null for nil, which std::string must not be built from.
        const bool bRetried = lua_isstring(pState, -1) && std::string(lua_tostring(pState, -1)) == "false";
        lua_pop(pState, 1);
        return bRetried;
    }

    // Must stay declared before m_oService, whose initializer reads m_pService from the
    // constructed manager.
    RecordingManager m_oManager;
    ListedRoomService& m_oService = *m_oManager.m_pService;
};

TEST_F(RoomServiceTest, EachErrorCodeHidesTheProgressBoxShowsItsBoxAndLeavesTheServiceIdle)
{
    struct Case
    {
        int m_iCode;
        const char* m_szBox;
        // The first call expected on the manager, "" for none. Later calls are not compared.
        const char* m_szCalls;
        bool m_bRetry;
    };
    // Box and manager call are independent: 7 and 8 show a box without touching the manager. Only
    // 14 and 16 offer a retry, 16 because it is shown here without a join message.
    const std::vector<Case> vCases = {
        {2, "", "", false},
        {3, "NetworkCreateFailed", "stop", false},
        {4, "NetworkServerUnavailable", "stop", false},
        {5, "NetworkServerBusy", "stop", false},
        {6, "NetworkServerMaintenance", "stop", false},
        {7, "X360NoOnlinePrivilege", "", false},
        {8, "XboxLiveNotConnected", "", false},
        {9, "NetworkCreateFailed", "stop", false},
        {10, "NetworkCreateFailed", "stop", false},
        {11, "", "", false},
        {12, "", "", false},
        {13, "NetworkSearchFailed", "disconnect", false},
        {14, "NetworkCreatePrompt", "disconnect", true},
        {15, "NetworkCreateFailed", "disconnect", false},
        {16, "NetworkJoiningFailed", "disconnect", true},
        {17, "NetworkSigninError", "stop", false},
        {18, "NetworkCreateFailed", "stop", false},
        {19, "", "", false},
        {20, "", "", false},
        {21, "", "", false},
        {22, "", "", false},
        {23, "RoomAlreadyExists", "disconnect", false},
        {24, "WrongLobbyInfos", "disconnect", false},
        {25, "", "", false},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_iCode);
        m_oService.QuickSearch();
        MessageBoxManager::GetInstance().PopMessageBox(2, "NetworkSearchingRoom", 0, nullptr, nullptr);
        // Counted after the progress box is pushed, so that NewBox reports only what ShowError
        // adds.
        const std::size_t uBefore = GetBoxes().size();
        m_oManager.m_vCalls.clear();
        m_oService.ShowError(oCase.m_iCode);
        EXPECT_FALSE(MessageBoxManager::GetInstance().IsMessageBoxShown(2));
        EXPECT_EQ(NewBox(uBefore), oCase.m_szBox);
        EXPECT_EQ(m_oManager.m_vCalls.empty() ? "" : m_oManager.m_vCalls.front(),
                  std::string(oCase.m_szCalls));
        EXPECT_EQ(m_oService.GetState(), RoomService::E_STATE_IDLE);
        // Codes without a box skip this part, as there is no error box to answer.
        if (*oCase.m_szBox != '\0')
        {
            EXPECT_TRUE(MessageBoxManager::GetInstance().IsMessageBoxShown(3));
            EXPECT_EQ(Retries(), oCase.m_bRetry);
        }
        MessageBoxManager::GetInstance().HideMessageBox();
    }
}

// A failed join shows the box of its result code; without a message it counts as a time-out.
TEST_F(RoomServiceTest, AJoinFailureShowsTheBoxOfItsResult)
{
    struct Case
    {
        int m_iResult; // -1: no message
        const char* m_szBox;
        bool m_bRetry;
    };
    // The same box does not mean the same answer: 241 and 243 both show NetworkRoomDontExist, but
    // only 241 retries. Result 7 ends like the missing message.
    for (const Case& oCase :
         {Case{-1, "NetworkJoiningFailed", true}, Case{240, "NetworkRoomFull", false},
          Case{241, "NetworkRoomDontExist", true}, Case{243, "NetworkRoomDontExist", false},
          Case{246, "NetworkJoiningFailed", true}, Case{7, "NetworkJoiningFailed", true}})
    {
        SCOPED_TRACE(oCase.m_iResult);
        RakNet::Console_JoinRoom oJoin;
        oJoin.resultCode = static_cast<RakNet::Lobby2ResultCode>(oCase.m_iResult);
        m_oService.ShowError(16, oCase.m_iResult < 0 ? nullptr : &oJoin);
        EXPECT_EQ(GetBoxes().back(), oCase.m_szBox);
        EXPECT_EQ(Retries(), oCase.m_bRetry);
    }
}

// The provider's results: successes move the session on, failures end in their error box.
TEST_F(RoomServiceTest, TheProvidersResultsMoveTheSessionOnOrShowTheirErrors)
{
    // Delivers one message with the given result to the service, as its callback, and returns the
    // box that this raised. The calls recorded by the manager are not cleared in between, so the
    // checks below read the newest with back().
    auto fnBoxAfter = [this](RakNet::Lobby2Message& oMessage, RakNet::Lobby2ResultCode eResult)
    {
        const std::size_t uBefore = GetBoxes().size();
        oMessage.resultCode = eResult;
        oMessage.CallCallback(&m_oService);
        return NewBox(uBefore);
    };
    RakNet::Client_Login oLogin;
    EXPECT_EQ(fnBoxAfter(oLogin, static_cast<RakNet::Lobby2ResultCode>(2)), "NetworkSigninError");
    EXPECT_EQ(fnBoxAfter(oLogin, RakNet::L2RC_SUCCESS), "");
    EXPECT_EQ(m_oManager.m_vCalls.back(), "started");
    RakNet::Client_Logoff oLogoff;
    // A failed logoff still shuts the network down, and without a box.
    EXPECT_EQ(fnBoxAfter(oLogoff, static_cast<RakNet::Lobby2ResultCode>(2)), "");
    EXPECT_EQ(m_oManager.m_vCalls.back(), "shutdown");
    RakNet::Console_SearchRooms oSearch;
    EXPECT_EQ(fnBoxAfter(oSearch, static_cast<RakNet::Lobby2ResultCode>(2)), "NetworkSearchFailed");
    EXPECT_EQ(fnBoxAfter(oSearch, RakNet::L2RC_SUCCESS), "NetworkCreatePrompt");
    // With two rooms listed, the search joins index 0. The first "room full" moves on to index 1
    // without a box; the second finds the list used up and offers to create a room instead. That
    // gives the joins {0, 1}.
    m_oService.m_iRooms = 2;
    EXPECT_EQ(fnBoxAfter(oSearch, RakNet::L2RC_SUCCESS), "");
    RakNet::Console_JoinRoom oJoin;
    EXPECT_EQ(fnBoxAfter(oJoin, RakNet::L2RC_Console_JoinRoom_ROOM_FULL), "");
    EXPECT_EQ(fnBoxAfter(oJoin, RakNet::L2RC_Console_JoinRoom_ROOM_FULL), "NetworkCreatePrompt");
    EXPECT_EQ(m_oService.m_vJoined, (std::vector<int>{0, 1}));
    EXPECT_EQ(fnBoxAfter(oJoin, RakNet::L2RC_SUCCESS), "");
    EXPECT_EQ(m_oManager.GetState(), NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    EXPECT_TRUE(m_oManager.IsInRoom());
    EXPECT_TRUE(m_oService.IsInRoom());
    RakNet::Console_CreateRoom oCreate;
    EXPECT_EQ(fnBoxAfter(oCreate, static_cast<RakNet::Lobby2ResultCode>(2)), "NetworkCreateFailed");
    RakNet::Console_LeaveRoom oLeave;
    // Reset first, so that the check below proves that even a failed leave marks the room as left.
    m_oManager.SetRoomLeft(false);
    EXPECT_EQ(fnBoxAfter(oLeave, static_cast<RakNet::Lobby2ResultCode>(2)), "");
    EXPECT_TRUE(m_oManager.IsRoomLeft());
}

// Outside a room, LeaveRoom marks the room as left at once. Inside one it clears the service's
// in-room flag right away, but the manager's mark stays false when the call returns.
TEST_F(RoomServiceTest, LeavingWithoutARoomIsDoneAtOnceAndTheBaseAnswersWithTheGameName)
{
    m_oManager.SetRoomLeft(false);
    m_oService.LeaveRoom();
    EXPECT_TRUE(m_oManager.IsRoomLeft());
    m_oService.SetInRoom(true);
    m_oManager.SetRoomLeft(false);
    m_oService.LeaveRoom();
    EXPECT_FALSE(m_oManager.IsRoomLeft());
    EXPECT_FALSE(m_oService.IsInRoom());
    EXPECT_EQ(m_oService.GetPingResponse(), "Gritway PC");
    // The text has 10 characters; the length also counts the terminating zero, hence 11.
    EXPECT_EQ(m_oService.GetPingResponseLength(), 11u);
    // No search has run in this test, so there is no next room to try.
    EXPECT_FALSE(m_oService.JoinNextRoom());
    EXPECT_FALSE(m_oService.IsLan());
}

} // namespace
