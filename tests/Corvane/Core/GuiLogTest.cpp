/*
 * Tests the log of GUI calls, in which a covered call becomes one line: the frame number, a verb
 * and its arguments. The tests turn the log on with StartCapture or OpenFile, drive renderers,
 * labels, message boxes, Lua, level changes and sounds, and then compare the lines in memory or
 * the text of the file. A line gets the number last given to SetFrame. The log is reached through
 * a shared instance, so the fixture sets the frame back to 0 around each test and closes the log
 * afterwards.
 */
#include "Corvane/Core/GuiLog.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Corvane;
using Core::GuiLog;

namespace
{

class GuiLogTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GuiLog::GetInstance().SetFrame(0);
    }
    void TearDown() override
    {
        // Called whether or not a test opened a file; closing with none open returns CV_OK, as the
        // last test checks.
        GuiLog::GetInstance().CloseFile();
        GuiLog::GetInstance().SetFrame(0);
        EngineFixture::TearDown();
    }

    // A player's HUD root with two renderers of the same name and a text label under the second one.
    struct Screens
    {
        Core::StrongPtr<Graphics::HudNode> m_pRoot{new Graphics::HudNode(Core::StringId("HUD_PLAYER_0"))};
        Core::StrongPtr<Graphics::FlashRenderer> m_pFirst{new Graphics::FlashRenderer()};
        Core::StrongPtr<Graphics::FlashRenderer> m_pSecond{new Graphics::FlashRenderer()};
        Core::StrongPtr<Graphics::HudTextLabel> m_pLabel{
            new Graphics::HudTextLabel(Core::StringId("TXT_Continue"))};

        Screens()
        {
            Core::StrongPtr<Graphics::FlashResource> pMovie(new Graphics::FlashResource("BOUTONS"));
            pMovie->AddClip("idle", 30);
            pMovie->AddClip("end", 0);
            Graphics::HudNodeDesc oDesc;
            oDesc.m_oName = Core::StringId("FLASH");
            oDesc.m_pFlashResource = pMovie;
            // Both renderers take the name "FLASH" from one descriptor, so the order of adding
            // decides their log names: the first is "FLASH", the second "FLASH[2]".
            for (const auto& pRenderer : {m_pFirst, m_pSecond})
            {
                pRenderer->Create(oDesc);
                m_pRoot->AddNode(pRenderer);
            }
            // Hangs the label under the second renderer, which puts "FLASH[2]" in the middle of
            // its logged path.
            m_pSecond->AddNode(m_pLabel);
        }
    };
};

} // namespace

// Every kind of call the log covers, each a line with the frame it came in; what only moves a clock, or
// sets a text it already has, or plays a sound in the world, is not logged.
TEST_F(GuiLogTest, EachCallTheLogCoversIsOneLineWithItsFrame)
{
    // Both files must exist before the Load and RegisterEvent calls that name them.
    m_oData.WriteFile("Tuning/MessageBoxes.cfg", "GuiGiveUp = {}");
    m_oData.WriteFile("Sounds/Time.caf", "Length = 0.4");
    Game::MessageBoxManager::GetInstance().Load("TUNING:/MESSAGEBOXES.CFG");
    Audio::AudioDriver& oDriver = Audio::AudioDriver::CreateInstance();
    const auto uSound = static_cast<std::uint32_t>(oDriver.RegisterEvent("DATA:/Sounds/Time.caf"));
    Game::GameEngine oEngine;
    Screens oScreens;
    GuiLog& oLog = GuiLog::GetInstance();
    // Started after the screens are built, so that the expected list holds only the calls made
    // below.
    oLog.StartCapture();

    oLog.SetFrame(7);
    oScreens.m_pFirst->AutoPlay("idle");
    oScreens.m_pSecond->PlayThenPause("idle", "end");
    oScreens.m_pSecond->PlayThenStop("idle", "end");
    oScreens.m_pSecond->PlayThenLoop("idle", "idle", "end");
    oScreens.m_pSecond->SetClock(0.5f);
    // The movie has no clip called "nope", and the expected list has no line for this call.
    oScreens.m_pSecond->AutoPlay("nope");
    // A target given as a frame number is logged as "#12", which keeps it apart from a clip name
    // such as "end".
    oScreens.m_pSecond->SmoothGoto(12);
    oScreens.m_pSecond->SmoothStop("end");
    oScreens.m_pFirst->Stop();
    oScreens.m_pLabel->SetText(u"%%Validate%% \"Go\"\n");
    // The same text again adds no line. In the one line logged, the quotes and the line break are
    // escaped, so a text with breaks still takes a single line.
    oScreens.m_pLabel->SetText(u"%%Validate%% \"Go\"\n");
    // Lines from here on carry 8; those already logged keep their 7.
    oLog.SetFrame(8);
    Game::MessageBoxManager::GetInstance().PopMessageBox("GuiGiveUp", 1, nullptr, nullptr);
    // Only the button is given here, yet the logged answer also names the box opened just before.
    Game::MessageBoxManager::GetInstance().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    Game::MessageBoxManager::GetInstance().Update();
    Core::LuaScript::GetInstance()->DoString("Menu = {}");
    oEngine.SetNextLevel(Core::VirtualPath("DATA:/LEVELS/MAIN/MAIN.CLM"));
    // With a null position the sound is logged; the same event played at vInTheWorld below is not.
    oDriver.Play(uSound, nullptr, Audio::PlaySettings());
    const Math::Vector3 vInTheWorld(1.0f, 2.0f, 3.0f);
    oDriver.Play(uSound, &vInTheWorld, Audio::PlaySettings());

    // The whole list is compared, so an extra line fails the test just as a missing one does.
    EXPECT_EQ(oLog.GetLines(),
              (std::vector<std::string>{
                  "7 play \"HUD_PLAYER_0/FLASH\" \"idle\"",
                  "7 play \"HUD_PLAYER_0/FLASH[2]\" \"idle\" \"end\"",
                  "7 playstop \"HUD_PLAYER_0/FLASH[2]\" \"idle\" \"end\"",
                  "7 playloop \"HUD_PLAYER_0/FLASH[2]\" \"idle\" \"idle\" \"end\"",
                  "7 smoothgoto \"HUD_PLAYER_0/FLASH[2]\" \"#12\"",
                  "7 smoothstop \"HUD_PLAYER_0/FLASH[2]\" \"end\"",
                  "7 stop \"HUD_PLAYER_0/FLASH\"",
                  "7 text \"HUD_PLAYER_0/FLASH[2]/TXT_Continue\" \"%%Validate%% \\\"Go\\\"\\n\"",
                  "8 pop \"GuiGiveUp\" 1",
                  "8 answer \"GuiGiveUp\" second",
                  "8 lua \"Menu = {}\"",
                  "8 level \"DATA:/LEVELS/MAIN/MAIN.CLM\"",
                  "8 sound \"DATA:/Sounds/Time.caf\"",
              }));
}

