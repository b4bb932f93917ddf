/*
 * Reads back what a game run left behind: one line of a dump by text search, and the kept settings
 * by parsing them as Lua tables and comparing values, so layout and key order in the file do not
 * matter.
 */
#include "tests/Support/Game/KeptSettings.h"

#include "Corvane/Qel/QelLuaArray.h"

#include <gtest/gtest.h>

using Corvane::QelLuaArray;
using Corvane::Core::Testing::TempFolder;

// The nickname contains double quotes, so it reads back equal only if the writer of the file keeps
// or escapes them.
const char* const g_szSampleUserSettings =
    "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false, RefreshRate = 60, VSync = true "
    "},\n"
    "  Renderer = { ActivateSSAO = true, ShadowQuality = 2, Gamma = 1.2 }, Language = \"en\" }\n"
    "UserSettings = { Nickname = 'Jo \"Red\"' }\n"
    "Scratch = { Left = 1 }\n";

std::string DumpLine(const std::string& sDump, const std::string& sStart)
{
    // The leading line break ties the match to a line's start, so the dump's very first line is
    // not found.
    const std::size_t uAt = sDump.find("\n" + sStart);
    // In "a\nbc\nd" with start "b", uAt is 1 and the next break 4, giving length 2, "bc". On a
    // last line without a break the length is huge and substr stops at the end.
    return uAt == std::string::npos ? "" : sDump.substr(uAt + 1, sDump.find('\n', uAt + 1) - uAt - 1);
}

void ExpectKeptVideoSettings(const TempFolder& oProfile)
{
    QelLuaArray oKept;
    const std::string sKept = TempFolder::ReadFile(oProfile.GetPath() / "UserSettings.cfg");
    ASSERT_TRUE(oKept.Build(sKept)) << sKept;
    const QelLuaArray* pEngine = oKept.Find("Engine");
    ASSERT_NE(pEngine, nullptr) << sKept;
    const QelLuaArray* pDevice = pEngine->Find("Device");
    const QelLuaArray* pRenderer = pEngine->Find("Renderer");
    ASSERT_TRUE(pDevice != nullptr && pRenderer != nullptr) << sKept;
    EXPECT_EQ(pDevice->Find("Width")->GetNumber(), 1024.0);
    EXPECT_EQ(pDevice->Find("Height")->GetNumber(), 768.0);
    EXPECT_EQ(pDevice->Find("RefreshRate")->GetNumber(), 60.0);
    EXPECT_FALSE(pDevice->Find("Fullscreen")->GetBoolean());
    EXPECT_TRUE(pDevice->Find("VSync")->GetBoolean());
    EXPECT_FALSE(pRenderer->Find("ActivateSSAO")->GetBoolean());
    EXPECT_EQ(pRenderer->Find("ShadowQuality")->GetNumber(), 2.0);
    EXPECT_EQ(pRenderer->Find("Gamma")->GetNumber(), 1.2);
    EXPECT_EQ(pEngine->Find("Language")->GetString(), "en");
    EXPECT_EQ(oKept.Find("UserSettings")->Find("Nickname")->GetString(), "Jo \"Red\"");
    EXPECT_EQ(oKept.Find("Scratch"), nullptr);
}
