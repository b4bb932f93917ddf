/*
 * Drives the loading screen through its loads by hand, frame by frame, and watches which tip is
 * shown. Start shuffles the tips and goes back to the first, each update may move the index on,
 * and Stop hides the root. The shuffles draw on the process-wide random generator, so the fixture
 * seeds it before creating the screen to make each run repeatable.
 */
#include "Sources/FrontEnd/GwLoadingScreen.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class GwLoadingScreenTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
        Math::gen_seed32(41);
        // A fatal failure here keeps the test body from running on a screen that was not created.
        ASSERT_EQ(m_oScreen.Create(nullptr), 0);
    }

    // Updates of iFrames frames of fStep seconds each; the tips shown after each, in order, as text ids.
    std::vector<std::int32_t> Run(int iFrames, float fStep)
    {
        std::vector<std::int32_t> vShown;
        for (int i = 0; i < iFrames; ++i)
        {
            // The context's frame is opened with the same step before the update, so both agree on
            // the time passed.
            QelGameContext::GetInstance().BeginFrame(fStep, false);
            m_oScreen.Update(fStep);
            // Needs a Start beforehand: until the first load the tip list is empty and there is
            // nothing to index.
            vShown.push_back(m_oScreen.GetTips()[m_oScreen.GetTipIndex()]);
        }
        return vShown;
    }

    // Tips are numbered from 1, so 3 looks up LOADINGTIP_3.
    static std::int32_t TipId(int iTip)
    {
        return Core::LocaleManager::GetInstance().GetLocaId(
            Core::StringId("LOADINGTIP_" + std::to_string(iTip)));
    }
    static const std::u16string& TextOf(std::int32_t iId)
    {
        return Core::LocaleManager::GetInstance().GetString16(iId);
    }

    GwLoadingScreen m_oScreen;
};

} // namespace

// The screen's tree under the engine's loading-screen root; nothing shows before the first load.
TEST_F(GwLoadingScreenTest, TheScreenHangsUnderItsOwnRootHiddenUntilALoad)
{
    ASSERT_NE(m_oScreen.GetRoot(), nullptr);
    EXPECT_EQ(m_oScreen.GetRoot()->GetName().GetString(), "LOADING_SCREEN");
    EXPECT_FALSE(m_oScreen.GetRoot()->IsVisible());
    ASSERT_NE(m_oScreen.GetPanel(), nullptr);
    EXPECT_EQ(m_oScreen.GetPanel()->GetParent(), m_oScreen.GetRoot());
    EXPECT_EQ(m_oScreen.GetPanel()->GetName().GetString(), "Loading screen");
    EXPECT_EQ(m_oScreen.GetPanel()->GetTexture()->GetResource()->GetPath().GetString(),
              "DATA:/GUI/FLASH/LOADING/LOADING.CTX");
    ASSERT_NE(m_oScreen.GetFlash(), nullptr);
    EXPECT_EQ(m_oScreen.GetFlash()->GetParent(), m_oScreen.GetPanel());
    ASSERT_NE(m_oScreen.GetLoadingLabel(), nullptr);
    EXPECT_EQ(m_oScreen.GetLoadingLabel()->GetDisplayMode(), 1);
    ASSERT_NE(m_oScreen.GetTipLabel(), nullptr);
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetParent(), m_oScreen.GetPanel());
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetName().GetString(), "Loading...");
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetText(), u"");

    // Twenty updates of 0.5 s make 10 s, longer than the 8 s a tip stays, so a timer already
    // running would have shown itself.
    for (int i = 0; i < 20; ++i)
    {
        QelGameContext::GetInstance().BeginFrame(0.5f, false);
        m_oScreen.Update(0.5f);
    }
    EXPECT_TRUE(m_oScreen.GetTips().empty()) << "an update before the first load does nothing";
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetText(), u"");
    m_oScreen.Start(0);
    m_oScreen.Stop();
    EXPECT_FALSE(m_oScreen.GetRoot()->IsVisible());
}

