/*
 * Drives the SelectionPage of a running menu over a table of eleven races and checks what the
 * player would see. The tests call the page through g_pGwMain and read the outcome from caption
 * texts, from the pictures in the carousel slots, from the states of the progression dots and from
 * the clip changes captured in the GuiLog. Track and race information also depends on the circuit
 * and track indices in g_pGwMain, and best times on the race manager, so these are set before the
 * page is asked to show them. The last test builds pages of its own from damaged copies of the
 * sample movie.
 */
#include "Sources/FrontEnd/SelectionPage.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/ElevenRaceMenuFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// Nine races between the sample's two, so that the table holds 11 in key order: CIRCUIT_A, R10 to R18,
// SPRINT_A. R10 has three tracks, the first 99.6 m long and easy, the second expert.
std::string ElevenRaces()
{
    // P3 gives neither difficulty nor distance. The three paths are what gives R10's picture its
    // three layers in the first test.
    std::string sRaces =
        "R10 = { CLM = 'X.CLM', Name = 'CIRCUIT_CROSS_01_NAME', Type = 1, Paths = {\n"
        "  { Name = 'P1', Difficulty = 0, Distance = 99.6, PreviewChannel = { 0, 0, 1, 0 },\n"
        "    PreviewIndex = 2 },\n"
        "  { Name = 'P2', Difficulty = 3, Distance = 1500 }, { Name = 'P3' } } },\n";
    // Adds R11 to R18, eight races, which with R10 and the sample's two make 11. Two-digit numbers
    // keep the text order of the keys equal to their number order.
    for (int i = 11; i < 19; ++i)
    {
        sRaces +=
            "R" + std::to_string(i) + " = { CLM = 'X.CLM', Name = 'CIRCUIT_CROSS_01_NAME', Type = 2 },\n";
    }
    return sRaces;
}

// CIRCUIT_A sorts before it and takes 0. A new race with a key below R10 would shift this index
// and the expectations built on it.
constexpr int s_iR10 = 1; // R10's place in the table

class SelectionPageTest : public ElevenRaceMenuFixture
{
protected:
    SelectionPageTest() : ElevenRaceMenuFixture(ElevenRaces()) {}

