#include "Platform/Steam/ISteamMatchmaking.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using Corvane::Core::Testing::TempFolder;

namespace
{

// Users of one machine: each with its own view of the shared registry, as separate processes have.
class ISteamMatchmakingTest : public testing::Test
{
protected:
    struct User
    {
        SteamUserConfig m_oConfig;
        std::unique_ptr<SteamRegistry> m_pRegistry;
        std::unique_ptr<ISteamMatchmaking> m_pMatchmaking;
    };

    ISteamMatchmaking& AddUser(std::uint64_t uId, std::vector<std::uint64_t> vFriends = {})
    {
        auto pUser = std::make_unique<User>();
        pUser->m_oConfig.m_uId = uId;
        pUser->m_oConfig.m_vFriends = vFriends;
        pUser->m_pRegistry = std::make_unique<SteamRegistry>(m_oFolder.GetPath());
        pUser->m_pRegistry->Change(
            [&](SteamRegistryData& oData)
            {
                oData.m_vUsers.push_back({uId, "user" + std::to_string(uId), vFriends});
                return true;
            });
        pUser->m_pMatchmaking = std::make_unique<ISteamMatchmaking>(pUser->m_oConfig, *pUser->m_pRegistry);
        m_vUsers.push_back(std::move(pUser));
        return *m_vUsers.back()->m_pMatchmaking;
    }
    static std::uint64_t Create(ISteamMatchmaking& oUser, bool bPublic, int iLimit = 4)
    {
        return oUser.CreateLobby(bPublic, "room", iLimit, "127.0.0.1", 60000);
    }

    TempFolder m_oFolder;
    std::vector<std::unique_ptr<User>> m_vUsers;
};

} // namespace

// A search lists joinable lobbies the user may see, in creation order, full ones too; a join of a full,
// closed, hidden or missing lobby is refused with its code.
TEST_F(ISteamMatchmakingTest, SearchAndJoinFollowTheLobbiesRules)
{
    ISteamMatchmaking& oAnn = AddUser(1, {3});
    ISteamMatchmaking& oBob = AddUser(2);
    ISteamMatchmaking& oCid = AddUser(3);
    ISteamMatchmaking& oDan = AddUser(4);
    const std::uint64_t uFull = Create(oBob, true, 1);
    const std::uint64_t uFriendsOnly = Create(oAnn, false);
    const std::uint64_t uClosed = Create(oDan, true);
    ASSERT_TRUE(oDan.SetLobbyJoinable(uClosed, false));
    const std::uint64_t uOpen = Create(oDan, true);
    EXPECT_EQ(oCid.RequestLobbyList(), (std::vector<std::uint64_t>{uFull, uFriendsOnly, uOpen}));
    EXPECT_EQ(oDan.RequestLobbyList(), (std::vector<std::uint64_t>{uFull})); // its own are left out
    struct Case
    {
        ISteamMatchmaking* pUser;
        std::uint64_t uLobby;
        int iCode;
    };
    const Case aCases[] = {
        {&oCid, uFull, ISteamMatchmaking::s_iLobbyFull},
        {&oCid, uClosed, ISteamMatchmaking::s_iLobbyClosed},
        {&oDan, uFriendsOnly, ISteamMatchmaking::s_iLobbyClosed},
        {&oCid, 999, ISteamMatchmaking::s_iNoSuchLobby},
        {&oCid, uFriendsOnly, ISteamMatchmaking::s_iJoined},
        {&oCid, uFriendsOnly, ISteamMatchmaking::s_iLobbyClosed}, // a member already
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oCase.pUser->JoinLobby(oCase.uLobby, "127.0.0.1", 60003), oCase.iCode) << oCase.uLobby;
    }
    EXPECT_EQ(oCid.GetCurrentLobby(), uFriendsOnly);
}

// A joiner is shown to the others only once announced; the owner's leave passes the lobby to the earliest
// member still there; only the owner may close it; the last to leave removes it.
TEST_F(ISteamMatchmakingTest, MembersAreAnnouncedAndOwnershipPassesToTheEarliestMember)
{
    ISteamMatchmaking& oAnn = AddUser(1);
    ISteamMatchmaking& oBob = AddUser(2);
    ISteamMatchmaking& oCid = AddUser(3);
    const std::uint64_t uLobby = Create(oAnn, true);
    ASSERT_EQ(oBob.JoinLobby(uLobby, "127.0.0.1", 60001), ISteamMatchmaking::s_iJoined);
    ASSERT_EQ(oCid.JoinLobby(uLobby, "127.0.0.1", 60002), ISteamMatchmaking::s_iJoined);
    EXPECT_EQ(oAnn.GetAnnouncedMembers(uLobby).size(), 1u);
    oCid.AnnounceMember(uLobby);
    oBob.AnnounceMember(uLobby);
    const std::vector<SteamRegistryData::Member> vMembers = oAnn.GetAnnouncedMembers(uLobby);
    ASSERT_EQ(vMembers.size(), 3u);
    EXPECT_EQ(vMembers[1].m_uUser, 2u);
    EXPECT_EQ(vMembers[1].m_uPort, 60001);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(oBob.SetLobbyJoinable(uLobby, false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("does not own that lobby"), std::string::npos);
    oAnn.LeaveLobby(uLobby);
    EXPECT_EQ(oCid.GetLobbyOwner(uLobby), 2u);
    EXPECT_EQ(oAnn.GetCurrentLobby(), 0u);
    EXPECT_TRUE(oBob.SetLobbyJoinable(uLobby, false));
    EXPECT_TRUE(oAnn.RequestLobbyList().empty());
    oBob.LeaveLobby(uLobby);
    oCid.LeaveLobby(uLobby);
    EXPECT_EQ(oAnn.GetLobbyOwner(uLobby), 0u);
    EXPECT_EQ(oAnn.JoinLobby(uLobby, "127.0.0.1", 60000), ISteamMatchmaking::s_iNoSuchLobby);
}

// A next id set back below a lobby's own never gives that id again.
TEST_F(ISteamMatchmakingTest, ANewLobbyNeverTakesAnIdInUse)
{
    ISteamMatchmaking& oAnn = AddUser(1);
    ISteamMatchmaking& oBob = AddUser(2);
    const std::uint64_t uFirst = Create(oAnn, true);
    SteamRegistry(m_oFolder.GetPath())
        .Change(
            [](SteamRegistryData& oData)
            {
                oData.m_uNextLobby = 1;
                return true;
            });
    const std::uint64_t uSecond = Create(oBob, true);
    EXPECT_NE(uSecond, uFirst);
    EXPECT_TRUE(oBob.SetLobbyJoinable(uSecond, false));
    EXPECT_EQ(oAnn.RequestLobbyList(), std::vector<std::uint64_t>{});
}

TEST_F(ISteamMatchmakingTest, AnInvitationIsTakenOnceByItsUser)
{
    ISteamMatchmaking& oAnn = AddUser(1);
    ISteamMatchmaking& oBob = AddUser(2);
    const std::uint64_t uLobby = Create(oAnn, false);
    EXPECT_FALSE(oAnn.InviteUserToLobby(0, 2));
    ASSERT_TRUE(oAnn.InviteUserToLobby(uLobby, 2));
    EXPECT_EQ(oAnn.TakeInvitation(), 0u);
    EXPECT_EQ(oBob.TakeInvitation(), uLobby);
    EXPECT_EQ(oBob.TakeInvitation(), 0u);
}