// A load shows the root, the caption and the first of the eleven tips, each of them once in the list.
TEST_F(GwLoadingScreenTest, ALoadShowsTheCaptionAndOneOfTheElevenTips)
{
    m_oScreen.Start(0);
    EXPECT_TRUE(m_oScreen.GetRoot()->IsVisible());
    EXPECT_TRUE(m_oScreen.GetPanel()->IsVisible());
    std::vector<std::int32_t> vTips = m_oScreen.GetTips();
    // The order is random, so both lists are sorted before comparing; equality then proves that no
    // tip is missing or doubled.
    std::sort(vTips.begin(), vTips.end());
    std::vector<std::int32_t> vExpected;
    for (int iTip = 1; iTip <= 11; ++iTip)
    {
        vExpected.push_back(TipId(iTip));
    }
    std::sort(vExpected.begin(), vExpected.end());
    EXPECT_EQ(vTips, vExpected);
    EXPECT_EQ(m_oScreen.GetTipIndex(), 0u);
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetText(), TextOf(m_oScreen.GetTips()[0]));
    EXPECT_FALSE(m_oScreen.GetTipLabel()->GetText().empty());
    EXPECT_FLOAT_EQ(m_oScreen.GetTipLabel()->GetTextScale(), 0.8f);
    EXPECT_TRUE(m_oScreen.GetTipLabel()->NeedsRefresh());
    EXPECT_EQ(m_oScreen.GetLoadingLabel()->GetText(), u"Loading...");
}

// The tips change every 8 s of unscaled frame time and come round again after the eleventh.
TEST_F(GwLoadingScreenTest, TheTipsChangeEveryEightSecondsInTheirShuffledOrder)
{
    m_oScreen.Start(0);
    const std::vector<std::int32_t> vOrder = m_oScreen.GetTips();
    // Sixteen steps of 0.5 s add up to exactly 8 s, with no rounding since 0.5 is exact in binary.
    // The count leaves out the last entry, which must already be the second tip.
    const std::vector<std::int32_t> vHalfSeconds = Run(16, 0.5f);
    EXPECT_EQ(std::count(vHalfSeconds.begin(), vHalfSeconds.end() - 1, vOrder[0]), 15)
        << "15 updates on the first";
    EXPECT_EQ(vHalfSeconds.back(), vOrder[1]) << "the sixteenth update shows the second";

    m_oScreen.Start(0);
    // 1200 frames of 1/60 s make 20 s, with changes near 8 s and 16 s. Counting distinct tips
    // keeps the check free of the rounding that could shift a change by a frame.
    const std::vector<std::int32_t> vLoad = Run(20 * 60, 1.0f / 60.0f);
    EXPECT_EQ(std::set<std::int32_t>(vLoad.begin(), vLoad.end()).size(), 3u)
        << "a 20 s load shows three tips";

    m_oScreen.Start(0);
    const std::vector<std::int32_t> vRound = m_oScreen.GetTips();
    // Each 8 s update moves one tip on, so the list starts with the second tip, reaches the
    // eleventh at the tenth update and wraps at the last.
    const std::vector<std::int32_t> vShown = Run(11, 8.0f);
    EXPECT_EQ(std::vector<std::int32_t>(vShown.begin(), vShown.end() - 1),
              std::vector<std::int32_t>(vRound.begin() + 1, vRound.end()));
    EXPECT_EQ(vShown.back(), vRound[0]) << "after the eleventh the first comes again";
    EXPECT_EQ(m_oScreen.GetTipLabel()->GetText(), TextOf(vRound[0]));
}

// Every load shuffles anew from the first place; the same start of the process generator gives the same
// orders.
TEST_F(GwLoadingScreenTest, EveryLoadHasANewOrderAndARunRepeatsItsOrders)
{
    std::vector<std::vector<std::int32_t>> vOrders;
    for (int i = 0; i < 3; ++i)
    {
        m_oScreen.Start(0);
        // These 20 s move the index on to 2, so the zero after the next Start shows a real reset.
        // Each pass shuffles twice and records the second order.
        Run(40, 0.5f);
        m_oScreen.Start(0);
        EXPECT_EQ(m_oScreen.GetTipIndex(), 0u);
        vOrders.push_back(m_oScreen.GetTips());
    }
    // Two shuffles of eleven tips could match by chance; the fixture's fixed seed makes the
    // outcome the same on every run.
    EXPECT_NE(vOrders[0], vOrders[1]);
    EXPECT_NE(vOrders[1], vOrders[2]);

    GwLoadingScreen oFirst;
    GwLoadingScreen oSecond;
    ASSERT_EQ(oFirst.Create(nullptr), 0);
    ASSERT_EQ(oSecond.Create(nullptr), 0);
    // Seeded after both screens exist and again right before each Start, so nothing else draws
    // from the shared generator between the seed and the shuffle.
    Math::gen_seed32(7);
    oFirst.Start(0);
    Math::gen_seed32(7);
    oSecond.Start(0);
    EXPECT_EQ(oFirst.GetTips(), oSecond.GetTips());
}