    static SelectionPage& Page() { return g_pGwMain->GetSelectionPage(); }
    static int TextId(const char* szKey)
    {
        // The prompt calls take text ids while the labels hold the finished text, so tests pass
        // TextId() in and compare with Text() of the same key.
        return Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(szKey));
    }
    static std::u16string Text(const char* szKey) { return MenuText(szKey); }
    static std::u16string LabelText(const Graphics::HudNode* pNode)
    {
        const auto* pLabel =
            Graphics::HudNodeCast<Graphics::HudTextLabel>(const_cast<Graphics::HudNode*>(pNode));
        // A node that isn't a text label yields "(none)", so a wrong node shows up as a failed
        // comparison instead of a null access.
        return pLabel ? pLabel->GetText() : u"(none)";
    }
    // Reads the label without a null check, so it is only for a page whose captions are bound.
    static std::u16string Caption(SelectionLabel& oLabel) { return oLabel.GetLabel()->GetText(); }
    // The circuit pictures in a carousel slot, by table index.
    static std::vector<int> PicturesIn(int iSlot)
    {
        std::vector<int> vPictures;
        const std::vector<ChampionshipMaskPanel>& vAll = Page().GetCircuitPictures();
        for (const auto& pChild : Page().GetCircuitSlot(iSlot)->GetChildren())
        {
            for (std::size_t u = 0; u < vAll.size(); ++u)
            {
                // Pictures are matched by identity and hidden children are left out, since a slot
                // may still hold a picture that is no longer shown. The result follows the order
                // of the slot's children.
                if (vAll[u].m_pPanel.Get() == pChild.Get() && pChild->IsVisible())
                {
                    vPictures.push_back(static_cast<int>(u));
                }
            }
        }
        return vPictures;
    }
    // One entry per dot, used or not. The expected rows have 13 entries, so s_iProgressionCount
    // must be 13 for them to match.
    static std::vector<int> States()
    {
        std::vector<int> vStates;
        for (int i = 0; i < SelectionPage::s_iProgressionCount; ++i)
        {
            vStates.push_back(Page().GetProgression(i).m_eState);
        }
        return vStates;
    }
    // Looks for the fragment inside single lines. The callers pass the end of a node's path, its
    // closing quote and the clip names after it, so node and clips must stand together in one
    // line.
    static bool Logged(const std::string& sFragment)
    {
        for (const std::string& sLine : Core::GuiLog::GetInstance().GetLines())
        {
            if (sLine.find(sFragment) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
};

// One-letter names keep the rows of 13 dot states below readable as columns.
constexpr int H = E_SUBSTEP_HALF;
constexpr int O = E_SUBSTEP_OFF;
constexpr int N = E_SUBSTEP_ON;

} // namespace

// The page is built from the sample movie with a picture per race, the dots of the races parked and the
// others stopped, every prompt line hidden and the stamps hidden under the menu node.
TEST_F(SelectionPageTest, ThePageHoldsAPicturePerRaceAndADotPerPicture)
{
    SelectionPage& oPage = Page();
    // ASSERT, because the next lines index into the pictures.
    ASSERT_EQ(oPage.GetCircuitPictures().size(), 11u);
    EXPECT_EQ(oPage.GetCircuitPictures()[s_iR10].m_pPanel->GetName().GetString(), "Map R10");
    // One layer for each of R10's three tracks.
    EXPECT_EQ(oPage.GetCircuitPictures()[s_iR10].m_vLayers.size(), 3u);
    for (int i = 0; i < SelectionPage::s_iProgressionCount; ++i)
    {
        // The two conditions must differ: for i below 11 the clip has to exist, and for dots 11
        // and 12, which have no race, it has to be null.
        ASSERT_NE(oPage.GetProgression(i).m_pClip == nullptr, i < 11) << i;
        EXPECT_EQ(oPage.GetProgression(i).m_eState, E_SUBSTEP_OFF);
    }
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(oPage.GetPromptLine(i).GetLabel()->IsVisible());
        EXPECT_FALSE(oPage.GetStamp(i)->IsVisible());
        // The stamps hang under the menu node, not under the page's panels as the stats arrays do.
        EXPECT_EQ(oPage.GetStamp(i)->GetParent(), g_pGwMain->GetMenuNode());
        ASSERT_NE(oPage.GetStatsArray(i), nullptr);
        EXPECT_EQ(oPage.GetStatsArray(i)->GetParent(), oPage.GetPanel(i));
    }
    EXPECT_FALSE(oPage.GetJoinBox(0)->IsVisible());
    EXPECT_TRUE(oPage.GetJoinBox(1)->IsVisible());
}

// Mask 15 puts Cancel first, each part followed by two blanks; mask 0 hides the line and keeps its text.
// A list gives its glyphs in order with two blanks between them only; an empty list shows an empty line.
TEST_F(SelectionPageTest, PromptLinesListTheirButtonsInTheirOrder)
{
    SelectionPage& oPage = Page();
    // The ids come in the order Validate, Secondary, Y, Cancel, while the line shows Cancel first:
    // GUI_BACK is the last argument and the first text.
    oPage.SetButtonPrompts(0, 15, TextId("GUI_VALIDATE"), TextId("MENU_MAIN_LEADERBOARDS_PC"),
                           TextId("GUI_INFORMATIONS"), TextId("GUI_BACK"));
    const std::u16string sAll =
        u"%%Cancel%% " + Text("GUI_BACK") + u"  %%Validate%% " + Text("GUI_VALIDATE") + u"  %%Secondary%% " +
        Text("MENU_MAIN_LEADERBOARDS_PC") + u"  %%Y%% " + Text("GUI_INFORMATIONS") + u"  ";
    ShadowedLabel& oLine = oPage.GetPromptLine(0);
    EXPECT_EQ(oLine.GetLabel()->GetText(), sAll);
    EXPECT_EQ(oLine.GetShadow()->GetText(), sAll);
    EXPECT_TRUE(oLine.GetLabel()->IsVisible());
    EXPECT_FALSE(oPage.GetPromptLine(1).GetLabel()->IsVisible());

    // The ids passed with an empty mask are ignored, so the text checked below is still the one
    // from the call before.
    oPage.SetButtonPrompts(0, 0, TextId("GUI_VALIDATE"), 0, 0, TextId("GUI_BACK"));
    EXPECT_FALSE(oLine.GetLabel()->IsVisible());
    EXPECT_FALSE(oLine.GetShadow()->IsVisible());
    EXPECT_EQ(oLine.GetLabel()->GetText(), sAll);

    // With a single bit set the other ids aren't looked at and may be 0. The two blanks still
    // follow the only part.
    oPage.SetButtonPrompts(1, SelectionPage::s_iPromptValidate, TextId("GUI_VALIDATE"), 0, 0, 0);
    EXPECT_EQ(oPage.GetPromptLine(1).GetLabel()->GetText(), u"%%Validate%% " + Text("GUI_VALIDATE") + u"  ");

    // Secondary stays before Cancel here, although the mask form would put Cancel first. No blanks
    // follow the last part, unlike the mask form.
    oPage.SetButtonPromptList(1,
                              {{"Secondary", TextId("GUI_CHANGE_TRUCK")}, {"Cancel", TextId("GUI_LEAVE")}});
    EXPECT_EQ(oPage.GetPromptLine(1).GetLabel()->GetText(),
              u"%%Secondary%% " + Text("GUI_CHANGE_TRUCK") + u"  %%Cancel%% " + Text("GUI_LEAVE"));
    // Mask 0 hid this line above, so the empty list must both clear the text and make the line
    // visible again.
    oPage.SetButtonPromptList(0, {});
    EXPECT_EQ(oLine.GetLabel()->GetText(), u"");
    EXPECT_TRUE(oLine.GetLabel()->IsVisible());
}

