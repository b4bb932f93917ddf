/*
 * Exercises the file-backed store with competing processes, damaged contents and an unusable path.
 * Each test works in its own temporary folder and goes through Change, which hands the stored data
 * to a callback, and Read, which fills the caller's object. Results are checked through Read and
 * also on disk, by the files' bytes and permission bits.
 */
#include "Platform/Steam/SteamRegistry.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Corvane::Core::Testing::TempFolder;

// Two processes counting up in one store lose no step: each change is read and written under the lock.
TEST(SteamRegistryTest, TwoProcessesChangingTheStoreLoseNoChange)
{
    TempFolder oFolder;
    const std::filesystem::path oRegistry = oFolder.GetPath() / "Registry";
    constexpr int s_iSteps = 150;
    std::vector<pid_t> vChildren;
    for (int i = 0; i < 2; ++i)
    {
        const pid_t iChild = ::fork();
        ASSERT_GE(iChild, 0);
        if (iChild == 0)
        {
            // The child opens its own store object after the fork, so the two processes share
            // nothing but the folder on disk.
            SteamRegistry oOwn(oRegistry);
            for (int iStep = 0; iStep < s_iSteps; ++iStep)
            {
                oOwn.Change(
                    [](SteamRegistryData& oData)
                    {
                        ++oData.m_uNextLobby;
                        return true;
                    });
            }
            ::_exit(0);
        }
        vChildren.push_back(iChild);
    }
    // Both children must have ended before the count is read, or it would not be final yet.
    for (const pid_t iChild : vChildren)
    {
        int iStatus = -1;
        ASSERT_EQ(::waitpid(iChild, &iStatus, 0), iChild);
        EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    }
    SteamRegistry oRegistryObject(oRegistry);
    SteamRegistryData oData;
    ASSERT_TRUE(oRegistryObject.Read(oData));
    // An empty store counts from 1, so two children of 150 steps give 1 + 2 * 150 = 301; a lost
    // step would give less.
    EXPECT_EQ(oData.m_uNextLobby, 1u + 2 * s_iSteps);
    struct stat oStat
    {
    };
    ASSERT_EQ(::stat(oRegistry.c_str(), &oStat), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(oStat.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((oRegistry / SteamRegistry::s_szFileName).c_str(), &oStat), 0);
    EXPECT_EQ(oStat.st_mode & 0777, 0600u);
}

// A damaged store is reported, its readable records kept, and its bytes set aside before the rewrite.
TEST(SteamRegistryTest, ADamagedStoreIsKeptAsideAndItsGoodRecordsStay)
{
    TempFolder oFolder;
    // Just the lobby line is unreadable, which gives the count of 1 below; the next and user lines
    // around it survive.
    const std::string sDamaged = "gwsteam 1\nnext 9\nlobby x\nuser 4 - -\n";
    oFolder.WriteFile("Registry.gws", sDamaged);
    SteamRegistry oRegistry(oFolder.GetPath());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(oRegistry.Change(
        [](SteamRegistryData& oData)
        {
            EXPECT_EQ(oData.m_uNextLobby, 9u);
            EXPECT_EQ(oData.m_vUsers.size(), 1u);
            oData.m_uNextLobby = 10;
            return true;
        }));
    SteamRegistryData oData;
    ASSERT_TRUE(oRegistry.Read(oData));
    const std::string sErrors = testing::internal::GetCapturedStderr();
    EXPECT_NE(sErrors.find("is damaged (1 records unreadable)"), std::string::npos) << sErrors;
    EXPECT_EQ(oData.m_uNextLobby, 10u);
    EXPECT_EQ(TempFolder::ReadFile(oFolder.GetPath() / SteamRegistry::s_szDamagedName), sDamaged);
    EXPECT_EQ(TempFolder::ReadFile(oFolder.GetPath() / "Registry.gws"), "gwsteam 1\nnext 10\nuser 4 - -\n");
}

TEST(SteamRegistryTest, AFolderThatCannotBeMadeIsReportedAndReadsEmpty)
{
    TempFolder oFolder;
    oFolder.WriteFile("Blocker", "a file where the folder should be");
    SteamRegistry oRegistry(oFolder.GetPath() / "Blocker" / "Registry");
    testing::internal::CaptureStderr();
    SteamRegistryData oData;
    // Not the default of 1, so the last check shows that a failed Read resets the object.
    oData.m_uNextLobby = 5;
    EXPECT_FALSE(oRegistry.Read(oData));
    EXPECT_FALSE(oRegistry.Change([](SteamRegistryData&) { return true; }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be used"), std::string::npos);
    EXPECT_EQ(oData.m_uNextLobby, 1u);
}
