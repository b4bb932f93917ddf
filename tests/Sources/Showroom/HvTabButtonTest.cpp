// A tab of the showroom's tab bar on a movie made in the test: its build failures and its sub-icons'
// selection and disabling.

#include "Sources/Showroom/HvTabButton.h"

#include "Corvane/Core/GuiLog.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// A tab symbol with the icons "Icon0" to "Icon6" but the one left out (-1: none), and "TXT_Menu" when asked.
Core::StrongPtr<Graphics::FlashRenderer> MakeTab(int iMissingIcon, bool bCaption)
{
    Core::StrongPtr<Graphics::FlashResource> pTab(new Graphics::FlashResource("Tab"));
    pTab->AddClip("idle", 10);
    for (int i = 0; i < HvTabButton::s_iIconCount; ++i)
    {
        if (i == iMissingIcon)
        {
            continue;
        }
        Core::StrongPtr<Graphics::FlashResource> pIcon(
            new Graphics::FlashResource("Icon" + std::to_string(i)));
        for (const char* szClip : {"wheel", "wheel_s", "wheel_off", "color", "color_s", "color_off"})
        {
            pIcon->AddClip(szClip, 5);
        }
        pTab->AddSymbol({Core::StringId(("Icon" + std::to_string(i)).c_str()),
                         Graphics::FlashResource::E_SYMBOL_MOVIE,
                         true,
                         pIcon,
                         u"",
                         false,
                         {}});
    }
    if (bCaption)
    {
        pTab->AddSymbol({Core::StringId("TXT_Menu"),
                         Graphics::FlashResource::E_SYMBOL_TEXT,
                         true,
                         nullptr,
                         u"",
                         false,
                         {}});
    }
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Tab_Test");
    oDesc.m_pFlashResource = pTab;
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
    EXPECT_EQ(pRenderer->Create(oDesc), 0);
    return pRenderer;
}

class HvTabButtonTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
    }
};

} // namespace

// Any of the seven icons missing fails the build with 0x10000; the menu tab fails without its caption. Each
// failure names the tab and what it lacks.
TEST_F(HvTabButtonTest, AMissingIconOrCaptionFailsTheBuild)
{
    for (int iMissing = 0; iMissing < HvTabButton::s_iIconCount; ++iMissing)
    {
        HvTabButton oTab;
        testing::internal::CaptureStderr();
        EXPECT_EQ(oTab.Init(MakeTab(iMissing, true).Get(), 1), 0x10000) << iMissing;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "showroom: the tab \"Tab_Test\" has no \"Icon" + std::to_string(iMissing) + "\"\n");
    }
    HvTabButton oMenu;
    testing::internal::CaptureStderr();
    EXPECT_EQ(oMenu.InitCaption(MakeTab(-1, false).Get(), u"MENU"), 0x10000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "showroom: the tab \"Tab_Test\" has no \"TXT_Menu\"\n");
    HvTabButton oNull;
    EXPECT_EQ(oNull.Init(nullptr, 0), 0x10000);
    HvTabButton oTab;
    const Core::StrongPtr<Graphics::FlashRenderer> pTab = MakeTab(-1, true);
    EXPECT_EQ(oTab.InitCaption(pTab.Get(), u"MENU"), 0);
    EXPECT_TRUE(pTab->IsPickable());
    EXPECT_FALSE(oTab.GetIcon(3)->IsVisible());
}

// A sub-icon with an empty clip is not made; selecting moves the mark (the same one again plays nothing);
// disabling the selected one forgets the selection and enabling it does not bring it back.
TEST_F(HvTabButtonTest, SubIconsSelectAndDisable)
{
    const Core::StrongPtr<Graphics::FlashRenderer> pTab = MakeTab(-1, false);
    HvTabButton oTab;
    ASSERT_EQ(oTab.Init(pTab.Get(), 2), 0);
    oTab.AddSubIcon(1, "");
    EXPECT_EQ(oTab.GetIcon(1)->GetClip(), "");
    oTab.AddSubIcon(2, "wheel");
    oTab.AddSubIcon(3, "color");
    EXPECT_FALSE(oTab.GetIcon(2)->IsPickable());
    Core::GuiLog::GetInstance().SetFrame(0);
    Core::GuiLog::GetInstance().StartCapture();
    oTab.SelectSubIcon(2);
    oTab.SelectSubIcon(2);
    oTab.SelectSubIcon(3);
    oTab.EnableSubIcon(3, false);
    oTab.EnableSubIcon(3, true);
    oTab.EnableSubIcon(4, false);
    Core::GuiLog::GetInstance().StopCapture();
    EXPECT_EQ(oTab.GetSelectedSubIcon(), HvTabButton::s_iNoSubIcon);
    const std::vector<std::string> vExpected = {
        "0 play \"Tab_Test/Icon2\" \"wheel\" \"wheel_s\"",
        "0 play \"Tab_Test/Icon2\" \"wheel_s\" \"wheel\"",
        "0 play \"Tab_Test/Icon3\" \"color\" \"color_s\"",
        "0 play \"Tab_Test/Icon3\" \"color_off\"",
        "0 play \"Tab_Test/Icon3\" \"color\"",
    };
    EXPECT_EQ(Core::GuiLog::GetInstance().GetLines(), vExpected);
}