// The first circuit has a next one only, the last a previous one only; the dots before are half, after off.
TEST_F(SelectionPageTest, ShowingACircuitPutsItsNeighboursAndItsDots)
{
    struct Case
    {
        // vNext is what slot 1 must hold and vPrevious what slot 2 must hold; slot 0 has the
        // circuit itself.
        int iCircuit;
        const char16_t* szCaption;
        std::vector<int> vNext;
        std::vector<int> vPrevious;
        std::vector<int> vStates;
    };
    // Circuit 10 is the last of the 11, so dots 11 and 12 stay off. It leaves dots 0 to 9 half and
    // 10 on, and circuit 4 comes after it to prove that dots 5 to 10 are set back to off.
    const Case aCases[] = {
        {0, u"Name>", {1}, {}, {N, O, O, O, O, O, O, O, O, O, O, O, O}},
        {10, u"<Name", {}, {9}, {H, H, H, H, H, H, H, H, H, H, N, O, O}},
        {4, u"<Name>", {5}, {3}, {H, H, H, H, N, O, O, O, O, O, O, O, O}},
    };
    for (const Case& oCase : aCases)
    {
        Core::GuiLog::GetInstance().StartCapture();
        Page().ShowCircuit(oCase.iCircuit, u"Name");
        EXPECT_EQ(Caption(Page().GetCircuitLabel()), oCase.szCaption) << oCase.iCircuit;
        EXPECT_EQ(PicturesIn(0), std::vector<int>{oCase.iCircuit}) << oCase.iCircuit;
        EXPECT_EQ(PicturesIn(1), oCase.vNext) << oCase.iCircuit;
        EXPECT_EQ(PicturesIn(2), oCase.vPrevious) << oCase.iCircuit;
        EXPECT_EQ(States(), oCase.vStates) << oCase.iCircuit;
        EXPECT_TRUE(Page().GetCircuits()->IsVisible());
        // The circuits and the pattern must both be put to rest, not left in a scrolling clip.
        EXPECT_TRUE(Logged("/Circuits\" \"idle\"")) << oCase.iCircuit;
        EXPECT_TRUE(Logged("/Patern\" \"idle\"")) << oCase.iCircuit;
        Core::GuiLog::GetInstance().StopCapture();
    }
}

