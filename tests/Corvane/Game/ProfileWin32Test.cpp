/*
 * Checks how a Windows profile saves and loads one file per player, using a game profile that logs
 * the hooks it receives. A save shows its notice if asked to, takes the bytes from the game,
 * writes the file and hides the notice. A load shows its notice, reads the file into a load task,
 * hands that task to the game and hides the notice again. The fixture points the shared file
 * system controller at a temporary profile folder and puts the earlier one back afterwards. The
 * tests compare the order of the logged hooks, the result codes and the files on disk.
 */
#include "Corvane/Game/ProfileWin32.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using Corvane::Core::FileSystemController;
using Corvane::Core::Testing::TempFolder;
using Corvane::Game::ProfileBase;
using Corvane::Game::ProfileWin32;

namespace
{

// A game profile that logs every hook the engine calls and what the load task held at that moment.
class LoggingProfile : public ProfileWin32
{
public:
    void ShowSavingNotice() override
    {
        m_vCalls.push_back("ShowSavingNotice");
        m_vNoticeStates.push_back(GetProfileState());
    }
    void ShowLoadingNotice() override
    {
        m_vCalls.push_back("ShowLoadingNotice");
        m_vNoticeStates.push_back(GetProfileState());
    }
    void HideNotice() override { m_vCalls.push_back("HideNotice"); }
    // Copies the bytes while the task exists, since GetLoadTask gives null again once the load is
    // over. The size is passed along so that zero bytes inside the data are kept. The returned
    // value decides the load: false makes LoadAutoSave fail.
    bool OnLoadedGameData(int iPlayer) override
    {
        const Corvane::Game::SaveGameTask* pTask = GetLoadTask();
        m_vCalls.push_back("OnLoadedGameData " + std::to_string(iPlayer) + (pTask ? " task" : " no task"));
        if (pTask != nullptr)
        {
            m_sLoaded.assign(reinterpret_cast<const char*>(pTask->GetLoadedData()), pTask->GetLoadedSize());
        }
        return m_bAccept;
    }
    void ResetGameData(int iPlayer) override
    {
        m_vCalls.push_back("ResetGameData " + std::to_string(iPlayer));
    }
    // An empty m_sBytes gives null, which stands for a game that has nothing to save. Otherwise
    // the pointer refers to m_sBytes itself, so the string must stay unchanged until the save has
    // been written, and GetSaveDataSize must describe the same string.
    const std::uint8_t* PrepareSaveData(int iPlayer) override
    {
        m_vCalls.push_back("PrepareSaveData " + std::to_string(iPlayer));
        return m_sBytes.empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(m_sBytes.data());
    }
    std::size_t GetSaveDataSize() const override { return m_sBytes.size(); }

    std::vector<std::string> m_vCalls;
    std::vector<int> m_vNoticeStates; // the profile's state at each notice shown
    std::string m_sBytes = "save bytes";
    std::string m_sLoaded;
    bool m_bAccept = true;
};

class ProfileWin32Test : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oPrevious = FileSystemController::GetInstance().GetProfileFolder();
        // The fixture does not make the profile subfolder, so the profile has to do that before
        // its first file can be written.
        FileSystemController::GetInstance().SetProfileFolder(m_oFolder.GetPath() / "profile");
        m_oProfile.SetSaveName("Save");
        // The default description allows players 0 and 1; the tests use player 2 as the first one
        // without a slot.
        ASSERT_EQ(m_oProfile.Create(ProfileBase::Desc()), 0);
    }
    void TearDown() override { FileSystemController::GetInstance().SetProfileFolder(m_oPrevious); }

    // Declared before the profile, so it is destroyed after it.
    TempFolder m_oFolder;
    std::filesystem::path m_oPrevious;
    LoggingProfile m_oProfile;
};

} // namespace

