/*
 * Lua descriptions written into the fixture's data folder are loaded into FlashResource objects,
 * and the tests read back clips, nested symbols and texts. Load answers with a code and fills a
 * holder passed by reference; in the failures tried here the holder keeps the resource it had. Two
 * tests go on to hand the resource to a FlashRenderer through a HudNodeDesc, whose Create turns
 * symbols into labels or nested renderers. Refused descriptions leave DataCheck reports, which are
 * shared state and so are cleared before the steps that count on them.
 */
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Graphics::FlashResource;

namespace
{

class FlashResourceManagerTest : public Core::Testing::EngineFixture
{
protected:
    // Each use overwrites the same file, so two loads in one test give different content from one
    // path, and the manager must not answer from an earlier load. The file is written as Test.fls
    // but asked for as TEST.FLS, so the lookup also has to ignore letter case.
    int Load(const std::string& sText, Core::StrongPtr<FlashResource>& pOut)
    {
        m_oData.WriteFile("GUI/FLASH/Test.fls", sText);
        return Graphics::GetFlashResourceManager()->Load("DATA:/GUI/FLASH/TEST.FLS", pOut);
    }
};

} // namespace

TEST_F(FlashResourceManagerTest, TheSampleAutosaveNoticeLoadsIntoARendererTree)
{
    // The popup comes from the sample data rather than from a file the test writes, so the folder
    // has to be switched before the load that resolves DATA:/ against it.
    Core::FileSystemController::GetInstance().SetDataFolder(GW_SAMPLE_DATA);
    Core::StrongPtr<FlashResource> pMovie;
    ASSERT_EQ(
        Graphics::GetFlashResourceManager()->Load("DATA:/GUI/FLASH/MENUS/POPUP_AUTOSAVENOTICE.FLS", pMovie),
        0);
    EXPECT_EQ(pMovie->GetFrameCount(), 40);

    Game::GameContext oContext;
    Core::StrongPtr<Graphics::FlashRenderer> pPopup(new Graphics::FlashRenderer());
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Save Disclaimer");
    oDesc.m_pFlashResource = pMovie;
    oDesc.m_iDepth = -1000;
    ASSERT_EQ(pPopup->Create(oDesc), 0);
    oContext.GetHudItemList(-1)->AddNode(pPopup);
    pPopup->AutoPlay("idle");
    // Takes over from the idle playback just started: the dump below names the clip "#20", not
    // "idle".
    pPopup->SmoothGoto(20);
    // Loading is a nested renderer with symbols of its own, so its text is reached in two steps,
    // with a cast after each because GetSymbol returns a general node.
    auto* pLoading = Graphics::HudNodeCast<Graphics::HudTextLabel>(
        Graphics::HudNodeCast<Graphics::FlashRenderer>(pPopup->GetSymbol("Loading"))
            ->GetSymbol("TXT_Loading"));
    ASSERT_NE(pLoading, nullptr);
    pLoading->SetText(u"SAVING_PC");
    // Half a second brings the popup to frame 15, short of its target 20, which is why the dump
    // says moving. A longer step could arrive and change both the state and the frame. The nested
    // Loading movie was never played and stays paused at frame 0.
    Graphics::FlashRenderer::UpdateAll(0.5f);
    // The dump fixes the order of siblings as well as their values, with two spaces of indent for
    // each level. TXT_Loading_S stays empty because setting the text of TXT_Loading touches that
    // one label.
    EXPECT_EQ(
        oContext.GetHudItemList(-1)->GetRoot()->DumpTree(),
        "\"HUD_ALL_VIEWS\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
        "  \"Save Disclaimer\" FlashRenderer visible=1 depth=-1000 "
        "movie=\"DATA:/GUI/FLASH/MENUS/POPUP_AUTOSAVENOTICE.FLS\" clip=\"#20\" state=moving frame=15.00\n"
        "    \"TXT_Message\" HudTextLabel visible=1 depth=0 text=\"\"\n"
        "    \"TXT_Validate\" HudTextLabel visible=1 depth=0 text=\"\"\n"
        "    \"TXT_Validate_S\" HudTextLabel visible=1 depth=0 text=\"\"\n"
        "    \"Loading\" FlashRenderer visible=1 depth=0 clip=\"\" state=paused frame=0.00\n"
        "      \"TXT_Loading\" HudTextLabel visible=1 depth=0 text=\"SAVING_PC\"\n"
        "      \"TXT_Loading_S\" HudTextLabel visible=1 depth=0 text=\"\"\n");
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(FlashResourceManagerTest, AMovieKeepsItsClipsSymbolsAndTexts)
{
    Core::StrongPtr<FlashResource> pMovie;
    // The string literal is broken after \x87 because a hex escape takes in as many hex digits as
    // follow, and the next letter, a, is one. The two bytes C3 87 are the UTF-8 form of U+00C7,
    // which the loader must turn into a single UTF-16 unit.
    ASSERT_EQ(
        Load("Clips = { { Label = 'in', Frames = 10 }, { Label = 'mark', Frames = 0 }, { Label = 'idle', "
             "Frames = 5 } }\n"
             "Symbols = { { Name = 'TXT_Title', Kind = 'Text', Text = '\xC3\x87"
             "a va' },\n"
             "  { Name = 'Panel', Kind = 'Movie', Visible = false, Clips = { { Label = 'open', Frames = 3 } "
             "} } }",
             pMovie),
        0);
    EXPECT_EQ(pMovie->GetName(), "DATA:/GUI/FLASH/TEST.FLS");
    ASSERT_EQ(pMovie->GetClips().size(), 3u);
    // A clip starts where the lengths before it add up to. 'in' has 10 frames, so 'mark' starts at
    // 10; 'mark' has 0 frames, so 'idle' starts at 10 too, and the movie has 10 + 0 + 5 = 15. An
    // explicit length of 0 is allowed.
    EXPECT_EQ(pMovie->FindClip("mark")->m_iFirstFrame, 10);
    EXPECT_EQ(pMovie->FindClip("idle")->m_iFirstFrame, 10);
    EXPECT_EQ(pMovie->FindClip("idle")->m_iFrameCount, 5);
    EXPECT_EQ(pMovie->FindClip("missing"), nullptr);
    EXPECT_EQ(pMovie->GetFrameCount(), 15);
    ASSERT_EQ(pMovie->GetSymbols().size(), 2u);
    const FlashResource::Symbol& oTitle = pMovie->GetSymbols()[0];
    EXPECT_EQ(oTitle.m_eKind, FlashResource::E_SYMBOL_TEXT);
    EXPECT_TRUE(oTitle.m_sText == u"\u00c7a va");
    // The title gives no Visible field, so this is the default; the panel below turns it off.
    EXPECT_TRUE(oTitle.m_bVisible);
    const FlashResource::Symbol& oPanel = pMovie->GetSymbols()[1];
    EXPECT_EQ(oPanel.m_eKind, FlashResource::E_SYMBOL_MOVIE);
    EXPECT_FALSE(oPanel.m_bVisible);
    // A movie symbol carries a complete FlashResource, named after the symbol instead of a path.
    // Its 3 frames belong to its own timeline and are not added to the parent's 15.
    ASSERT_TRUE(oPanel.m_pMovie);
    EXPECT_EQ(oPanel.m_pMovie->GetName(), "Panel");
    EXPECT_EQ(oPanel.m_pMovie->GetFrameCount(), 3);
}

TEST_F(FlashResourceManagerTest, RefusedDescriptionsAreReportedAndLoadNothing)
{
    // Each text breaks one rule of the format. A symbol without a Kind counts as a movie, so a
    // Text or FontSize field alone is enough to refuse it. Unknown field names are refused too, so
    // a misspelling does not pass as an absent field.
    const struct
    {
        const char* szName;
        // Two of the texts are valid Lua whose tables cannot be copied out naively. The loop
        // contains itself, so a plain walk would never end. The other nests ten rounds of four
        // references to one table, which unfolds to 4^10 = 1,048,576 innermost symbols from a
        // handful of tables.
        const char* szText;
    } aCases[] = {
        {"clip without frames", "Clips = { { Label = 'a' } }"},
        {"negative frames", "Clips = { { Label = 'a', Frames = -1 } }"},
        {"fractional frames", "Clips = { { Label = 'a', Frames = 1.5 } }"},
        {"clip without label", "Clips = { { Frames = 2 } }"},
        {"label twice", "Clips = { { Label = 'a', Frames = 1 }, { Label = 'a', Frames = 2 } }"},
        {"clips not a list", "Clips = 'idle'"},
        {"symbol not a table", "Symbols = { 'x' }"},
        {"symbol without name", "Symbols = { { Kind = 'Text' } }"},
        {"unknown kind", "Symbols = { { Name = 'x', Kind = 'Button' } }"},
        {"text with a timeline", "Symbols = { { Name = 'x', Kind = 'Text', Clips = {} } }"},
        {"movie with a text", "Symbols = { { Name = 'x', Text = 'hi' } }"},
        {"movie with a font", "Symbols = { { Name = 'x', FontSize = 2 } }"},
        {"font size not above 0", "Symbols = { { Name = 'x', Kind = 'Text', FontSize = 0 } }"},
        {"font size not a number", "Symbols = { { Name = 'x', Kind = 'Text', FontSize = 'big' } }"},
        {"visible not a flag", "Symbols = { { Name = 'x', Visible = 1 } }"},
        {"misspelt field", "Symbols = { { Name = 'x', Symbol = {} } }"},
        {"misspelt list", "Clip = { { Label = 'a', Frames = 1 } }"},
        {"a symbol inside itself", "local t = { Name = 'loop' }; t.Symbols = { t }; Symbols = { t }"},
        {"one table placed countless times", "local t = { Name = 'a' }; for i = 1, 10 do t = { Name = 'a', "
                                             "Symbols = { t, t, t, t } } end; Symbols = { t }"},
        {"a failing script", "error('broken')"},
        {"not Lua", "Clips = {"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        // Reports pile up across loads, so without this a report from one row would satisfy the
        // check of the next.
        Core::DataCheck::ClearReports();
        // The holder starts out filled, which tells a load that leaves it alone from one that
        // resets it to null.
        Core::StrongPtr<FlashResource> pKept(new FlashResource("kept"));
        Core::StrongPtr<FlashResource> pOut = pKept;
        EXPECT_EQ(Load(oCase.szText, pOut), CV_E_FAILED);
        EXPECT_EQ(pOut, pKept);
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
    }
}

// A text symbol's font and size reach the label the renderer makes of it; without them, or with a font file
// that is not there (reported), the label takes the engine's own font at size 1.
TEST_F(FlashResourceManagerTest, ATextSymbolGivesItsLabelItsFontAndSize)
{
    // An empty file will do: loading a font needs the file to exist, not to hold glyphs.
    m_oData.WriteFile("FONTS/Digits.fnt", "");
    Core::StrongPtr<FlashResource> pMovie;
    // A font that cannot be found does not refuse the movie. TXT_Lost names one, yet both this
    // load and the Create below return 0.
    ASSERT_EQ(Load("Symbols = { { Name = 'TXT_Count', Kind = 'Text', Font = 'DATA:/FONTS/DIGITS.FNT', "
                   "FontSize = 0.75 }, { Name = 'TXT_Plain', Kind = 'Text' },\n"
                   "  { Name = 'TXT_Lost', Kind = 'Text', Font = 'DATA:/FONTS/NONE.FNT' } }",
                   pMovie),
              0);
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
    Graphics::HudNodeDesc oDesc;
    oDesc.m_pFlashResource = pMovie;
    ASSERT_EQ(pRenderer->Create(oDesc), 0);
    const auto* pCount = Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Count"));
    const auto* pPlain = Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Plain"));
    ASSERT_NE(pCount, nullptr);
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pCount->GetFont(), nullptr);
    EXPECT_EQ(pCount->GetFont()->GetPath(), "DATA:/FONTS/DIGITS.FNT");
    EXPECT_FLOAT_EQ(pCount->GetTextScale(), 0.75f);
    EXPECT_EQ(pPlain->GetFont(), nullptr);
    EXPECT_FLOAT_EQ(pPlain->GetTextScale(), 1.0f);
    const auto* pLost = Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Lost"));
    ASSERT_NE(pLost, nullptr);
    EXPECT_EQ(pLost->GetFont(), nullptr);
    // GetLast holds the latest refusal, so this relies on nothing else being refused after the
    // missing font.
    EXPECT_NE(Core::DataRefusal::GetLast().find("DATA:/FONTS/NONE.FNT"), std::string::npos)
        << "the missing font is reported";
}

TEST_F(FlashResourceManagerTest, AFileSeesNeitherGlobalsNorTheFileLoadedBeforeIt)
{
    Core::StrongPtr<FlashResource> pFirst;
    ASSERT_EQ(Load("Clips = { { Label = 'first', Frames = 4 } }", pFirst), 0);
    // Sets a Clips global in the engine's own Lua host. The second description defines no Clips,
    // so a lookup that fell through to the globals would find 'global', and an environment kept
    // from the first load would still hold 'first'. The empty clip list rules out both.
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Clips = { { Label = 'global', Frames = 1 } }"), 0);
    Core::StrongPtr<FlashResource> pSecond;
    ASSERT_EQ(Load("Symbols = { { Name = 'TXT', Kind = 'Text' } }", pSecond), 0);
    EXPECT_TRUE(pSecond->GetClips().empty());
    EXPECT_EQ(pSecond->GetSymbols().size(), 1u);
    // Rewriting the file and loading it again leaves the resource already handed out unchanged.
    EXPECT_EQ(pFirst->GetClips().size(), 1u);
}

TEST_F(FlashResourceManagerTest, MissingFilesAndInjectedFailuresGiveCodesAndLeaveTheHolder)
{
    Graphics::FlashResourceManager& oManager = Graphics::FlashResourceManager::GetInstance();
    Core::StrongPtr<FlashResource> pKept(new FlashResource("kept"));
    Core::StrongPtr<FlashResource> pOut = pKept;
    EXPECT_EQ(oManager.Load("DATA:/GUI/FLASH/NONE.FLS", pOut), CV_E_MISSING);
    // A path that climbs above the data folder gets the same code as a file that is not there.
    EXPECT_EQ(oManager.Load("DATA:/../outside.fls", pOut), CV_E_MISSING);
    EXPECT_EQ(pOut, pKept);

    m_oData.WriteFile("GUI/FLASH/MENUS/Boutons.fls", "Clips = { { Label = 'idle', Frames = 1 } }");
    // The file exists and is valid, so the code returned next can come only from the injection,
    // passed through unchanged. The failure is set in one letter case and met in another, so its
    // key ignores case as well.
    oManager.SetLoadFailure("data:/gui/flash/menus/BOUTONS.FLS", 0x10005);
    EXPECT_EQ(oManager.Load("DATA:/GUI/FLASH/MENUS/BOUTONS.FLS", pOut), 0x10005);
    EXPECT_EQ(pOut, pKept);
    // A code of 0 removes the injected failure, and the same load then replaces the resource in
    // the holder.
    oManager.SetLoadFailure("DATA:/GUI/FLASH/MENUS/BOUTONS.FLS", 0);
    EXPECT_EQ(oManager.Load("DATA:/GUI/FLASH/MENUS/BOUTONS.FLS", pOut), 0);
    EXPECT_NE(pOut, pKept);

    // A description runs in a Lua state of its own, not in the engine's host.
    Core::LuaScript::DestroyInstance();
    Core::DataCheck::ClearReports();
    EXPECT_EQ(oManager.Load("DATA:/GUI/FLASH/MENUS/BOUTONS.FLS", pOut), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}