// A move right (from 3 to 4) scrolls the left pair and sends picture 2 out; a move left (from 1 to 0) the
// right pair with picture 2; a move right onto 1 has no picture to send out. Dots away from the move keep
// their states.
TEST_F(SelectionPageTest, ScrollingMovesTheCarouselByOne)
{
    struct Case
    {
        int iFrom;
        int iTo;
        bool bMovedLeft;
        // The pictures expected in slot 3, which takes the one leaving the carousel.
        std::vector<int> vOld;
        const char* szPair;
        std::vector<int> vStates;
    };
    // The leaving picture lies two places behind the new circuit: 4 - 2 = 2 for a move right, 0 +
    // 2 = 2 for a move left, and 1 - 2 = -1, so none, for the last case. Only two dots change:
    // from 3 to 4, dot 3 goes from on to half and dot 4 from off to on.
    const Case aCases[] = {
        {3,
         4,
         false,
         {2},
         "\"change_left_start\" \"change_left_end\"",
         {H, H, H, H, N, O, O, O, O, O, O, O, O}},
        {1,
         0,
         true,
         {2},
         "\"change_right_start\" \"change_right_end\"",
         {N, O, O, O, O, O, O, O, O, O, O, O, O}},
        {0,
         1,
         false,
         {},
         "\"change_left_start\" \"change_left_end\"",
         {H, N, O, O, O, O, O, O, O, O, O, O, O}},
    };
    for (const Case& oCase : aCases)
    {
        Page().ShowCircuit(oCase.iFrom, u"Name");
        for (const auto& pChild : Page().GetCircuitSlot(3)->GetChildren())
        {
            // A picture left in slot 3 by the case before would be counted by PicturesIn, and the
            // last case expects none there.
            pChild->SetVisible(false);
        }
        Core::GuiLog::GetInstance().StartCapture();
        Page().ScrollCircuit(oCase.iTo, oCase.bMovedLeft, u"Name");
        EXPECT_EQ(PicturesIn(3), oCase.vOld) << oCase.iFrom << " to " << oCase.iTo;
        EXPECT_EQ(PicturesIn(0), std::vector<int>{oCase.iTo});
        EXPECT_EQ(States(), oCase.vStates) << oCase.iFrom << " to " << oCase.iTo;
        // The start and end clips must be logged as a pair in one line, for the circuits and for
        // the pattern alike.
        EXPECT_TRUE(Logged("/Circuits\" " + std::string(oCase.szPair))) << oCase.iFrom << " to " << oCase.iTo;
        EXPECT_TRUE(Logged("/Patern\" " + std::string(oCase.szPair))) << oCase.iFrom << " to " << oCase.iTo;
        Core::GuiLog::GetInstance().StopCapture();
    }
}

// The track's caption has arrows where another track is; its picture takes the layer of the track; the
// controller's chosen path gives the difficulty and the distance rounded to the metre.
TEST_F(SelectionPageTest, ShowingATrackFillsItsCaptionPictureAndInformation)
{
    // ShowTrack gets the track and circuit for caption and picture as arguments, but reads
    // difficulty and distance through these two indices, so both have to name the same track.
    g_pGwMain->m_uCircuitIndex = s_iR10;
    g_pGwMain->m_uTrackIndex = 0;
    // The last argument is the number of tracks the arrows are based on. Given 1, the caption has
    // none, although R10 has three tracks in the table.
    Page().ShowTrack(0, s_iR10, 1);
    EXPECT_EQ(Caption(Page().GetTrackLabel()), Text("TRACKS_NAME_TYPE_1"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(0).first), Text("INFO_RACE_DIFFICULTY"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(0).second), Text("INFO_DIFFICULTY_EASY"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(1).first), Text("INFO_RACE_DISTANCE"));
    // 99.6 is rounded up to 100, where cutting it would give 99.
    EXPECT_EQ(LabelText(Page().GetInfoBox(1).second), u"100 " + Text("INFO_RACE_METERS"));
    // ShowTrack fills the first two boxes only; this one keeps its dash until ShowRaceInfo is
    // called.
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).first), u"-");
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).second), u"-");
    const Graphics::MaterialDefinition* pMaterial = Page().GetTracksPanel()->GetMaterial();
    ASSERT_NE(pMaterial, nullptr);
    // These come from P1's entry: PreviewChannel { 0, 0, 1, 0 } becomes the vector and
    // PreviewIndex 2 the float below.
    EXPECT_EQ(pMaterial->GetVector(Core::StringId("ChannelSelect")), Math::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(pMaterial->GetFloat(Core::StringId("ChannelTrackIndex")), 2.0f);
    EXPECT_EQ(pMaterial->GetTexture(Core::StringId("DiffuseMap")),
              Page().GetCircuitPictures()[s_iR10].m_vLayers[0].m_xTexture);

    g_pGwMain->m_uTrackIndex = 1;
    // Track 1 of 3 has a neighbour on both sides, hence both arrows. P2's Difficulty 3 is shown as
    // expert.
    Page().ShowTrack(1, s_iR10, 3);
    EXPECT_EQ(Caption(Page().GetTrackLabel()), u"<" + Text("TRACKS_NAME_TYPE_2") + u">");
    EXPECT_EQ(LabelText(Page().GetInfoBox(0).second), Text("INFO_DIFFICULTY_EXPERT"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(1).second), u"1500 " + Text("INFO_RACE_METERS"));
}

