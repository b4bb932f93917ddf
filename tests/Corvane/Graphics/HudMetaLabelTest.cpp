/*
 * Covers a label whose lines and line height come from a configuration file. The fixture's Create
 * writes the given text to that file and then creates the label from it, so a test only has to
 * supply the text. The one label is reused between calls, which is how the test sees that a
 * refused file leaves the earlier state in place.
 */
#include "Corvane/Graphics/HudMetaLabel.h"

#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class HudMetaLabelTest : public Core::Testing::EngineFixture
{
protected:
    int Create(const char* szText)
    {
        // Written in mixed case but asked for in capitals below, so the lookup must ignore case.
        m_oData.WriteFile("Tuning/MetaLabel/Credits.cfg", szText);
        Graphics::HudNodeDesc oDesc;
        oDesc.m_oName = Core::StringId("CreditsMetaLabel");
        oDesc.m_iDepth = 4;
        oDesc.m_oMetaLabelFile = "DATA:/TUNING/METALABEL/CREDITS.CFG";
        oDesc.m_bMetaLabelFlag = true;
        return m_pLabel->Create(oDesc);
    }

    Core::StrongPtr<Graphics::HudMetaLabel> m_pLabel{new Graphics::HudMetaLabel()};
};

} // namespace

// The height is the lines' count times their height; a file that breaks a rule leaves the label as it was.
TEST_F(HudMetaLabelTest, ALabelTakesItsLinesAndTheirHeightFromItsFile)
{
    // The empty string counts as a line: 3 lines * 40 = 120.
    ASSERT_EQ(Create("LineHeight = 40\nLines = { 'GRITWAY', '', 'Programming' }\n"), 0);
    EXPECT_FLOAT_EQ(m_pLabel->GetHeight(), 120.0f);
    ASSERT_EQ(m_pLabel->GetLines().size(), 3u);
    EXPECT_EQ(m_pLabel->GetLines()[2], u"Programming");
    EXPECT_EQ(m_pLabel->DumpTree(),
              "\"CreditsMetaLabel\" HudMetaLabel visible=1 depth=4 lines=3 height=120 flag=1\n");

    // In order: a zero height, a line that is no string, no Lines, an unknown key, and text that
    // does not parse.
    const char* const aszRefused[] = {
        "LineHeight = 0\nLines = {}\n",
        "LineHeight = 40\nLines = { 3 }\n",
        "LineHeight = 40\n",
        "LineHeight = 40\nLines = {}\nColor = 1\n",
        "Lines = {",
    };
    for (const char* szText : aszRefused)
    {
        EXPECT_EQ(Create(szText), CV_E_FAILED) << szText;
        EXPECT_FLOAT_EQ(m_pLabel->GetHeight(), 120.0f) << szText;
    }
    // An absent file has its own result code, distinct from that of a broken one.
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oMetaLabelFile = "DATA:/TUNING/METALABEL/NONE.CFG";
    EXPECT_EQ(m_pLabel->Create(oDesc), CV_E_MISSING);
}
