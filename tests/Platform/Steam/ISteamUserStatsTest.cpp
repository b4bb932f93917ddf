/*
 * Checks the achievements file and the leaderboards of the user statistics. Achievements are names
 * kept in memory and written to a text file, one per line, so the tests compare both the answers
 * and the file's text. Leaderboards live in a registry folder that several users share, and their
 * calls answer later through call results. BoardUser hides that delay: it starts a call, binds the
 * handler, runs the callbacks and returns what the handler stored.
 */
#include "Platform/Steam/ISteamUserStats.h"

#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamApi.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Corvane::Core::Testing::TempFolder;

TEST(ISteamUserStatsTest, NamesThatCannotBeStoredAreRefused)
{
    TempFolder oUser;
    ISteamUserStats oStats(oUser.GetPath() / "Achievements.txt");
    const std::string sLongest(ISteamUserStats::s_uMaxNameLength, 'A');
    struct Case
    {
        std::string sName;
        bool bAccepted;
    };
    // The longest permitted name and the same name with one more letter mark both sides of the
    // limit. A line break would split one name into two lines of the file, and the other control
    // character is refused as well.
    const Case aCases[] = {
        {"ACHIEVEMENT_VROOM", true}, {sLongest, true},    {sLongest + "A", false}, {"", false},
        {"TWO\nLINES", false},       {"TAB\tBED", false},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oStats.SetAchievement(oCase.sName.c_str()), oCase.bAccepted) << oCase.sName;
        bool bAchieved = false;
        EXPECT_EQ(oStats.GetAchievement(oCase.sName.c_str(), &bAchieved) && bAchieved, oCase.bAccepted);
    }
    EXPECT_FALSE(oStats.SetAchievement(nullptr));
    // Refused calls count too: six cases and the null name make 7.
    EXPECT_EQ(oStats.GetSetAchievementCallCount(), static_cast<int>(std::size(aCases)) + 1);
    // The names are written in sorted order, not in the order they were set: the run of A's
    // precedes ACHIEVEMENT_VROOM because A sorts before C at the second letter.
    EXPECT_EQ(TempFolder::ReadFile(oUser.GetPath() / "Achievements.txt"), sLongest + "\nACHIEVEMENT_VROOM\n");
}

// The file is the user's: damaged lines are skipped, the rest is kept, and the next write leaves a clean
// file with no temporary beside it.
TEST(ISteamUserStatsTest, ADamagedFileKeepsItsGoodLines)
{
    TempFolder oUser;
    // The damage covers a Windows line end, an empty line, an overlong name and a control
    // character. The first name must lose its carriage return, and LAST must be read although no
    // line break ends it.
    oUser.WriteFile("Achievements.txt",
                    "ACHIEVEMENT_CRASHER\r\n\n" + std::string(200, 'X') + "\nBAD\x01NAME\nLAST");
    ISteamUserStats oStats(oUser.GetPath() / "Achievements.txt");
    bool bAchieved = false;
    EXPECT_TRUE(oStats.GetAchievement("ACHIEVEMENT_CRASHER", &bAchieved) && bAchieved);
    EXPECT_TRUE(oStats.GetAchievement("LAST", &bAchieved) && bAchieved);
    EXPECT_TRUE(oStats.SetAchievement("ACHIEVEMENT_VROOM"));
    EXPECT_EQ(TempFolder::ReadFile(oUser.GetPath() / "Achievements.txt"),
              "ACHIEVEMENT_CRASHER\nACHIEVEMENT_VROOM\nLAST\n");
    EXPECT_FALSE(std::filesystem::exists(oUser.GetPath() / "Achievements.txt.tmp"));
}