TEST_F(ProfileWin32Test, ASaveAsksTheGameForItsBytesBetweenTheNoticesAndWritesOneFilePerSlot)
{
    EXPECT_EQ(m_oProfile.AutoSave(1, true), 0);
    EXPECT_EQ(m_oProfile.m_vCalls,
              (std::vector<std::string>{"ShowSavingNotice", "PrepareSaveData 1", "HideNotice"}));
    EXPECT_EQ(m_oProfile.GetCurrentPlayer(), 1);
    // The file name is the save name, the player's number and the extension, so player 1 gets
    // Save1.sav.
    EXPECT_EQ(m_oProfile.GetSavePath(1), m_oFolder.GetPath() / "profile" / "Save1.sav");
    EXPECT_EQ(TempFolder::ReadFile(m_oProfile.GetSavePath(1)), "save bytes");
    EXPECT_FALSE(std::filesystem::exists(m_oProfile.GetSavePath(0)));

    m_oProfile.m_vCalls.clear();
    m_oProfile.m_sBytes = "second";
    // With false as the second argument the save runs without notices, and the request for bytes
    // is the one hook left.
    EXPECT_EQ(m_oProfile.AutoSave(1, false), 0);
    EXPECT_EQ(m_oProfile.m_vCalls, (std::vector<std::string>{"PrepareSaveData 1"}));
    // The new text is shorter than the old one. Writing it over the start of the file without
    // cutting the rest would leave "secondytes".
    EXPECT_EQ(TempFolder::ReadFile(m_oProfile.GetSavePath(1)), "second");
    // Nothing but the save is left in the folder.
    int iEntries = 0;
    for ([[maybe_unused]] const auto& oEntry :
         std::filesystem::directory_iterator(m_oFolder.GetPath() / "profile"))
    {
        ++iEntries;
    }
    EXPECT_EQ(iEntries, 1);
}

// A save cut short leaves ".Save0.sav.tmp.<writer pid>.<n>"; the next save removes the ones whose writer is
// gone, and nothing else.
TEST_F(ProfileWin32Test, ASaveRemovesTheTemporaryFilesInterruptedSavesLeftBehind)
{
    // The parent process is running and is not this one, so its id serves as that of another live
    // writer.
    const std::string sRunning = std::to_string(::getppid());
    const char* const aLeft[] = {
        ".Save0.sav.tmp.2147483647.0", // no such process
        ".Save0.sav.tmp.2147483646.17",
    };
    // Each name misses the pattern in one respect: a writer that still runs, another slot, no
    // leading dot, or a writer id that is not a number.
    const std::string aKept[] = {
        ".Save0.sav.tmp." + sRunning + ".0", // a running process's save in progress
        ".Save1.sav.tmp.2147483647.0",       // another slot's
        "Save0.sav.tmp.2147483647.0",        // not a temporary name
        ".Save0.sav.tmp.x.0",
    };
    for (const char* szName : aLeft)
    {
        m_oFolder.WriteFile(std::string("profile/") + szName, "half a save");
    }
    for (const std::string& sName : aKept)
    {
        m_oFolder.WriteFile("profile/" + sName, "kept");
    }
    // The save is for slot 0, so only leftovers of Save0.sav are up for removal.
    ASSERT_EQ(m_oProfile.AutoSave(0, false), 0);
    const std::filesystem::path oFolder = m_oFolder.GetPath() / "profile";
    for (const char* szName : aLeft)
    {
        EXPECT_FALSE(std::filesystem::exists(oFolder / szName)) << szName;
    }
    for (const std::string& sName : aKept)
    {
        EXPECT_TRUE(std::filesystem::exists(oFolder / sName)) << sName;
    }
    EXPECT_EQ(TempFolder::ReadFile(m_oProfile.GetSavePath(0)), "save bytes");
}

TEST_F(ProfileWin32Test, ASaveThatCannotBeMadeFailsAndLeavesTheOldFile)
{
    ASSERT_EQ(m_oProfile.AutoSave(0, true), 0);
    struct Case
    {
        const char* szName;
        int iPlayer;
        std::string sBytes;
        std::vector<std::string> vCalls;
    };
    // A player without a slot is refused before any hook runs. Missing bytes are noticed only
    // after the notice is up, so that failure still has to hide it.
    const Case aCases[] = {
        {"no bytes from the game", 0, "", {"ShowSavingNotice", "PrepareSaveData 0", "HideNotice"}},
        {"a player without a slot", 2, "other", {}},
        {"a negative player", -1, "other", {}},
    };
    for (const Case& oCase : aCases)
    {
        m_oProfile.m_vCalls.clear();
        m_oProfile.m_sBytes = oCase.sBytes;
        EXPECT_EQ(m_oProfile.AutoSave(oCase.iPlayer, true), CV_E_FAILED) << oCase.szName;
        EXPECT_EQ(m_oProfile.m_vCalls, oCase.vCalls) << oCase.szName;
        // Slot 0 was saved before the loop, and its file must come through each failure unchanged,
        // including the one that was meant to replace it.
        EXPECT_EQ(TempFolder::ReadFile(m_oProfile.GetSavePath(0)), "save bytes") << oCase.szName;
    }
    // A profile folder that cannot be made.
    m_oFolder.WriteFile("blocked", "a file where the folder should be");
    // "blocked" is an ordinary file, so no folder can be created beneath it.
    FileSystemController::GetInstance().SetProfileFolder(m_oFolder.GetPath() / "blocked" / "profile");
    m_oProfile.m_sBytes = "bytes";
    m_oProfile.m_vCalls.clear();
    EXPECT_EQ(m_oProfile.AutoSave(0, true), CV_E_FAILED);
    // Only the last hook is checked: whatever ran before the failure, the notice must not stay on
    // screen.
    EXPECT_EQ(m_oProfile.m_vCalls.back(), "HideNotice");
}

