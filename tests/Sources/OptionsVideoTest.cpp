// The game's process run twice on one profile folder holding a user settings file: the first run keeps
// another display mode and ambient occlusion off from the options' video page, the second starts with them.

#include "Corvane/Qel/QelLuaArray.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Corvane::QelLuaArray;
using Corvane::Core::Testing::TempFolder;

namespace
{

constexpr const char* SAMPLE_SETTINGS =
    "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false, RefreshRate = 60, VSync = true "
    "},\n"
    "  Renderer = { ActivateSSAO = true, ShadowQuality = 2, Gamma = 1.2 }, Language = \"en\" }\n"
    "UserSettings = { Nickname = 'Jo \"Red\"' }\n"
    "Scratch = { Left = 1 }\n";

GameRun RunVideoOptions(const TempFolder& oProfile)
{
    return RunGameProcess("--data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                          oProfile.GetPath().string() +
                          " --frames 1200 --input DATA:/INPUT/OPTIONS_VIDEO.LUA");
}

// The line of the dump that starts so, without its line break; empty when there is none.
std::string DumpLine(const std::string& sDump, const std::string& sStart)
{
    const std::size_t uAt = sDump.find("\n" + sStart);
    return uAt == std::string::npos ? "" : sDump.substr(uAt + 1, sDump.find('\n', uAt + 1) - uAt - 1);
}

} // namespace

TEST(OptionsVideoTest, AKeptDisplayModeIsWrittenAndTheNextRunStartsWithIt)
{
    TempFolder oProfile;
    std::ofstream(oProfile.GetPath() / "UserSettings.cfg") << SAMPLE_SETTINGS;

    const GameRun oFirst = RunVideoOptions(oProfile);
    ASSERT_EQ(oFirst.m_iExitStatus, 0) << oFirst.m_sErrors;
    EXPECT_EQ(DumpLine(TempFolder::ReadFile(oProfile.GetPath() / "video.txt"), "video "),
              "video mode=\"1280x720 60 Hz\" fullscreen=\"No\" shadows=\"Medium\" ssao=\"Yes\"");
    const std::string sApplied = TempFolder::ReadFile(oProfile.GetPath() / "applied.txt");
    EXPECT_NE(sApplied.find("box 0 \"ValidateVideoChanges\""), std::string::npos) << sApplied;
    QelLuaArray oKept;
    const std::string sKept = TempFolder::ReadFile(oProfile.GetPath() / "UserSettings.cfg");
    ASSERT_TRUE(oKept.Build(sKept)) << sKept;
    const QelLuaArray& oDevice = *oKept.Find("Engine")->Find("Device");
    EXPECT_EQ(oDevice.Find("Width")->GetNumber(), 1024.0);
    EXPECT_EQ(oDevice.Find("Height")->GetNumber(), 768.0);
    EXPECT_EQ(oDevice.Find("RefreshRate")->GetNumber(), 60.0);
    EXPECT_FALSE(oDevice.Find("Fullscreen")->GetBoolean());
    EXPECT_TRUE(oDevice.Find("VSync")->GetBoolean());
    const QelLuaArray& oRenderer = *oKept.Find("Engine")->Find("Renderer");
    EXPECT_FALSE(oRenderer.Find("ActivateSSAO")->GetBoolean());
    EXPECT_EQ(oRenderer.Find("ShadowQuality")->GetNumber(), 2.0);
    EXPECT_EQ(oKept.Find("Engine")->Find("Language")->GetString(), "en");
    EXPECT_EQ(oKept.Find("UserSettings")->Find("Nickname")->GetString(), "Jo \"Red\"");
    EXPECT_EQ(oKept.Find("Scratch"), nullptr);

    const GameRun oSecond = RunVideoOptions(oProfile);
    ASSERT_EQ(oSecond.m_iExitStatus, 0) << oSecond.m_sErrors;
    EXPECT_EQ(DumpLine(TempFolder::ReadFile(oProfile.GetPath() / "video.txt"), "video "),
              "video mode=\"1024x768 60 Hz\" fullscreen=\"No\" shadows=\"Medium\" ssao=\"No\"");
}
