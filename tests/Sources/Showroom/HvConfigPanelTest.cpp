// The showroom's configuration strip built on the sample movie, or on a copy with a part taken out: its
// build failures, its highlights and its rows.

#include "Sources/Showroom/HvConfigPanel.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Sources/Showroom/HvHudFactory.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

constexpr char s_szMovie[] = "DATA:/GUI_HALVARD/SHOWROOM/CONFIGURATION.FLS";

class HvConfigPanelTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
    }
    // The strip's renderer on the movie as the data folder holds it.
    static Core::StrongPtr<Graphics::FlashRenderer> MakeStrip()
    {
        Graphics::HudNodeDesc oDesc = HvHudFactory::Describe("FLASH", 1, 9, 8, Math::Vector2(0.0f, 0.0f));
        EXPECT_EQ(HvHudFactory::LoadMovie(s_szMovie, oDesc.m_pFlashResource), 0);
        Core::StrongPtr<Graphics::FlashRenderer> pStrip;
        EXPECT_EQ(HvHudFactory::Create(oDesc, nullptr, pStrip), 0);
        return pStrip;
    }

    Core::StrongPtr<Graphics::HudNode> m_pRoot{new Graphics::HudNode(Core::StringId("ROOT"))};
};

} // namespace

// A missing entry, picture or label fails the build with 0x10000 and names what is missing; the entries
// built before keep their hit boxes.
TEST_F(HvConfigPanelTest, AMissingPartFailsTheBuildAndNamesIt)
{
    struct Case
    {
        const char* m_szDamage; // run after the movie's own lines
        const char* m_szReport;
        int m_iColoursBuilt;
        int m_iWheelsBuilt;
    };
    const Case aCases[] = {
        {"Symbols[2] = Symbols[#Symbols]\nSymbols[#Symbols] = nil\n", "\"Color1\"", 0, 0},
        {"Symbols[9].Symbols = {}\n", "\"Wheel2/Icon\"", 6, 1},
        {"Symbols[1] = Symbols[#Symbols]\nSymbols[#Symbols] = nil\n", "\"TXT_Infos\"", 6, 3},
    };
    for (const Case& oCase : aCases)
    {
        m_oData.CopyFolder(GetSampleData(), "GUI_HALVARD");
        m_oData.WriteFile(
            "GUI_HALVARD/SHOWROOM/CONFIGURATION.FLS",
            Core::Testing::TempFolder::ReadFile(GetSampleData() / "GUI_HALVARD/SHOWROOM/CONFIGURATION.FLS") +
                oCase.m_szDamage);
        Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
        HvConfigPanel oPanel;
        testing::internal::CaptureStderr();
        EXPECT_EQ(oPanel.Init(MakeStrip().Get(), m_pRoot.Get()), 0x10000) << oCase.m_szReport;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(oCase.m_szReport), std::string::npos);
        for (int i = 0; i < HvConfigPanel::s_iColourCount; ++i)
        {
            EXPECT_EQ(oPanel.GetHitBox(3, i) != nullptr, i < oCase.m_iColoursBuilt) << oCase.m_szReport;
        }
        for (int i = 0; i < HvConfigPanel::s_iWheelCount; ++i)
        {
            EXPECT_EQ(oPanel.GetHitBox(2, i) != nullptr, i < oCase.m_iWheelsBuilt) << oCase.m_szReport;
        }
        oPanel.Release();
    }
    HvConfigPanel oNull;
    EXPECT_EQ(oNull.Init(nullptr, m_pRoot.Get()), 0x10000);
}

// The lit entry again replays nothing; an index past the row or below 0 clears the light and names the row;
// another row clears it too; with no row open the placeholder shows.
TEST_F(HvConfigPanelTest, HighlightsMoveWithinTheirRowAndRowsClearThem)
{
    const Core::StrongPtr<Graphics::FlashRenderer> pStrip = MakeStrip();
    HvConfigPanel oPanel;
    ASSERT_EQ(oPanel.Init(pStrip.Get(), m_pRoot.Get()), 0);
    EXPECT_EQ(oPanel.GetEntry(3, 5)->GetSymbol("Icon")->GetName().GetString(), "Icon");
    oPanel.OpenRow(3);
    oPanel.SelectColor(2);
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Yellow");
    Core::GuiLog::GetInstance().StartCapture();
    oPanel.SelectColor(2);
    Core::GuiLog::GetInstance().StopCapture();
    EXPECT_TRUE(Core::GuiLog::GetInstance().GetLines().empty()) << "the same colour replays nothing";
    for (int iNone : {-1, 6, 40})
    {
        oPanel.SelectColor(2);
        oPanel.SelectColor(iNone);
        EXPECT_EQ(oPanel.GetHoveredColour(), HvConfigPanel::s_iColourCount) << iNone;
        EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Change the colour") << iNone;
    }
    oPanel.SelectColor(0);
    oPanel.SelectWheel(1);
    oPanel.OpenRow(1);
    EXPECT_EQ(oPanel.GetHoveredColour(), HvConfigPanel::s_iColourCount);
    EXPECT_EQ(oPanel.GetHoveredWheel(), HvConfigPanel::s_iWheelCount);
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Change the ambiance");
    EXPECT_TRUE(oPanel.GetHitBox(1, 1)->IsVisible());
    EXPECT_FALSE(oPanel.GetHitBox(3, 0)->IsVisible());
    EXPECT_EQ(pStrip->GetClip(), "ambiant");
    oPanel.OpenRow(5);
    EXPECT_EQ(oPanel.GetLabel()->GetText(), u"Choose what to change");
    EXPECT_FALSE(oPanel.GetHitBox(1, 1)->IsVisible());
    EXPECT_EQ(pStrip->GetClip(), "idle");
    EXPECT_EQ(oPanel.GetHitBox(0, 0), nullptr);
    EXPECT_EQ(oPanel.GetHitBox(1, 2), nullptr) << "two ambiances";
    oPanel.Release();
    EXPECT_TRUE(m_pRoot->GetChildren().empty());
}
