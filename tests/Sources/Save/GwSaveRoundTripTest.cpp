/*
 * Checks saving and loading across real process boundaries. Each run writes a small level that
 * tells the probe its mode, starts the probe program and returns its exit status. The probe leaves
 * save files, read-back records and text results in the profile folder, where the tests read them.
 * Runs within one test share that folder, and it is the way a save reaches the next run.
 */
#include "Sources/Save/GwSaveData.h"
#include "tests/Support/Game/StartUpData.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using Corvane::Core::Testing::TempFolder;

namespace
{

// Runs the save probe in a process of its own; the result is its exit status (-1 when it did not exit).
class SaveProbeRun : public testing::Test
{
protected:
    void SetUp() override { CopyStartUpData(m_oData); }

    // The probe's level holds the probe and, when asked, a race.
    int Run(const char* szMode, bool bWithRace = false) const
    {
        const std::string sRace =
            bWithRace ? ", { Name = 'Race', Components = { { Class = 'GwRace' } } }" : "";
        // The level file is written anew for each run, since the mode and the optional race are
        // part of its text. A race from an earlier run is therefore gone in the next one.
        m_oData.WriteFile("Levels/Save.clm",
                          std::string("Actors = { { Name = 'Probe', Components = { { Class = "
                                      "'SaveProbe', Properties = { Mode = '") +
                              szMode + "' } } } }" + sRace + " }");
        const std::string sCommand =
            std::string(GW_SAVE_PROBE) + " --quiet --frames 5 --data " + m_oData.GetPath().string() +
            " --profile " + m_oProfile.GetPath().string() + " --level DATA:/LEVELS/SAVE.CLM 2>/dev/null";
        const int iStatus = std::system(sCommand.c_str());
        // std::system returns a wait status and not the exit code itself, so the code, such as the
        // 3 of a killed save, has to be taken out of it.
        return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    }

    std::string Profile(const char* szName) const
    {
        return TempFolder::ReadFile(m_oProfile.GetPath() / szName);
    }

    // Equal records, the reserved bytes aside.
    static void ExpectSameRecord(const std::string& sA, const std::string& sB, const char* szWhat)
    {
        // The sizes come first because std::string::compare throws when its start lies past the
        // end. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(sA.size(), GwSaveData::s_uSize) << szWhat;
        ASSERT_EQ(sB.size(), GwSaveData::s_uSize) << szWhat;
        EXPECT_EQ(sA.compare(0, 1400, sB, 0, 1400), 0) << szWhat;
        EXPECT_EQ(sA.compare(1404, std::string::npos, sB, 1404, std::string::npos), 0) << szWhat;
    }

    static std::uint32_t U32At(const std::string& sRecord, std::size_t uOffset)
    {
        std::uint32_t uValue = 0;
        // Reads through the same block class as the game's record, so both agree on the byte
        // order.
        GwByteBlock(reinterpret_cast<const std::uint8_t*>(sRecord.data()), sRecord.size())
            .ReadU32(uOffset, uValue);
        return uValue;
    }

    TempFolder m_oData;
    TempFolder m_oProfile;
};

} // namespace

