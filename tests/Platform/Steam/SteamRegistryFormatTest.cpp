#include "Platform/Steam/SteamRegistryFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const std::string s_sHeader = "gwsteam 1\n";

SteamRegistryData MakeFullRegistry()
{
    SteamRegistryData oData;
    oData.m_uNextLobby = 7;
    oData.m_vUsers = {{11, "Ann \xC3\xA9", {12, 13}}, {12, "", {}}};
    oData.m_vLobbies = {{5,
                         11,
                         false,
                         true,
                         4,
                         "ann's room",
                         {{11, true, "127.0.0.1", 60000}, {12, false, "127.0.0.1", 60001}}},
                        {6, 12, true, false, 2, "", {}}};
    oData.m_vInvitations = {{13, 5, 11}};
    oData.m_vBoards = {{1, "STATS_VIEW_LEADERBOARD_SPRINT01_A", {{11, 61000}, {12, -5}}}, {2, "B", {}}};
    oData.m_vAchievements = {{11, "ACHIEVEMENT_VROOM"}};
    return oData;
}

} // namespace

TEST(SteamRegistryFormatTest, EveryRecordKindReadsBackAsWritten)
{
    const SteamRegistryData oData = MakeFullRegistry();
    const std::string sText = SteamRegistryFormat::Write(oData);
    SteamRegistryData oRead;
    ASSERT_EQ(SteamRegistryFormat::Read(sText, oRead), 0) << sText;
    EXPECT_EQ(SteamRegistryFormat::Write(oRead), sText);
    EXPECT_EQ(oRead.m_uNextLobby, 7u);
    ASSERT_EQ(oRead.m_vUsers.size(), 2u);
    EXPECT_EQ(oRead.m_vUsers[0].m_sName, "Ann \xC3\xA9");
    EXPECT_EQ(oRead.m_vUsers[0].m_vFriends, (std::vector<std::uint64_t>{12, 13}));
    ASSERT_EQ(oRead.m_vLobbies.size(), 2u);
    EXPECT_FALSE(oRead.m_vLobbies[0].m_bPublic);
    ASSERT_EQ(oRead.m_vLobbies[0].m_vMembers.size(), 2u);
    EXPECT_FALSE(oRead.m_vLobbies[0].m_vMembers[1].m_bAnnounced);
    EXPECT_EQ(oRead.m_vLobbies[0].m_vMembers[1].m_uPort, 60001);
    EXPECT_EQ(oRead.m_vLobbies[1].m_iMemberLimit, 2);
    ASSERT_EQ(oRead.m_vBoards.size(), 2u);
    EXPECT_EQ(oRead.m_vBoards[0].m_vScores[1].m_iScore, -5);
    EXPECT_EQ(oRead.m_vAchievements[0].m_sName, "ACHIEVEMENT_VROOM");
    EXPECT_EQ(oRead.m_vInvitations[0].m_uTo, 13u);
}

// Each damaged record is skipped and counted; the good records around it stay.
TEST(SteamRegistryFormatTest, DamagedRecordsAreSkippedAndCounted)
{
    const std::string aDamaged[] = {
        "user 0 - -",                      // id 0
        "user 11 - -",                     // the id again
        "user 18446744073709551616 - -",   // past 64 bits
        "user 14 4 -",                     // half a hex byte
        "user 14 0a -",                    // a control character in a name
        "user 14 - 1,,2",                  // an empty friend id
        "user 14 -",                       // a field missing
        "user 14 - - extra",               // a field too many
        "lobby 5 11 1 1 4 -",              // the lobby id again
        "lobby 8 11 2 1 4 -",              // not a flag
        "lobby 8 11 1 1 5 -",              // more than four members
        "member 99 11 1 127.0.0.1 60000",  // no such lobby
        "member 5 11 1 127.0.0.1 60000",   // a member twice
        "member 5 14 1 127.0.0.300 60000", // not an address
        "member 5 14 1 127.0.0.1 0",       // port 0
        "board 3 NAME WITH SPACE",         // a field too many
        "board 3 BAD-NAME",                // not an API name
        "board 1 OTHER",                   // the handle again
        "score 9 11 5",                    // no such board
        "score 1 11 5",                    // a second score of the user
        "score 1 14 2147483648",           // past 32 bits
        "ach 11 ACHIEVEMENT_VROOM",        // twice
        "next 0",                          // id 0
        "teleport 1",                      // unknown kind
        "",                                // empty line
        std::string(SteamRegistryFormat::s_uMaxLine + 1, 'u'),
    };
    const std::string sGood = SteamRegistryFormat::Write(MakeFullRegistry());
    std::string sText = sGood;
    for (const std::string& sLine : aDamaged)
    {
        sText += sLine + "\n";
    }
    SteamRegistryData oRead;
    EXPECT_EQ(SteamRegistryFormat::Read(sText, oRead), static_cast<int>(std::size(aDamaged)));
    EXPECT_EQ(SteamRegistryFormat::Write(oRead), sGood);
}

TEST(SteamRegistryFormatTest, AFileWithoutItsFirstLineOrTooLargeReadsAsEmptyAndDamaged)
{
    SteamRegistryData oRead;
    EXPECT_EQ(SteamRegistryFormat::Read("", oRead), 0);
    const std::string aTexts[] = {
        "gwsteam 2\nnext 5\n",
        "next 5\n",
        "gwsteam 1",
        s_sHeader + "next 5\n" + std::string(SteamRegistryFormat::s_uMaxBytes, '\n'),
    };
    for (const std::string& sText : aTexts)
    {
        EXPECT_EQ(SteamRegistryFormat::Read(sText, oRead), 1) << sText.substr(0, 20);
        EXPECT_EQ(oRead.m_uNextLobby, 1u);
    }
}

// Counts past their bounds are refused record by record.
TEST(SteamRegistryFormatTest, RecordsPastTheirBoundsAreRefused)
{
    std::string sText = s_sHeader + "lobby 1 1 1 1 2 -\n";
    for (int i = 1; i <= 3; ++i)
    {
        sText += "member 1 " + std::to_string(i) + " 1 127.0.0.1 6000" + std::to_string(i) + "\n";
    }
    std::string sFriends = "1";
    for (std::size_t u = 2; u <= SteamRegistryFormat::s_uMaxFriends + 1; ++u)
    {
        sFriends += "," + std::to_string(u);
    }
    sText += "user 9 - " + sFriends + "\n";
    SteamRegistryData oRead;
    EXPECT_EQ(SteamRegistryFormat::Read(sText, oRead), 2);
    EXPECT_EQ(oRead.m_vLobbies[0].m_vMembers.size(), 2u);
    EXPECT_TRUE(oRead.m_vUsers.empty());
}

TEST(SteamRegistryFormatTest, DisplayNamesKeepWholeCharactersAndDropControlCharacters)
{
    struct Case
    {
        std::string sName;
        std::string sKept;
    };
    const std::string s63(63, 'a');
    const Case aCases[] = {
        {"Ann", "Ann"},
        {"A\nB\tC\x7F", "ABC"},
        {std::string(70, 'x'), std::string(64, 'x')},
        {s63 + "\xC3\xA9", s63}, // the two-byte character would pass 64 bytes
        {"\xC3", ""},            // a character cut short
        {"\x80"
         "b",
         "b"}, // a stray continuation byte
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(SteamRegistryFormat::ToDisplayName(oCase.sName), oCase.sKept) << oCase.sName;
    }
}
