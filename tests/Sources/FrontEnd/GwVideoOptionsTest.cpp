// The options' video page on the stand-in's video device and renderer: the mode list and the pending
// choice, Validate applying a change and asking to keep it, the kept choice written to the user settings
// file (other settings kept, the file whole when a write fails) and the revert putting the saved values back.

#include "Sources/FrontEnd/GwVideoOptions.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelLuaArray.h"
#include "Corvane/Qel/QelUserSettings.h"
#include "Sources/FrontEnd/LocalisationKeys.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Corvane;
using Graphics::VideoMode;

namespace
{

// The sample settings: the display and passes the options change, an extra device entry, an extra
// renderer entry, an extra engine entry, the user's own table and a table the options do not keep.
constexpr const char* SAMPLE_SETTINGS =
    "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false, RefreshRate = 60, VSync = true "
    "},\n"
    "  Renderer = { ActivateSSAO = true, ShadowQuality = 2, Gamma = 1.2 }, Language = \"en\" }\n"
    "UserSettings = { Nickname = 'Jo \"Red\"' }\n"
    "Scratch = { Left = 1 }\n";

class GwVideoOptionsTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseSampleData();
        Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
        oTexts.SetStringIds(GetLocalisationKeyTable());
        oTexts.LoadText("DATA:/LOCALISATION/LOCALISATION_ENGLISH.CLOC", "ENGLISH", true);
        ASSERT_EQ(Game::MessageBoxManager::GetInstance().Load(Game::MessageBoxManager::s_szDescription), 0);
    }
    static Game::Renderer& Renderer() { return *QelGameContext::GetInstance().GetRenderer(); }
    static Graphics::VideoDevice& Device() { return Graphics::VideoDevice::GetInstance(); }
    static std::string Narrow(const std::u16string& sText) { return Core::Utf16ToUtf8(sText); }
    static void WriteSettings(const std::string& sText)
    {
        std::ofstream(QelUserSettings::GetPath(), std::ios::binary) << sText;
    }
    static std::string ReadSettings()
    {
        std::ifstream oFile(QelUserSettings::GetPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    }
    // Validate with the box answered.
    void ValidateAndAnswer(Game::MessageBoxAnswer eAnswer)
    {
        EXPECT_EQ(m_oOptions.ValidateVideoOptions(), 0);
        ASSERT_TRUE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
        EXPECT_EQ(Game::MessageBoxManager::GetInstance().GetShownBox()->m_sName, GwVideoOptions::s_szBoxName);
        Game::MessageBoxManager::GetInstance().QueueAnswer(eAnswer);
        Game::MessageBoxManager::GetInstance().Update();
    }

    GwVideoOptions m_oOptions;
};

TEST_F(GwVideoOptionsTest, TheModesAreListedFromTheLastWithoutSixteenBitOnesAndTheCurrentOneSelected)
{
    Device().GetAdapter(0)->SetVideoModes(
        {{800, 600, 32, 60}, {1024, 768, 32, 75}, {1024, 768, 16, 60}, {1280, 1024, 32, 60}});
    Device().SetDisplay({1024, 768, 32, 75}, true);
    m_oOptions.InitVideoOptions();
    EXPECT_EQ(m_oOptions.GetModeNames(),
              (std::vector<std::string>{"1280x1024 60 Hz", "1024x768 75 Hz", "800x600 60 Hz"}));
    EXPECT_EQ(Narrow(m_oOptions.GetResolutionName()), "1024x768 75 Hz");
    EXPECT_EQ(Narrow(m_oOptions.GetFullScreenState()), "Yes");
    EXPECT_EQ(Narrow(m_oOptions.GetSSAOState()), "Yes");
    const struct
    {
        void (GwVideoOptions::*pfnStep)();
        int iSelected;
    } aSteps[] = {{&GwVideoOptions::IncrementResolutionIndex, 2},
                  {&GwVideoOptions::IncrementResolutionIndex, 0},
                  {&GwVideoOptions::DecrementResolutionIndex, 2},
                  {&GwVideoOptions::DecrementResolutionIndex, 1}};
    for (const auto& oStep : aSteps)
    {
        (m_oOptions.*oStep.pfnStep)();
        EXPECT_EQ(m_oOptions.GetSelectedMode(), oStep.iSelected);
    }
}

TEST_F(GwVideoOptionsTest, WithoutThirtyTwoBitModesThePageShowsNothingAndChangesNothing)
{
    Device().GetAdapter(0)->SetVideoModes({{1024, 768, 16, 60}});
    m_oOptions.InitVideoOptions();
    m_oOptions.IncrementResolutionIndex();
    m_oOptions.DecrementResolutionIndex();
    m_oOptions.ChangeSSAOState();
    EXPECT_EQ(m_oOptions.GetResolutionName(), u"");
    EXPECT_EQ(m_oOptions.ValidateVideoOptions(), 0);
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
    EXPECT_TRUE(Renderer().GetSSAORenderer()->IsEnabled());
    {
        const Core::Testing::QuietDataChecks oQuiet;
        EXPECT_FALSE(m_oOptions.WriteUserSettings());
    }
}