TEST_F(SaveProbeRun, ASaveLoadedByTheNextRunGivesBackTheSameRecord)
{
    ASSERT_EQ(Run("save"), 0);
    EXPECT_EQ(Profile("result.txt"), "0");
    const std::string sSaved0 = Profile("Save0.sav");
    const std::string sSaved1 = Profile("Save1.sav");
    // Not a fresh record: the values of the first run are in it.
    ASSERT_EQ(sSaved0.size(), GwSaveData::s_uSize);
    EXPECT_NE(sSaved0.compare(0, sSaved0.size(), reinterpret_cast<const char*>(GwSaveData().GetBytes()),
                              GwSaveData::s_uSize),
              0);
    // These values come back in applied.txt after the load: 6 of 12 volume steps are the "master
    // 0.5" there.
    EXPECT_EQ(U32At(sSaved0, GwSaveData::s_uOffsetVolumeBus2), 6u);
    EXPECT_EQ(U32At(sSaved0, GwSaveData::s_uOffsetProgress + 4), 10u); // counter 3 of player 0
    EXPECT_EQ(U32At(sSaved1, GwSaveData::s_uOffsetProgress), 18u);     // counter 1 of player 1

    ASSERT_EQ(Run("load"), 0);
    EXPECT_EQ(Profile("result.txt"), "0");
    ExpectSameRecord(Profile("readback0.bin"), sSaved0, "player 0");
    ExpectSameRecord(Profile("readback1.bin"), sSaved1, "player 1");
    EXPECT_EQ(Profile("applied.txt"),
              "master 0.5 bus1 0.583333 pad0 0.5 pad1 0.25 best 90007 key2 200 races 0 distance 7001.75\n");
    // The entry of the last checked track, 12 * 9 + 8 = 116 values or 464 bytes into the best
    // times.
    EXPECT_EQ(U32At(sSaved1, GwSaveData::s_uOffsetBestTimes + 4 * (12 * 9 + 8)), 1017u);
    // Loading wrote nothing over the saves.
    EXPECT_EQ(Profile("Save0.sav"), sSaved0);
    EXPECT_EQ(Profile("Save1.sav"), sSaved1);
}

TEST_F(SaveProbeRun, TheBestLapAndStatisticsOfARaceSavedByItsResultsAreThereInTheNextRun)
{
    ASSERT_EQ(Run("race", true), 0);
    EXPECT_EQ(Profile("result.txt"), "0") << "the race reached its results";
    const std::string sSaved = Profile("Save0.sav");
    ASSERT_EQ(sSaved.size(), GwSaveData::s_uSize);
    EXPECT_EQ(U32At(sSaved, GwSaveData::s_uOffsetBestTimes), 83045u);
    // Four bytes into the statistics lies the number of races run, the "races 4" of the next run.
    EXPECT_EQ(U32At(sSaved, GwSaveData::s_uOffsetStatistics + 4), 4u);

    // This run has no race in its level, so the best lap and the statistics can only come from the
    // save.
    ASSERT_EQ(Run("load"), 0);
    const std::string sApplied = Profile("applied.txt");
    // The space in front and the line end behind keep the numbers from matching as part of longer
    // ones.
    EXPECT_NE(sApplied.find(" best 83045 key2 203 races 4 distance 2500.5\n"), std::string::npos) << sApplied;
    ExpectSameRecord(Profile("readback0.bin"), sSaved, "player 0");
}

TEST_F(SaveProbeRun, ASaveCutShortBeforeItsRenameLeavesTheLastGoodSave)
{
    ASSERT_EQ(Run("save"), 0);
    const std::string sGood = Profile("Save0.sav");

    // The probe ends with 3 in this mode, after the new bytes are written but before they replace
    // the old file.
    EXPECT_EQ(Run("killed-save"), 3);
    EXPECT_EQ(Profile("Save0.sav"), sGood);
    // The new save got as far as its temporary file.
    int iTemporaryFiles = 0;
    for (const auto& oEntry : std::filesystem::directory_iterator(m_oProfile.GetPath()))
    {
        const std::string sName = oEntry.path().filename().string();
        // rfind with position 0 looks at the start of the name only, which makes it a prefix test.
        if (sName.rfind(".Save0.sav.tmp.", 0) == 0)
        {
            ++iTemporaryFiles;
            const std::string sNew = TempFolder::ReadFile(oEntry.path());
            // The temporary file is already complete and holds other contents than the good save,
            // so only the rename was still to come.
            ASSERT_EQ(sNew.size(), GwSaveData::s_uSize);
            EXPECT_NE(sNew, sGood);
        }
    }
    EXPECT_EQ(iTemporaryFiles, 1);

    // The leftover temporary file must not disturb a load: the good save is what comes back.
    ASSERT_EQ(Run("load"), 0);
    ExpectSameRecord(Profile("readback0.bin"), sGood, "player 0");

    // The next save takes the place of the one cut short, and its temporary file goes.
    ASSERT_EQ(Run("save"), 0);
    for (const auto& oEntry : std::filesystem::directory_iterator(m_oProfile.GetPath()))
    {
        EXPECT_EQ(oEntry.path().filename().string().find(".tmp."), std::string::npos) << oEntry.path();
    }
}