TEST_F(ProfileWin32Test, ALoadHandsTheGameTheFileThroughItsLoadTask)
{
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 6 letters, the zero and 5 more letters make 12.
    m_oFolder.WriteFile("profile/Save0.sav", std::string("loaded\0bytes", 12));
    EXPECT_EQ(m_oProfile.LoadAutoSave(0), 0);
    EXPECT_EQ(m_oProfile.m_vCalls,
              (std::vector<std::string>{"ShowLoadingNotice", "OnLoadedGameData 0 task", "HideNotice"}));
    EXPECT_EQ(m_oProfile.m_sLoaded, std::string("loaded\0bytes", 12));
    // The task lasts no longer than the load, so the game has to take what it needs inside the
    // hook.
    EXPECT_EQ(m_oProfile.GetLoadTask(), nullptr);

    m_oProfile.m_vCalls.clear();
    // The file is read as before and the hooks are the same; only the game's refusal turns the
    // result into a failure.
    m_oProfile.m_bAccept = false;
    EXPECT_EQ(m_oProfile.LoadAutoSave(0), CV_E_FAILED);
    EXPECT_EQ(m_oProfile.m_vCalls,
              (std::vector<std::string>{"ShowLoadingNotice", "OnLoadedGameData 0 task", "HideNotice"}));
}

TEST_F(ProfileWin32Test, APlayerWithoutASaveStartsFromTheGamesReset)
{
    // A missing file is no error. The game is reset first and then told that loading is done, with
    // no task to show that there were no saved bytes.
    EXPECT_EQ(m_oProfile.LoadAutoSave(1), 0);
    EXPECT_EQ(m_oProfile.m_vCalls, (std::vector<std::string>{"ShowLoadingNotice", "ResetGameData 1",
                                                             "OnLoadedGameData 1 no task", "HideNotice"}));
    EXPECT_EQ(m_oProfile.GetCurrentPlayer(), 1);
}

TEST_F(ProfileWin32Test, ASaveThatCannotBeReadReachesNoGameHook)
{
    struct Case
    {
        const char* szName;
        void (*pPrepare)(const TempFolder&);
    };
    // The second file is one byte over the limit, the smallest size that must be refused.
    const Case aCases[] = {
        {"a folder in place of the file", [](const TempFolder& oFolder)
         { std::filesystem::create_directories(oFolder.GetPath() / "profile/Save0.sav"); }},
        {"a file past the largest save", [](const TempFolder& oFolder)
         { oFolder.WriteFile("profile/Save0.sav", std::string(ProfileWin32::s_uMaxSaveSize + 1, 'x')); }},
    };
    for (const Case& oCase : aCases)
    {
        // The first case leaves a folder named Save0.sav, which would keep the second from writing
        // its file there.
        std::filesystem::remove_all(m_oFolder.GetPath() / "profile");
        oCase.pPrepare(m_oFolder);
        m_oProfile.m_vCalls.clear();
        Corvane::Core::DataCheck::ClearReports();
        EXPECT_EQ(m_oProfile.LoadAutoSave(0), CV_E_FAILED) << oCase.szName;
        // Neither the reset nor the loaded hook runs, so a save that exists but cannot be read is
        // not treated like a missing one, and the game keeps its present data.
        EXPECT_EQ(m_oProfile.m_vCalls, (std::vector<std::string>{"ShowLoadingNotice", "HideNotice"}))
            << oCase.szName;
        const auto vReports = Corvane::Core::DataCheck::GetReports();
        ASSERT_EQ(vReports.size(), 1u) << oCase.szName;
        EXPECT_EQ(vReports[0].m_sContext, "save " + m_oProfile.GetSavePath(0).string()) << oCase.szName;
    }
    m_oProfile.m_vCalls.clear();
    EXPECT_EQ(m_oProfile.LoadAutoSave(2), CV_E_FAILED);
    EXPECT_TRUE(m_oProfile.m_vCalls.empty());
}

