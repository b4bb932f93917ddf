// The showroom's first screen built from the sample data: its nodes and border loops, and the prompt's
// pulse.

#include "Sources/Showroom/HvFirstScreen.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;

namespace
{

class HvFirstScreenTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
    }
    void TearDown() override
    {
        m_oScreen.Destroy();
        Graphics::FlashResourceManager::GetInstance().ClearLoadFailures();
        GameFixture::TearDown();
    }
    HvFirstScreen m_oScreen;
};

} // namespace

// The overlay hangs over every view, and both borders slide in and loop.
TEST_F(HvFirstScreenTest, CreateBuildsTheOverlayAndLoopsTheBorders)
{
    Core::GuiLog::GetInstance().SetFrame(0);
    Core::GuiLog::GetInstance().StartCapture();
    ASSERT_EQ(m_oScreen.Create(), 0);
    Core::GuiLog::GetInstance().StopCapture();
    ASSERT_NE(m_oScreen.GetRoot(), nullptr);
    EXPECT_TRUE(m_oScreen.GetRoot()->IsVisible());
    EXPECT_EQ(m_oScreen.GetRoot()->GetDepth(), -10);
    EXPECT_EQ(m_oScreen.GetRoot()->GetChildren().size(), 8u);
    const std::vector<std::string>& vLines = Core::GuiLog::GetInstance().GetLines();
    ASSERT_EQ(vLines.size(), 2u);
    EXPECT_EQ(vLines[0], "0 playloop \"HUD_ALL_VIEWS/ROOT/FLASH\" \"top_start\" \"top_loop\" \"top_end\"");
    EXPECT_EQ(vLines[1],
              "0 playloop \"HUD_ALL_VIEWS/ROOT/FLASH[2]\" \"bottom_start\" \"bottom_loop\" \"bottom_end\"");
    m_oScreen.Destroy();
    EXPECT_EQ(m_oScreen.GetRoot()->GetParent(), nullptr);
    EXPECT_TRUE(m_oScreen.GetRoot()->GetChildren().empty());
}

// A movie that does not load ends the build with its failure; what was built stays for Destroy.
TEST_F(HvFirstScreenTest, AMovieThatDoesNotLoadEndsTheBuild)
{
    Graphics::FlashResourceManager::GetInstance().SetLoadFailure(
        Core::VirtualPath("DATA:/GUI_HALVARD/LOADING/BORDERS.FLS"), 0x10003);
    EXPECT_EQ(m_oScreen.Create(), 0x10003);
    EXPECT_EQ(m_oScreen.GetRoot(), nullptr);
}

// The prompt's alpha is |cos(pi x phase)|, the phase running at half a unit a second and wrapped only once
// it is past 2.
TEST_F(HvFirstScreenTest, ThePromptPulsesWithATwoSecondPeriod)
{
    ASSERT_EQ(m_oScreen.Create(), 0);
    struct Case
    {
        float fStep;
        float fPhase;
        float fAlpha;
    };
    const Case aCases[] = {
        {0.0f, 0.0f, 1.0f},     // a frame time of 0 keeps the alpha
        {1.0f, 0.5f, 0.0f},     // faded out after a second
        {1.0f, 1.0f, 1.0f},     // in again after two
        {0.0f, 1.0f, 1.0f},     //
        {2.0f, 2.0f, 1.0f},     // exactly 2 is not wrapped
        {0.5f, 0.25f, 0.7071f}, // the next step wraps it
    };
    for (const Case& oCase : aCases)
    {
        m_oScreen.Update(oCase.fStep);
        EXPECT_NEAR(m_oScreen.GetPulsePhase(), oCase.fPhase, 1e-5f) << oCase.fStep;
        EXPECT_NEAR(m_oScreen.GetPrompt()->GetColor().a, oCase.fAlpha, 1e-3f) << oCase.fStep;
        EXPECT_FLOAT_EQ(m_oScreen.GetPrompt()->GetColor().b, 0.6941f);
    }
}