TEST(ISteamUserStatsTest, AFolderThatCannotBeWrittenKeepsTheAchievementForTheRun)
{
    TempFolder oUser;
    // A plain file stands where the parent folder should be, so creating the achievements file
    // fails whatever rights the test runs with.
    oUser.WriteFile("Blocker", "a file where the folder should be");
    ISteamUserStats oStats(oUser.GetPath() / "Blocker" / "Achievements.txt");
    // False reports that the write failed, yet the name stays in memory and the query below finds
    // it.
    EXPECT_FALSE(oStats.SetAchievement("ACHIEVEMENT_VROOM"));
    bool bAchieved = false;
    EXPECT_TRUE(oStats.GetAchievement("ACHIEVEMENT_VROOM", &bAchieved) && bAchieved);
}

namespace
{

// A user of the boards, as one process sees them, with the answers its calls got.
class BoardUser
{
public:
    // The user gets a registry object of its own on the given folder, so what users learn of each
    // other's scores passes through that folder.
    BoardUser(const std::filesystem::path& oRegistry, std::uint64_t uId, std::vector<std::uint64_t> vFriends,
              bool bOffline = false)
        : m_oRegistry(oRegistry)
    {
        m_oConfig.m_uId = uId;
        m_oConfig.m_vFriends = std::move(vFriends);
        m_oConfig.m_bOffline = bOffline;
        // The statistics object is given pointers to the configuration and registry members, so
        // those are declared before it and destroyed after it. They also tie the user to its place
        // in memory: it must not be moved or copied bytewise.
        m_pStats =
            std::make_unique<ISteamUserStats>(oRegistry / "Achievements.txt", &m_oConfig, &m_oRegistry);
    }

    SteamLeaderboard_t Find(const char* szName)
    {
        // The handler must be bound before the callbacks run, because running them is what
        // delivers the answer into m_uBoard.
        m_oFind.Set(m_pStats->FindLeaderboard(szName), this, &BoardUser::OnFound);
        SteamAPI_RunCallbacks();
        return m_uBoard;
    }
    bool Upload(SteamLeaderboard_t uBoard, std::int32_t iScore)
    {
        m_oUpload.Set(m_pStats->UploadLeaderboardScore(uBoard, k_ELeaderboardUploadScoreMethodKeepBest,
                                                       iScore, nullptr, 0),
                      this, &BoardUser::OnUploaded);
        SteamAPI_RunCallbacks();
        return m_bUploaded;
    }
    // "user:rank:score" per row.
    std::vector<std::string> Download(SteamLeaderboard_t uBoard, ELeaderboardDataRequest eRequest, int iStart,
                                      int iEnd)
    {
        // For a global request the range is in ranks counted from 1; around the user it is in
        // offsets from the user's own row, where 0 is that row.
        m_oDownload.Set(m_pStats->DownloadLeaderboardEntries(uBoard, eRequest, iStart, iEnd), this,
                        &BoardUser::OnDownloaded);
        SteamAPI_RunCallbacks();
        return m_vRows;
    }

private:
    void OnFound(LeaderboardFindResult_t* pResult, bool)
    {
        m_uBoard = pResult->m_uFound ? pResult->m_uBoard : 0;
    }
    void OnUploaded(LeaderboardScoreUploaded_t* pResult, bool) { m_bUploaded = pResult->m_uSuccess != 0; }
    void OnDownloaded(LeaderboardScoresDownloaded_t* pResult, bool)
    {
        // Rows of an earlier download must go first, or an answer without entries would seem to
        // return them again.
        m_vRows.clear();
        for (int i = 0; i < pResult->m_iEntryCount; ++i)
        {
            LeaderboardEntry_t oEntry;
            EXPECT_TRUE(m_pStats->GetDownloadedLeaderboardEntry(pResult->m_uEntries, i, &oEntry, nullptr, 0));
            m_vRows.push_back(std::to_string(oEntry.m_uUser) + ":" + std::to_string(oEntry.m_iGlobalRank) +
                              ":" + std::to_string(oEntry.m_iScore));
        }
    }

    SteamUserConfig m_oConfig;
    SteamRegistry m_oRegistry;
    std::unique_ptr<ISteamUserStats> m_pStats;
    CCallResult<BoardUser, LeaderboardFindResult_t> m_oFind;
    CCallResult<BoardUser, LeaderboardScoreUploaded_t> m_oUpload;
    CCallResult<BoardUser, LeaderboardScoresDownloaded_t> m_oDownload;
    SteamLeaderboard_t m_uBoard = 0;
    bool m_bUploaded = false;
    std::vector<std::string> m_vRows;
};

} // namespace

