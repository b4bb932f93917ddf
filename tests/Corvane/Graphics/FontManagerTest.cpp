/*
 * Fonts are loaded by path through the shared FontManager, which returns a code and fills a holder
 * that a failed load leaves as it was. Failures injected for a path override the file until they
 * are set to 0 or cleared together.
 */
#include "Corvane/Graphics/FontManager.h"

#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::Font;
using Graphics::FontManager;

namespace
{

class FontManagerTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, since the file is written through the data folder it provides.
        EngineFixture::SetUp();
        m_oData.WriteFile("FONTS/WW_Digital.fnt", "-- a font\n");
    }

    FontManager& m_rFonts = FontManager::GetInstance();
};

} // namespace

TEST_F(FontManagerTest, AFontIsAHandleOfAFileThatExists)
{
    // The manager outlives a single test, so the count is compared with its value on entry, not
    // with a fixed number.
    const int iLoads = m_rFonts.GetLoadCount();
    Core::StrongPtr<Font> pFont;
    ASSERT_EQ(Graphics::GetFontManager()->Load("DATA:/FONTS/WW_DIGITAL.FNT", pFont), CV_OK);
    ASSERT_TRUE(pFont);
    EXPECT_EQ(pFont->GetPath(), "DATA:/FONTS/WW_DIGITAL.FNT");
    EXPECT_EQ(m_rFonts.GetLoadCount(), iLoads + 1);

    // A second reference to the same font, to show that the failed load kept the holder.
    Core::StrongPtr<Font> pKept = pFont;
    EXPECT_EQ(m_rFonts.Load("DATA:/FONTS/AeroMatics.fnt", pFont), CV_E_MISSING);
    EXPECT_EQ(pFont, pKept);
    EXPECT_EQ(Core::DataRefusal::GetLast(), "DATA:/FONTS/AeroMatics.fnt: not found");
    EXPECT_EQ(m_rFonts.Load("DATA:/../FONTS/WW_Digital.fnt", pFont), CV_E_MISSING);
}

TEST_F(FontManagerTest, AnInjectedFailureIsTheLoadsResultUntilLifted)
{
    Core::StrongPtr<Font> pFont;
    m_rFonts.SetLoadFailure("data:/fonts/ww_digital.fnt", CV_E_FAILED);
    EXPECT_EQ(m_rFonts.Load("DATA:/FONTS/WW_Digital.fnt", pFont), CV_E_FAILED);
    EXPECT_FALSE(pFont);
    m_rFonts.SetLoadFailure("DATA:/FONTS/WW_Digital.fnt", 0);
    EXPECT_EQ(m_rFonts.Load("DATA:/FONTS/WW_Digital.fnt", pFont), CV_OK);
    m_rFonts.SetLoadFailure("DATA:/FONTS/WW_Digital.fnt", 7);
    m_rFonts.ClearLoadFailures();
    EXPECT_EQ(m_rFonts.Load("DATA:/FONTS/WW_Digital.fnt", pFont), CV_OK);
}
