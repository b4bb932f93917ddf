/*
 * Builds a popup from the sample game's menu file and checks the node tree, the label texts and
 * the clip each line plays. The fixture creates one popup under a bare parent node, together with
 * a race manager and a menu actor. The tests set lap, opponent and player counts on those two, and
 * Select, which is given only a mode and a line, picks them up when it is called. So the counts
 * have to be set before each Select.
 */
#include "Sources/FrontEnd/PopupPage.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

constexpr const char* s_szPopup = "DATA:/GUI/FLASH/MENUS/SIMPLEPOPUP.FLS";

class PopupPageTest : public GameFixture
{
protected:
    void SetUp() override
    {
        // The sample game has to be in place before Create, which reads the popup file from it. A
        // failed assertion here keeps the test body from running on a half-built popup.
        GameFixture::SetUp();
        UseSampleGame();
        ASSERT_EQ(m_oPopup.Create(m_pParent.Get(), s_szPopup, 0), 0);
    }
    // Gives the text as set, glyph tags included. The label must already be bound, so call it only
    // after a successful Create.
    static std::u16string Text(ShadowedLabel& oLabel) { return oLabel.GetLabel()->GetText(); }

    Core::StrongPtr<Graphics::HudNode> m_pParent{new Graphics::HudNode("Menus")};
    PopupPage m_oPopup;
    GwRaceManager m_oRaces;
    // Members are built in declaration order, so this actor has to stay above m_oMain, whose
    // constructor takes it.
    GameServices::Actor m_oFront{"Main", 1, nullptr};
    GwMain m_oMain{m_oFront, GameServices::CreationDesc{}};
};

} // namespace

// The background goes under the parent first, one deeper; the popup starts hidden with its prompt.
TEST_F(PopupPageTest, TheBackgroundComesFirstAndThePopupStartsHidden)
{
    ASSERT_EQ(m_pParent->GetChildren().size(), 2u);
    EXPECT_EQ(m_pParent->GetChildren()[0].Get(), m_oPopup.GetBackground());
    EXPECT_EQ(m_oPopup.GetBackground()->GetName().GetString(), "BACKGROUNDPOPUP");
    EXPECT_EQ(m_oPopup.GetBackground()->GetDepth(), 1);
    EXPECT_EQ(m_oPopup.GetRoot()->GetDepth(), 0);
    EXPECT_FALSE(m_oPopup.GetRoot()->IsVisible());
    EXPECT_FALSE(m_oPopup.GetBackground()->IsVisible());
    EXPECT_EQ(Text(m_oPopup.GetValidate()), u"%%Validate%% Select");
    EXPECT_EQ(m_oPopup.GetInfo(2)->GetName().GetString(), "Infos");
    EXPECT_EQ(m_oPopup.GetTitle(1).GetLabel()->GetParent(), m_oPopup.GetInfo(1));
    m_oPopup.Unlink();
    ASSERT_EQ(m_pParent->GetChildren().size(), 1u) << "the popup's own root stays";

    m_oPopup.PlayIdle(2, 0);
    EXPECT_TRUE(m_oPopup.GetRoot()->IsVisible()) << "playing shows it again";
    EXPECT_EQ(m_oPopup.GetBackground()->GetClip(), "idle");
}

// A popup file without one of its lines fails cleanly, what came before built.
TEST_F(PopupPageTest, AMissingLineFails)
{
    m_oData.CopyFolder(GetSampleData(), "GUI");
    // Written after the copy so that this version is the one left in the folder. It declares only
    // the first line's symbol, so Create cannot find them all.
    m_oData.WriteFile("GUI/FLASH/MENUS/SIMPLEPOPUP.FLS",
                      "Clips = { { Label = 'idle', Frames = 20 } }\nSymbols = { { Name = 'Infos1' } }\n");
    Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
    PopupPage oPopup;
    EXPECT_EQ(oPopup.Create(m_pParent.Get(), s_szPopup, 0), CV_E_FAILED);
    EXPECT_NE(oPopup.GetBackground(), nullptr);
    EXPECT_NE(oPopup.GetRoot(), nullptr);
}

TEST_F(PopupPageTest, ValuesShowWithTheirSelectorAndLinesPastTheThirdAreIgnored)
{
    m_oPopup.SetInfoValue(1, 7);
    EXPECT_EQ(Text(m_oPopup.GetValue(1)), u"7");
    EXPECT_EQ(Text(m_oPopup.GetSelector(1)), u"<7>");
    // Valid lines are 0 to 2, so 3 and -1 fall just outside either end.
    m_oPopup.SetInfoValue(3, 8);
    m_oPopup.SetInfoText(-1, u"x");
    m_oPopup.SetInfoText(0, u"Laps");
    EXPECT_EQ(Text(m_oPopup.GetTitle(0)), u"Laps");
}

// Modes 0, 1 and 3 fill the lap and opponent lines, the opponents held within the mode's racer bounds less
// the local players (unsigned); the other modes fill line 2 alone, whatever the line asked for.
TEST_F(PopupPageTest, SelectFillsTheLinesOfTheRaceMode)
{
    m_oMain.SetOpponentCount(0, 12);
    m_oMain.SetLapCount(0, 5);
    m_oPopup.Select(0, 1);
    EXPECT_EQ(Text(m_oPopup.GetTitle(0)), u"Laps");
    EXPECT_EQ(Text(m_oPopup.GetTitle(1)), u"Opponents");
    EXPECT_EQ(Text(m_oPopup.GetValue(0)), u"5");
    EXPECT_EQ(Text(m_oPopup.GetValue(1)), u"9") << "bounds 2 to 10 less one player";
    EXPECT_EQ(m_oPopup.GetInfo(1)->GetClip(), "select");
    EXPECT_EQ(m_oPopup.GetInfo(0)->GetClip(), "idle");
    EXPECT_FALSE(m_oPopup.GetInfo(2)->IsPlaying());

    struct Case
    {
        int iMode;
        int iOpponents;
        int iPlayers;
        const char16_t* szShown;
    };
    // With one player, mode 0 allows 2 - 1 = 1 to 10 - 1 = 9 opponents, so 0 shows as 1. With two
    // players in mode 3 the top is 10 - 2 = 8, so 9 shows as 8.
    const Case aCases[] = {
        {0, 0, 1, u"1"}, {0, 1, 1, u"1"}, {0, 2, 1, u"2"}, {3, 9, 2, u"8"}, {1, 4, 1, u"4"}, {1, 9, 1, u"8"},
    };
    for (const Case& oCase : aCases)
    {
        m_oMain.SetOpponentCount(oCase.iMode, oCase.iOpponents);
        m_oRaces.SetLocalPlayerCount(oCase.iPlayers);
        m_oPopup.Select(oCase.iMode, 0);
        EXPECT_EQ(Text(m_oPopup.GetValue(1)), oCase.szShown) << oCase.iMode << " " << oCase.iOpponents;
    }

    m_oMain.SetOpponentCount(2, 12);
    m_oPopup.Select(2, 0);
    EXPECT_EQ(Text(m_oPopup.GetTitle(2)), u"Opponents");
    EXPECT_EQ(Text(m_oPopup.GetValue(2)), u"12") << "not held";
    EXPECT_EQ(m_oPopup.GetInfo(2)->GetClip(), "select");
    EXPECT_FALSE(m_oPopup.GetInfo(0)->IsPlaying());
    EXPECT_FALSE(m_oPopup.GetInfo(1)->IsPlaying());
}
