#include "Platform/Steam/ISteamFriends.h"

#include "Platform/Steam/ISteamMatchmaking.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Corvane::Core::Testing::TempFolder;

// The overlay is not drawn; the test hook stands for the player who picks a friend in the invitation
// dialog: only that dialog, only a friend, only to the lobby the user is in.
TEST(ISteamFriendsTest, TheInvitationDialogInvitesTheHooksFriendToTheUsersLobby)
{
    struct Case
    {
        const char* szInvitee; // the hook's value, null for none
        const char* szDialog;
        bool bInLobby;
        bool bInvited;
    };
    const Case aCases[] = {
        {"3", "LobbyInvite", true, true},   {"4", "LobbyInvite", true, false}, // 4 is no friend of Ann's
        {"3", "Friends", true, false},      {nullptr, "LobbyInvite", true, false},
        {"3x", "LobbyInvite", true, false}, {"", "LobbyInvite", true, false},
        {"3", "LobbyInvite", false, false}, {"3", nullptr, true, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.szInvitee ? oCase.szInvitee : "(none)") + " " +
                     (oCase.szDialog ? oCase.szDialog : "(null)") + (oCase.bInLobby ? " in a lobby" : ""));
        TempFolder oFolder;
        SteamRegistry oRegistry(oFolder.GetPath());
        SteamUserConfig oAnn;
        oAnn.m_uId = 1;
        oAnn.m_vFriends = {3};
        ISteamMatchmaking oAnnsLobbies(oAnn, oRegistry);
        ISteamFriends oAnnsFriends(oAnn, oRegistry, oAnnsLobbies);
        const std::uint64_t uLobby =
            oCase.bInLobby ? oAnnsLobbies.CreateLobby(false, "room", 4, "127.0.0.1", 60000) : 0;
        ASSERT_TRUE(!oCase.bInLobby || uLobby != 0);
        if (oCase.szInvitee != nullptr)
        {
            ::setenv("GW_STEAM_INVITE_ON_OVERLAY", oCase.szInvitee, 1);
        }
        oAnnsFriends.ActivateGameOverlay(oCase.szDialog);
        ::unsetenv("GW_STEAM_INVITE_ON_OVERLAY");
        for (std::uint64_t uUser : {3, 4})
        {
            SteamUserConfig oOther;
            oOther.m_uId = uUser;
            ISteamMatchmaking oOthersLobbies(oOther, oRegistry);
            EXPECT_EQ(oOthersLobbies.TakeInvitation(), oCase.bInvited && uUser == 3 ? uLobby : 0) << uUser;
        }
    }
}
