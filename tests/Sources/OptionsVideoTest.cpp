// The game's process run twice on one profile folder holding a user settings file: the first run keeps
// another display mode and ambient occlusion off from the options' video page, the second starts with them.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/KeptSettings.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

GameRun RunVideoOptions(const TempFolder& oProfile)
{
    return RunGameProcess("--data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                          oProfile.GetPath().string() +
                          " --frames 1200 --input DATA:/INPUT/OPTIONS_VIDEO.LUA");
}

} // namespace

TEST(OptionsVideoTest, AKeptDisplayModeIsWrittenAndTheNextRunStartsWithIt)
{
    TempFolder oProfile;
    std::ofstream(oProfile.GetPath() / "UserSettings.cfg") << g_szSampleUserSettings;

    const GameRun oFirst = RunVideoOptions(oProfile);
    ASSERT_EQ(oFirst.m_iExitStatus, 0) << oFirst.m_sErrors;
    EXPECT_EQ(DumpLine(TempFolder::ReadFile(oProfile.GetPath() / "video.txt"), "video "),
              "video mode=\"1280x720 60 Hz\" fullscreen=\"No\" shadows=\"Medium\" ssao=\"Yes\"");
    const std::string sApplied = TempFolder::ReadFile(oProfile.GetPath() / "applied.txt");
    EXPECT_NE(sApplied.find("box 0 \"ValidateVideoChanges\""), std::string::npos) << sApplied;
    ExpectKeptVideoSettings(oProfile);

    const GameRun oSecond = RunVideoOptions(oProfile);
    ASSERT_EQ(oSecond.m_iExitStatus, 0) << oSecond.m_sErrors;
    EXPECT_EQ(DumpLine(TempFolder::ReadFile(oProfile.GetPath() / "video.txt"), "video "),
              "video mode=\"1024x768 60 Hz\" fullscreen=\"No\" shadows=\"Medium\" ssao=\"No\"");
}
