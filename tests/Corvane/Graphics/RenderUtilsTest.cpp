/*
 * Tests a static store of the texts, lines, spheres and quads asked for during a frame. A call
 * formats its text if it has one and appends an entry to the list of its kind, and the getters
 * return those lists in the order of the calls. The store outlives a single test, so each test
 * clears it first, and each ends by checking that ClearFrame emptied the lists it had filled.
 */
#include "Corvane/Graphics/RenderUtils.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Graphics::RenderUtils;
using Corvane::Math::Color;

TEST(RenderUtilsTest, TextsAreFormattedAndKeptWithTheirPlaceAndColourUntilTheFrameIsCleared)
{
    RenderUtils::ClearFrame();
    // Long enough to be cut by a fixed text buffer of, say, 256 characters; the text must come
    // back whole.
    const std::string sLong(300, 'x');
    RenderUtils::Printf2D(64.0f, 380.0f, Color(0.5f, 1.0f, 0.5f, 1.0f), "%s : %d", "Grip", 7);
    // Data never reaches the format: a text with conversions in it is printed as it is.
    RenderUtils::Printf2D(0.0f, 20.0f, Color(), "%s", "100% %s %n");
    RenderUtils::Printf2D(0.0f, 40.0f, Color(), "%s", sLong.c_str());

    const auto& vTexts = RenderUtils::GetTexts2D();
    ASSERT_EQ(vTexts.size(), 3u);
    // The place and the colour are stored as given, without arithmetic, so an exact comparison of
    // the floats is right here.
    EXPECT_EQ(vTexts[0].m_fX, 64.0f);
    EXPECT_EQ(vTexts[0].m_fY, 380.0f);
    EXPECT_EQ(vTexts[0].m_oColor, Color(0.5f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(vTexts[0].m_sText, "Grip : 7");
    EXPECT_EQ(vTexts[1].m_sText, "100% %s %n");
    EXPECT_EQ(vTexts[2].m_sText, sLong);

    RenderUtils::ClearFrame();
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());
}

TEST(RenderUtilsTest, SceneTextsScreenLinesAndWireSpheresAreKeptInOrderUntilTheFrameIsCleared)
{
    using Corvane::Math::Vector3;
    RenderUtils::ClearFrame();
    RenderUtils::Printf3D(Vector3(1.0f, 2.0f, 3.0f), Color(0.0f, 1.0f, 0.0f), "%d", 4);
    // A screen line is given no position, so its order in the list is all that places it.
    RenderUtils::PrintfLine(Color(1.0f, 1.0f, 1.0f), "Speed : %d", 7);
    RenderUtils::PrintfLine(Color(1.0f, 1.0f, 1.0f), "Handling : %d", 3);
    RenderUtils::DrawWireSphere(Vector3(0.0f, 0.0f, 1.0f), 0.3f, Color(1.0f, 0.0f, 0.0f));

    ASSERT_EQ(RenderUtils::GetTexts3D().size(), 1u);
    EXPECT_EQ(RenderUtils::GetTexts3D()[0].m_vPosition, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(RenderUtils::GetTexts3D()[0].m_oColor, Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(RenderUtils::GetTexts3D()[0].m_sText, "4");
    ASSERT_EQ(RenderUtils::GetScreenLines().size(), 2u);
    EXPECT_EQ(RenderUtils::GetScreenLines()[0].m_sText, "Speed : 7");
    EXPECT_EQ(RenderUtils::GetScreenLines()[1].m_sText, "Handling : 3");
    ASSERT_EQ(RenderUtils::GetWireSpheres().size(), 1u);
    EXPECT_EQ(RenderUtils::GetWireSpheres()[0].m_vCenter, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(RenderUtils::GetWireSpheres()[0].m_fRadius, 0.3f);
    // Scene texts and screen lines have lists of their own and must not turn up among the 2D
    // texts.
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty());

    RenderUtils::ClearFrame();
    EXPECT_TRUE(RenderUtils::GetTexts3D().empty());
    EXPECT_TRUE(RenderUtils::GetScreenLines().empty());
    EXPECT_TRUE(RenderUtils::GetWireSpheres().empty());
}

TEST(RenderUtilsTest, ScreenTextsAndColourQuadsKeepTheirScreenUnitsAndColoursUntilTheFrameIsCleared)
{
    RenderUtils::ClearFrame();
    // The place is in small signed screen units here, unlike the pixels of Printf2D. The format
    // has no decimals, so 123.4 is printed as 123.
    RenderUtils::Printf(0.81f, -0.695f, RenderUtils::s_oPrintColor, "%.0f Km/h", 123.4f);
    RenderUtils::AddColorQuad(0.8f, -0.8f, 0.15f, 0.05f, 0xFF323232u);
    // A slightly smaller quad at nearly the same place as the one before, so the list must keep
    // the order of the calls for the two to be layered as asked.
    RenderUtils::AddColorQuad(0.805f, -0.795f, 0.14f, 0.04f, 0x64FF8000u);
    RenderUtils::Add2DLine(-0.8f, -0.9f, -0.8f, -0.1f, Corvane::Graphics::O_WHITE);

    ASSERT_EQ(RenderUtils::GetScreenTexts().size(), 1u);
    EXPECT_EQ(RenderUtils::GetScreenTexts()[0].m_sText, "123 Km/h");
    EXPECT_EQ(RenderUtils::GetScreenTexts()[0].m_fX, 0.81f);
    EXPECT_TRUE(RenderUtils::GetTexts2D().empty()) << "pixel texts are apart";
    const auto& vQuads = RenderUtils::GetColorQuads();
    ASSERT_EQ(vQuads.size(), 2u);
    EXPECT_EQ(vQuads[0].m_fWidth, 0.15f);
    EXPECT_EQ(vQuads[0].m_uColor, 0xFF323232u);
    EXPECT_EQ(vQuads[1].m_fY, -0.795f);
    EXPECT_EQ(vQuads[1].m_uColor, 0x64FF8000u);
    ASSERT_EQ(RenderUtils::GetLines2D().size(), 1u);
    // Both ends of the line share the x of -0.8, so the two y values are what tells its start from
    // its end.
    EXPECT_EQ(RenderUtils::GetLines2D()[0].m_fY0, -0.9f);
    EXPECT_EQ(RenderUtils::GetLines2D()[0].m_fY1, -0.1f);
    EXPECT_EQ(RenderUtils::GetLines2D()[0].m_oColor, Corvane::Graphics::O_WHITE);

    RenderUtils::ClearFrame();
    EXPECT_TRUE(RenderUtils::GetScreenTexts().empty());
    EXPECT_TRUE(RenderUtils::GetColorQuads().empty());
    EXPECT_TRUE(RenderUtils::GetLines2D().empty());
}