// Lower times rank first, from rank 1; an upload keeps the user's best; around the user and of friends
// the rows come by global rank.
TEST(ISteamUserStatsTest, BoardsKeepTheBestScoreAndServeRanksAroundTheUserAndFriends)
{
    TempFolder oRegistry;
    // The board is placed in the registry beforehand, as looking up an unknown name gives 0 and
    // does not create a board.
    oRegistry.WriteFile("Registry.gws", "gwsteam 1\nboard 1 LAPS\n");
    BoardUser oAnn(oRegistry.GetPath(), 1, {3});
    BoardUser oBob(oRegistry.GetPath(), 2, {});
    BoardUser oCid(oRegistry.GetPath(), 3, {});
    const SteamLeaderboard_t uBoard = oAnn.Find("LAPS");
    ASSERT_NE(uBoard, 0u);
    EXPECT_EQ(oAnn.Find("MISSING"), 0u);
    // Ann's 63000 is worse than her 62000 and changes nothing, while 60500 replaces it. The final
    // order is Ann 60500, Bob 61000, Cid 64000.
    for (const auto& [pUser, iScore] :
         {std::pair{&oAnn, 62000}, std::pair{&oBob, 61000}, std::pair{&oCid, 64000}, std::pair{&oAnn, 63000},
          std::pair{&oAnn, 60500}})
    {
        // An upload that does not beat the stored score still reports success.
        EXPECT_TRUE(pUser->Upload(uBoard, iScore));
    }
    EXPECT_FALSE(oAnn.Upload(99, 1000));
    EXPECT_EQ(oBob.Download(uBoard, k_ELeaderboardDataRequestGlobal, 1, 10),
              (std::vector<std::string>{"1:1:60500", "2:2:61000", "3:3:64000"}));
    EXPECT_EQ(oBob.Download(uBoard, k_ELeaderboardDataRequestGlobal, 2, 2),
              (std::vector<std::string>{"2:2:61000"}));
    // Cid is third, so the offsets -1 to 0 cover ranks 2 and 3.
    EXPECT_EQ(oCid.Download(uBoard, k_ELeaderboardDataRequestGlobalAroundUser, -1, 0),
              (std::vector<std::string>{"2:2:61000", "3:3:64000"}));
    // Friends' rows include the user's own and keep their global ranks, hence 1 and 3 with no 2.
    // The range of 1 to 1 does not cut them to one row.
    EXPECT_EQ(oAnn.Download(uBoard, k_ELeaderboardDataRequestFriends, 1, 1),
              (std::vector<std::string>{"1:1:60500", "3:3:64000"}));
    EXPECT_TRUE(oAnn.Download(99, k_ELeaderboardDataRequestGlobal, 1, 10).empty());
}

// Logged off, no board is found, no row comes and no score is kept.
TEST(ISteamUserStatsTest, AUserNotLoggedOnReachesNoBoard)
{
    TempFolder oRegistry;
    // The board already holds a score, so an empty download must come from being offline and not
    // from an empty board.
    oRegistry.WriteFile("Registry.gws", "gwsteam 1\nboard 1 LAPS\nscore 1 2 500\n");
    BoardUser oOffline(oRegistry.GetPath(), 1, {}, true);
    EXPECT_EQ(oOffline.Find("LAPS"), 0u);
    // Board id 1 is passed directly, since the lookup gave 0; this shows that upload and download
    // refuse by themselves.
    EXPECT_FALSE(oOffline.Upload(1, 100));
    EXPECT_TRUE(oOffline.Download(1, k_ELeaderboardDataRequestGlobal, 1, 10).empty());
    EXPECT_EQ(TempFolder::ReadFile(oRegistry.GetPath() / "Registry.gws"),
              "gwsteam 1\nboard 1 LAPS\nscore 1 2 500\n");
}
