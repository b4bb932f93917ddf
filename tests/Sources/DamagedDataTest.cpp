// The game run as a player runs it, on a copy of the sample data with one file damaged: removed, emptied, cut
// short, with bytes flipped, or running without end; a damaged level is the one the run starts on. Whatever
// the damage, the run ends by itself, without a crash or a sanitizer report, and a run that stops at start-up
// says why in its last line on stderr, naming the damaged file, with the exit code the README documents.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

namespace fs = std::filesystem;

enum Damage
{
    E_DAMAGE_REMOVED,
    E_DAMAGE_EMPTIED,
    E_DAMAGE_CUT,
    E_DAMAGE_FLIPPED,
    E_DAMAGE_ENDLESS,
};

constexpr const char* s_aDamageNames[] = {"Removed", "Emptied", "CutShort", "BytesFlipped", "EndlessLoop"};

std::vector<fs::path> SampleFiles()
{
    std::vector<fs::path> vFiles;
    for (const auto& oEntry : fs::recursive_directory_iterator(GW_SAMPLE_DATA))
    {
        if (oEntry.is_regular_file())
        {
            vFiles.push_back(fs::relative(oEntry.path(), GW_SAMPLE_DATA));
        }
    }
    std::sort(vFiles.begin(), vFiles.end());
    return vFiles;
}

void DamageFile(const fs::path& oFile, Damage eDamage, unsigned uSeed)
{
    std::string sBytes = TempFolder::ReadFile(oFile);
    std::mt19937 oRandom(uSeed);
    switch (eDamage)
    {
    case E_DAMAGE_REMOVED:
        fs::remove(oFile);
        return;
    case E_DAMAGE_EMPTIED:
        sBytes.clear();
        break;
    case E_DAMAGE_CUT:
        sBytes.resize(sBytes.size() / 2);
        break;
    case E_DAMAGE_FLIPPED:
        for (int i = 0; i < 8 && !sBytes.empty(); ++i)
        {
            sBytes[oRandom() % sBytes.size()] ^= static_cast<char>(1u << (oRandom() % 8));
        }
        break;
    case E_DAMAGE_ENDLESS:
        sBytes += "\nwhile true do end\n";
        break;
    }
    std::FILE* pFile = std::fopen(oFile.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(sBytes.data(), 1, sBytes.size(), pFile);
    std::fclose(pFile);
}

// The damage's seed is the file's own (FNV-1a of its path): a file added to the sample data leaves every
// other file's damage as it was.
unsigned SeedOf(const fs::path& oFile)
{
    std::uint32_t uHash = 2166136261u;
    for (const char cChar : oFile.generic_string())
    {
        uHash = (uHash ^ static_cast<unsigned char>(cChar)) * 16777619u;
    }
    return uHash;
}

std::string Upper(std::string sText)
{
    std::transform(sText.begin(), sText.end(), sText.begin(),
                   [](unsigned char cChar) { return static_cast<char>(std::toupper(cChar)); });
    return sText;
}

// A damaged level is the run's first level, so that it is loaded and played even when the game would not
// reach it by itself (the race levels).
std::string LevelOption(const fs::path& oFile)
{
    const bool bLevel =
        Upper(oFile.begin()->string()) == "LEVELS" && Upper(oFile.extension().string()) == ".CLM";
    return bLevel ? " --level DATA:/" + oFile.generic_string() : "";
}

// Runs the game for ten simulated seconds; a run still going after a minute counts as hung (exit 124).
GameRun RunGame(const fs::path& oData, const fs::path& oProfile, const fs::path& oDamaged)
{
    return RunGameProcess("--quiet --frames 600 --data " + oData.string() + " --profile " +
                              oProfile.string() + LevelOption(oDamaged),
                          60);
}

} // namespace

class DamagedDataTest : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedDataTest, NoDamagedFileCrashesOrHangsTheGameAndAStopSaysWhy)
{
    const std::vector<fs::path> vFiles = SampleFiles();
    ASSERT_GT(vFiles.size(), 10u);
    const Damage eDamage = GetParam();
    for (const fs::path& oFile : vFiles)
    {
        const std::string sCase = oFile.string() + " " + s_aDamageNames[eDamage];
        TempFolder oData;
        TempFolder oProfile;
        fs::copy(GW_SAMPLE_DATA, oData.GetPath(), fs::copy_options::recursive);
        DamageFile(oData.GetPath() / oFile, eDamage, SeedOf(oFile));
        const GameRun oRun = RunGame(oData.GetPath(), oProfile.GetPath(), oFile);
        if (eDamage == E_DAMAGE_REMOVED && !LevelOption(oFile).empty())
        {
            // The first level named on the command line is checked with the options: a usage error.
            EXPECT_EQ(oRun.m_iExitStatus, 2) << sCase << "\n" << oRun.m_sErrors;
            EXPECT_NE(oRun.m_sErrors.find("engine: --level DATA:/" + oFile.generic_string() +
                                          ": no such level file\n"),
                      std::string::npos)
                << sCase << "\n"
                << oRun.m_sErrors;
            continue;
        }
        EXPECT_TRUE(oRun.m_iExitStatus == 0 || oRun.m_iExitStatus == 1 || oRun.m_iExitStatus == 3)
            << sCase << ": exit " << oRun.m_iExitStatus << "\n"
            << oRun.m_sErrors;
        EXPECT_FALSE(oRun.HasSanitizerReport()) << sCase << "\n" << oRun.m_sErrors;
        if (oRun.m_iExitStatus == 0)
        {
            continue;
        }
        const std::string sLast = oRun.GetLastErrorLine();
        EXPECT_EQ(sLast.rfind("engine: start-up failed (0x", 0), 0u) << sCase << "\n" << sLast;
        EXPECT_NE(Upper(sLast).find(Upper(oFile.filename().string())), std::string::npos) << sCase << "\n"
                                                                                          << sLast;
    }
}

std::string DamageName(const testing::TestParamInfo<Damage>& oInfo)
{
    return s_aDamageNames[oInfo.param];
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedDataTest,
                         testing::Values(E_DAMAGE_REMOVED, E_DAMAGE_EMPTIED, E_DAMAGE_CUT, E_DAMAGE_FLIPPED,
                                         E_DAMAGE_ENDLESS),
                         DamageName);