// Arrows for the modes around; modes 0 and 1 look alike; the selector moves right when it comes from a
// later mode, else left.
TEST_F(SelectionPageTest, TheModeSelectorShowsItsArrowsAndMovesBetweenModes)
{
    struct Case
    {
        int iMode;
        bool bExtraMode;
        bool bLeftArrow;
        bool bRightArrow;
    };
    // Mode 4 is tested twice because the extra mode decides whether it is the last: without it the
    // right arrow is gone, with it mode 5 follows. Modes 0 and 1 have no left arrow.
    for (const Case& oCase :
         {Case{1, false, false, true}, Case{3, false, true, true}, Case{4, false, true, false},
          Case{4, true, true, true}, Case{5, true, true, false}, Case{0, false, false, true}})
    {
        Core::GuiLog::GetInstance().StartCapture();
        Page().ShowMode(oCase.iMode, oCase.bExtraMode);
        const std::u16string sCaption = Caption(Page().GetModeLabel());
        EXPECT_EQ(sCaption.front() == u'<', oCase.bLeftArrow) << oCase.iMode << " " << oCase.bExtraMode;
        EXPECT_EQ(sCaption.back() == u'>', oCase.bRightArrow) << oCase.iMode << " " << oCase.bExtraMode;
        EXPECT_TRUE(Logged("/Mode\" \"idle\""));
        Core::GuiLog::GetInstance().StopCapture();
    }
    // CurrentPicto is a movie inside the mode selector, so its clip can be read directly.
    const auto* pPicto =
        Graphics::HudNodeCast<Graphics::FlashRenderer>(Page().GetMode()->GetSymbol("CurrentPicto"));
    ASSERT_NE(pPicto, nullptr);
    for (const int iMode : {0, 1})
    {
        Page().ShowMode(iMode, false);
        EXPECT_EQ(Caption(Page().GetModeLabel()), Text("RACES_TYPE_1") + u">") << iMode;
        EXPECT_EQ(pPicto->GetClip(), "race") << iMode;
    }

    struct Change
    {
        int iFrom;
        int iTo;
        const char* szPair;
    };
    // Staying on mode 3 counts as not coming from a later mode and so plays the left pair.
    for (const Change& oChange :
         {Change{3, 2, "\"right_start\" \"right_end\""}, Change{2, 3, "\"left_start\" \"left_end\""},
          Change{3, 3, "\"left_start\" \"left_end\""}})
    {
        Core::GuiLog::GetInstance().StartCapture();
        // The new mode comes first and the one being left second, the reverse of the order in
        // Change.
        Page().ChangeMode(oChange.iTo, oChange.iFrom, false);
        EXPECT_TRUE(Logged("/Mode\" " + std::string(oChange.szPair)))
            << oChange.iFrom << " to " << oChange.iTo;
        EXPECT_TRUE(
            Logged("/CurrentPicto\" \"" + std::string(oChange.iTo == 2 ? "timeAttack" : "teamRacing")));
        // The previous picture must show the mode being left, so that both modes are seen during
        // the move. In these cases 2 stands for timeAttack and 3 for teamRacing.
        EXPECT_TRUE(
            Logged("/PreviousPicto\" \"" + std::string(oChange.iFrom == 2 ? "timeAttack" : "teamRacing")));
        Core::GuiLog::GetInstance().StopCapture();
    }
}