TEST_F(GuiLogTest, NothingIsKeptWhileTheLogIsOffAndACaptureStartsEmpty)
{
    Screens oScreens;
    GuiLog& oLog = GuiLog::GetInstance();
    EXPECT_FALSE(GuiLog::IsOn());
    // Made before the capture starts, so it must not turn up in the lines later.
    oScreens.m_pFirst->AutoPlay("idle");
    oLog.StartCapture();
    EXPECT_TRUE(GuiLog::IsOn());
    EXPECT_TRUE(oLog.GetLines().empty());
    oScreens.m_pFirst->Stop();
    oLog.StopCapture();
    EXPECT_FALSE(GuiLog::IsOn());
    oScreens.m_pFirst->AutoPlay("idle");
    // Stopping keeps the lines readable. Of the three renderer calls only the middle one fell
    // inside the capture, and its frame is the 0 set in SetUp.
    EXPECT_EQ(oLog.GetLines(), (std::vector<std::string>{"0 stop \"HUD_PLAYER_0/FLASH\""}));
    // A new capture drops the line left by the previous one.
    oLog.StartCapture();
    EXPECT_TRUE(oLog.GetLines().empty());
}

// The file gets the whole log when it closes, and nothing before; a file that cannot be written is
// reported and the log goes off all the same.
TEST_F(GuiLogTest, TheFileIsWrittenWholeWhenItCloses)
{
    GuiLog& oLog = GuiLog::GetInstance();
    const std::filesystem::path oPath = m_oProfile.GetPath() / "gui.log";
    oLog.OpenFile(oPath);
    EXPECT_TRUE(GuiLog::IsOn());
    oLog.SetFrame(3);
    oLog.Add("lua", GuiLog::Quoted("Game = GameTruck;"));
    oLog.Add("level", GuiLog::Quoted("DATA:/LEVELS/INTROMOVIE.CLM"));
    // Both lines are still held in memory at this point; CloseFile is what writes them.
    EXPECT_FALSE(std::filesystem::exists(oPath));
    EXPECT_EQ(oLog.CloseFile(), CV_OK);
    EXPECT_FALSE(GuiLog::IsOn());
    EXPECT_EQ(Core::Testing::TempFolder::ReadFile(oPath),
              "3 lua \"Game = GameTruck;\"\n3 level \"DATA:/LEVELS/INTROMOVIE.CLM\"\n");
    // Nothing is open any more, and closing again still succeeds.
    EXPECT_EQ(oLog.CloseFile(), CV_OK);

    // The parent folder does not exist, so the file cannot be created. The failure shows in the
    // result of CloseFile, not when the log is opened.
    oLog.OpenFile(m_oProfile.GetPath() / "no such folder" / "gui.log");
    oLog.Add("lua", GuiLog::Quoted("x"));
    EXPECT_EQ(oLog.CloseFile(), CV_E_FAILED);
    EXPECT_FALSE(GuiLog::IsOn());
}