TEST_F(ProfileWin32Test, ProfilesAreBoundPerPlayerAndTheDescriptionBoundsThePlayers)
{
    EXPECT_EQ(m_oProfile.GetProfileId(0), ProfileBase::s_uNoProfile);
    // InitGame binds player 0 to profile 0 and leaves player 1 without a profile.
    m_oProfile.InitGame();
    EXPECT_EQ(m_oProfile.GetProfileId(0), 0);
    EXPECT_EQ(m_oProfile.GetProfileId(1), ProfileBase::s_uNoProfile);
    m_oProfile.BindProfile(1, 1);
    EXPECT_EQ(m_oProfile.GetProfileId(1), 1);
    // A player number out of range gives the same answer as an unbound player.
    EXPECT_EQ(m_oProfile.GetProfileId(9), ProfileBase::s_uNoProfile);
    EXPECT_EQ(m_oProfile.GetProfileId(-1), ProfileBase::s_uNoProfile);

    // Create refuses a count of zero, a negative one and 5, while 1 is accepted below.
    for (const int iPlayers : {0, 5, -3})
    {
        LoggingProfile oOther;
        ProfileBase::Desc oDesc;
        oDesc.m_iPlayers = iPlayers;
        EXPECT_EQ(oOther.Create(oDesc), CV_E_FAILED) << iPlayers;
    }
    LoggingProfile oSingle;
    ProfileBase::Desc oDesc;
    oDesc.m_iPlayers = 1;
    ASSERT_EQ(oSingle.Create(oDesc), 0);
    // Player 1 can save under the default description, but not here, where the description allows
    // a single player.
    EXPECT_EQ(oSingle.AutoSave(1, false), CV_E_FAILED);
}

TEST_F(ProfileWin32Test, TheProfileIsBusyWhileASaveOrALoadRunsAndIdleAround)
{
    EXPECT_EQ(m_oProfile.GetProfileState(), ProfileBase::s_iStateIdle);
    EXPECT_EQ(m_oProfile.AutoSave(0, true), 0);
    EXPECT_EQ(m_oProfile.GetProfileState(), ProfileBase::s_iStateIdle);
    EXPECT_EQ(m_oProfile.LoadAutoSave(0), 0);
    EXPECT_EQ(m_oProfile.GetProfileState(), ProfileBase::s_iStateIdle);
    EXPECT_EQ(m_oProfile.GetAutoSaveCount(), 1);
    EXPECT_EQ(m_oProfile.GetLoadCount(), 1);
    // Busy can be seen only from inside a hook, because both calls are back at idle when they
    // return. The first entry comes from the save's notice, the second from the load's.
    EXPECT_EQ(m_oProfile.m_vNoticeStates,
              (std::vector<int>{ProfileBase::s_iStateBusy, ProfileBase::s_iStateBusy}));
}

TEST_F(ProfileWin32Test, APlayerIsSignedInWhileAProfileIsBoundAndHasAName)
{
    EXPECT_FALSE(m_oProfile.IsUserSignedIn(1));
    m_oProfile.BindProfile(1, 1);
    EXPECT_TRUE(m_oProfile.IsUserSignedIn(1));
    EXPECT_TRUE(m_oProfile.IsPlayerBound(1));
    EXPECT_FALSE(m_oProfile.IsUserSignedIn(7));
    m_oProfile.ClearUserProfile(1);
    EXPECT_FALSE(m_oProfile.IsPlayerBound(1));
    // Default names count from one, so player 0 is "Player 1". They need no bound profile: player
    // 1 has just lost its own and still has a name.
    EXPECT_EQ(m_oProfile.GetPlayerName(0), u"Player 1");
    EXPECT_EQ(m_oProfile.GetPlayerName(1), u"Player 2");
    m_oProfile.SetPlayerName(1, u"Ada");
    // Setting a name for a player out of range does nothing, and reading one gives an empty name.
    m_oProfile.SetPlayerName(9, u"Nobody");
    EXPECT_EQ(m_oProfile.GetPlayerName(1), u"Ada");
    EXPECT_EQ(m_oProfile.GetPlayerName(9), u"");
}