// Time attack shows the chosen race's best time (minutes padded to two places) or "-"; the other modes
// their laps and opponents.
TEST_F(SelectionPageTest, TheRaceInformationShowsTheBestTimeOrTheCounts)
{
    g_pGwMain->m_uCircuitIndex = s_iR10;
    g_pGwMain->m_uTrackIndex = 1;
    // No record has been set yet, so the time is a dash.
    Page().ShowRaceInfo(2);
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).first), Text("INFO_RACE_BESTTIME"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).second), u"-");
    EXPECT_EQ(LabelText(Page().GetInfoBox(3).second), u"-");

    // The record goes to the track selected here, so this call must come before
    // SetCurrentTrackRecord and name the same circuit and track as the indices in g_pGwMain.
    g_pGwRaceManager->SelectRace(s_iR10, 1, 3, 5);
    g_pGwRaceManager->SetCurrentTrackRecord(83456);
    Page().ShowRaceInfo(2);
    // 83456 ms is 1 min 23 s 456 ms; the last part is cut to hundredths, 45, not rounded to 46.
    // The leading blank pads the minutes.
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).second), u" 1'23''45");

    g_pGwMain->SetLapCount(0, 3);
    g_pGwMain->SetOpponentCount(0, 9);
    // Boxes 2 and 3 are shared between the modes, so the captions must be replaced along with the
    // values.
    Page().ShowRaceInfo(0);
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).first), Text("INFO_RACE_LAP"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(2).second), u"3");
    EXPECT_EQ(LabelText(Page().GetInfoBox(3).first), Text("INFO_RACE_OPPONENTS"));
    EXPECT_EQ(LabelText(Page().GetInfoBox(3).second), u"9");
}

// A movie without a required symbol: Create stops with CV_E_FAILED at it, keeps what it bound, and every
// operation after it runs on what is there.
TEST_F(SelectionPageTest, AMovieWithoutARequiredSymbolKeepsWhatWasBuiltAndStaysSafe)
{
    const std::string sMovie =
        Core::Testing::TempFolder::ReadFile(GetSampleData() / "GUI/FLASH/MENUS/SUBMENUS.FLS");
    struct Case
    {
        const char* szWhat;
        const char* szFrom;
        const char* szTo;
        // The join box is needed before the panels are bound, so without it GetPanel(0) stays
        // null; the other two symbols are needed later.
        bool bPanelsBound;
    };
    for (const Case& oCase : {Case{"no join box", "Movie(\"Join_P2_Mini\"", "Movie(\"Join_Mini\"", false},
                              Case{"no mode", "Movie(\"Mode\"", "Movie(\"NoMode\"", true},
                              Case{"no carousel", "Carousel(\"Circuits\"", "Carousel(\"NoCircuits\"", true}})
    {
        std::string sBroken = sMovie;
        // Only the first match is renamed. If the sample lacks the fragment, find returns npos and
        // replace throws, so a change to the sample's symbols must be followed here.
        sBroken.replace(sBroken.find(oCase.szFrom), std::string(oCase.szFrom).size(), oCase.szTo);
        m_oData.WriteFile("GUI/FLASH/MENUS/BROKEN.FLS", sBroken);
        Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode());
        {
            // The block ends the page's life before the parent's children are checked.
            SelectionPage oPage;
            EXPECT_EQ(oPage.Create(pParent.Get(), "DATA:/GUI/FLASH/MENUS/BROKEN.FLS", 3), CV_E_FAILED)
                << oCase.szWhat;
            // A root exists even though Create failed, as the movie itself loads and only a symbol
            // in it is missing.
            ASSERT_NE(oPage.GetRoot(), nullptr);
            EXPECT_EQ(oPage.GetPanel(0) != nullptr, oCase.bPanelsBound) << oCase.szWhat;
            // Null in all three cases, so the stamps are made only after the required symbols are
            // found.
            EXPECT_EQ(oPage.GetStamp(0), nullptr) << oCase.szWhat;
            // From here to Unlink nothing is compared: the calls only have to return with some of
            // the nodes null. The scrolls go from 3 to 4 and back, to run both directions.
            oPage.SetButtonPrompts(0, 15, 0, 0, 0, 0);
            oPage.SetButtonPromptList(1, {{"Cancel", TextId("GUI_LEAVE")}});
            oPage.ShowCircuit(3, u"Name");
            oPage.ScrollCircuit(4, false, u"Name");
            oPage.ScrollCircuit(3, true, u"Name");
            oPage.ShowTrack(1, 3, 3);
            oPage.ShowMode(3, true);
            oPage.ChangeMode(2, 3, true);
            oPage.ShowRaceInfo(2);
            oPage.Unlink();
        }
        // Checked after both Unlink and the destructor, so no node of a half-built page may stay
        // under its parent.
        EXPECT_TRUE(pParent->GetChildren().empty()) << oCase.szWhat;
    }
}