TEST_F(GwVideoOptionsTest, TheShadowChoiceFollowsTheRenderersNumberAndStepsRound)
{
    const struct
    {
        int iQuality;
        const char* szText;
    } aCases[] = {{0, "Low"},    {2, "Low"},  {3, "Medium"}, {4, "Medium"},
                  {5, "Medium"}, {6, "High"}, {9, "High"},   {-1, "High"}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iQuality);
        Renderer().GetDeferredRenderer()->SetShadowQuality(oCase.iQuality);
        m_oOptions.InitVideoOptions();
        EXPECT_EQ(Narrow(m_oOptions.GetSQualityState()), oCase.szText);
    }
    Renderer().GetDeferredRenderer()->SetShadowQuality(1);
    m_oOptions.InitVideoOptions();
    const int aiUp[] = {1, 2, 3, 1};
    for (const int iChoice : aiUp)
    {
        EXPECT_EQ(m_oOptions.GetShadowChoice(), iChoice);
        m_oOptions.IncrementSQualityIndex();
    }
    m_oOptions.DecrementSQualityIndex();
    EXPECT_EQ(m_oOptions.GetShadowChoice(), 1);
    m_oOptions.DecrementSQualityIndex();
    EXPECT_EQ(m_oOptions.GetShadowChoice(), 3);
}

// Validate applies and asks only when something differs from what the renderer shows; SSAO alone still
// sets the display mode again.
TEST_F(GwVideoOptionsTest, ValidateAppliesAChangeAndAsksWhetherToKeepIt)
{
    m_oOptions.InitVideoOptions();
    EXPECT_EQ(m_oOptions.ValidateVideoOptions(), 0);
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());

    Renderer().SetDisplayMode(640, 480, 5, 50, true); // kept but never applied: SSAO's validate replaces it
    m_oOptions.ChangeSSAOState();
    ValidateAndAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    EXPECT_FALSE(Renderer().GetSSAORenderer()->IsEnabled());
    EXPECT_EQ(Device().GetCurrentMode().m_iWidth, 1280);
    EXPECT_EQ(Renderer().GetFormat(), 5);
    EXPECT_FALSE(Device().IsFullscreen());

    m_oOptions.IncrementResolutionIndex(); // 1024x768
    m_oOptions.ChangeFullScreenState();
    m_oOptions.IncrementSQualityIndex(); // high
    ValidateAndAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    // The revert puts back what the last InitVideoOptions saw.
    EXPECT_EQ(Device().GetCurrentMode().m_iWidth, 1280);
    EXPECT_FALSE(Device().IsFullscreen());
    EXPECT_EQ(Renderer().GetDeferredRenderer()->GetShadowQuality(), 3);
    EXPECT_TRUE(Renderer().GetSSAORenderer()->IsEnabled());
}

TEST_F(GwVideoOptionsTest, AFailedApplyShowsNoBoxAndLeavesThePassesAlone)
{
    m_oOptions.InitVideoOptions();
    m_oOptions.IncrementResolutionIndex();
    m_oOptions.ChangeSSAOState();
    Renderer().SetApplyFailure(0x10000);
    {
        const Core::Testing::QuietDataChecks oQuiet;
        EXPECT_EQ(m_oOptions.ValidateVideoOptions(), 0);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    }
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
    EXPECT_TRUE(Renderer().GetSSAORenderer()->IsEnabled());
    EXPECT_EQ(Device().GetCurrentMode().m_iWidth, 1280);
}

// Keeping rewrites the engine's table with the choice (other engine entries kept), the user's own table
// as it was, and drops every other table.
TEST_F(GwVideoOptionsTest, KeepingWritesTheChoiceAndKeepsTheEnginesOtherEntries)
{
    WriteSettings(SAMPLE_SETTINGS);
    m_oOptions.InitVideoOptions();
    m_oOptions.IncrementResolutionIndex();
    m_oOptions.ChangeSSAOState();
    m_oOptions.IncrementSQualityIndex();
    ValidateAndAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    QelLuaArray oFile;
    ASSERT_TRUE(oFile.Build(ReadSettings())) << ReadSettings();
    EXPECT_EQ(
        ReadSettings(),
        "Engine = { Device = { Width = 1024, Height = 768, Fullscreen = false, RefreshRate = 60, VSync = "
        "true, }, Renderer = { ActivateSSAO = false, ShadowQuality = 3, Gamma = 1.2, }, Language = \"en\", "
        "}\n"
        "UserSettings = {\n    Nickname = \"Jo \\\"Red\\\"\",\n}\n");
    EXPECT_EQ(oFile.Find("UserSettings")->Find("Nickname")->GetString(), "Jo \"Red\"");
    EXPECT_EQ(oFile.Find("Scratch"), nullptr);
}

TEST_F(GwVideoOptionsTest, KeepingWithoutAFileMakesOneAndAFileThatIsNoTableStaysAsItWas)
{
    m_oOptions.InitVideoOptions();
    ASSERT_TRUE(m_oOptions.WriteUserSettings());
    EXPECT_EQ(ReadSettings(),
              "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false, RefreshRate = "
              "60, }, Renderer = { ActivateSSAO = true, ShadowQuality = 2, }, }\n");
    const std::string sBroken = "Engine = { Device = { Width = 1280 \n";
    WriteSettings(sBroken);
    {
        const Core::Testing::QuietDataChecks oQuiet;
        EXPECT_FALSE(m_oOptions.WriteUserSettings());
    }
    EXPECT_EQ(ReadSettings(), sBroken);
}

// A write that fails (here the file size limit, before the new file takes the old one's place) leaves the
// old file whole; the writer runs in a child process so that the limit binds it alone.
TEST_F(GwVideoOptionsTest, AWriteThatFailsLeavesTheOldFileWhole)
{
    WriteSettings(SAMPLE_SETTINGS);
    m_oOptions.InitVideoOptions();
    m_oOptions.IncrementResolutionIndex();
    const pid_t iChild = fork();
    ASSERT_GE(iChild, 0);
    if (iChild == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit oLimit{16, 16};
        setrlimit(RLIMIT_FSIZE, &oLimit);
        Core::DataCheck::SetLogToStderr(false);
        _exit(m_oOptions.WriteUserSettings() ? 0 : 3);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 3);
    EXPECT_EQ(ReadSettings(), SAMPLE_SETTINGS);
}

} // namespace
