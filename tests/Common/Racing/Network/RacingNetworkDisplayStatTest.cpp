/*
 * Checks the two traffic graphs of the network overlay by reading back what they drew: RenderUtils
 * keeps the lines, texts and quads of a frame, and the helpers turn those lists into bars and
 * strings to compare. A test puts samples into the BandwidthLogger, by Push or through its packet
 * hooks, then calls a draw method and compares positions, colours and texts. The drawn lists and
 * the developer menu outlive a single overlay, so the fixture clears both, and a test that draws
 * more than once clears the frame before each draw.
 */
#include "Common/Racing/Network/RacingNetworkDisplayStat.h"

#include "Common/Racing/Network/BandwidthLogger.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/RenderUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::Graphics::Color32;
using Corvane::Graphics::RenderUtils;

namespace
{

constexpr float X = 0.2f;
constexpr float Y = -0.5f;
constexpr float WIDTH = 0.7f;
// One sample's share of the width: 0.7 / 200 = 0.0035, so the graph is expected to have room for
// 200 columns.
constexpr float COLUMN = WIDTH / 200.0f;

// The bars are the vertical lines after the first, the vertical axis.
std::vector<RenderUtils::Line2D> Bars()
{
    const std::vector<RenderUtils::Line2D>& vLines = RenderUtils::GetLines2D();
    std::vector<RenderUtils::Line2D> vBars;
    for (std::size_t u = 1; u < vLines.size(); ++u)
    {
        // A bar has the same x at both ends, while the horizontal axis and the grid lines run from
        // one x to another and are dropped here.
        if (vLines[u].m_fX0 == vLines[u].m_fX1)
        {
            vBars.push_back(vLines[u]);
        }
    }
    return vBars;
}

std::vector<std::string> Texts()
{
    std::vector<std::string> vTexts;
    for (const RenderUtils::Text2D& oText : RenderUtils::GetScreenTexts())
    {
        vTexts.push_back(oText.m_sText);
    }
    return vTexts;
}

// Matches the whole text and returns the first hit, or null. The pointer leads into the list
// RenderUtils keeps for the frame, so it has to be read before the next ClearFrame.
const RenderUtils::Text2D* FindText(const std::string& sText)
{
    for (const RenderUtils::Text2D& oText : RenderUtils::GetScreenTexts())
    {
        if (oText.m_sText == sText)
        {
            return &oText;
        }
    }
    return nullptr;
}

// The loss is a fraction, not a percentage: the 0.25 used below is drawn as 25.0%. The bit
// counters keep the defaults of Record.
BandwidthLogger::Record Rates(float fSend, float fReceive, float fLoss)
{
    BandwidthLogger::Record oRecord;
    oRecord.m_fSendRate = fSend;
    oRecord.m_fReceiveRate = fReceive;
    oRecord.m_fPacketLoss = fLoss;
    return oRecord;
}

class RacingNetworkDisplayStatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RacingNetworkDisplayStat::Desc oDesc;
        oDesc.m_pLogger = &m_oLogger;
        ASSERT_EQ(m_oOverlay.Init(oDesc), CV_OK);
        RenderUtils::ClearFrame();
    }
    // Init added the toggles to the developer menu.
    void TearDown() override
    {
        RenderUtils::ClearFrame();
        Corvane::Core::MenuDebug::Clear();
    }

    // Declared before the overlay, which is given its address in SetUp: members are destroyed in
    // reverse order, so the overlay goes first.
    BandwidthLogger m_oLogger{nullptr};
    RacingNetworkDisplayStat m_oOverlay;
};

struct ExpectedBar
{
    int m_iColumn; // 0 for the newest sample
    float m_fFrom;
    float m_fTo;
    Color32 m_oColor;
};

// Compares in drawing order, so the order of the expected list counts, and so does the direction
// from m_fFrom to m_fTo. The size is checked first because the loop indexes both lists; a failed
// ASSERT leaves this helper but not the test that called it.
void ExpectBars(const std::vector<ExpectedBar>& vExpected)
{
    const std::vector<RenderUtils::Line2D> vBars = Bars();
    ASSERT_EQ(vBars.size(), vExpected.size());
    for (std::size_t u = 0; u < vExpected.size(); ++u)
    {
        SCOPED_TRACE(u);
        EXPECT_FLOAT_EQ(vBars[u].m_fX0, X + static_cast<float>(vExpected[u].m_iColumn) * COLUMN);
        EXPECT_NEAR(vBars[u].m_fY0, vExpected[u].m_fFrom, 1e-6f);
        EXPECT_NEAR(vBars[u].m_fY1, vExpected[u].m_fTo, 1e-6f);
        EXPECT_EQ(vBars[u].m_oColor, vExpected[u].m_oColor);
    }
}

} // namespace

// Scale 0.02 per KB: received below the axis in green, sent above it in blue with its lost share in red next
// to the axis; one column per sample from the newest at x, and the newest sample's figures at the left.
TEST_F(RacingNetworkDisplayStatTest, BandwidthGraphDrawsOneColumnPerSampleScaledWithTheLostShareInRed)
{
    m_oLogger.Push(Rates(4.0f, 0.0f, 0.0f));
    m_oLogger.Push(Rates(0.0f, 2.0f, 0.0f));
    // The last push is the newest sample and takes column 0, which leaves the first push in column
    // 2.
    m_oLogger.Push(Rates(10.0f, 5.0f, 0.25f));
    m_oOverlay.DrawBandwidthGraph(X, Y, WIDTH);

    const Color32 oGreen(0, 255, 0, 100), oRed(255, 0, 0, 100), oBlue(0, 0, 255, 100);
    // Newest sample: 5 KB received is 5 * 0.02 = 0.1 down; 10 KB sent is 0.2 up, of which 0.25 *
    // 0.2 = 0.05 is red and the rest blue. The other two samples have a zero rate on one side and
    // no loss, and a zero length gives no bar, so five bars remain.
    ExpectBars({{0, Y, Y - 0.1f, oGreen},
                {0, Y, Y + 0.05f, oRed},
                {0, Y + 0.05f, Y + 0.2f, oBlue},
                {1, Y, Y - 0.04f, oGreen},
                {2, Y, Y + 0.08f, oBlue}});
    struct Figure
    {
        const char* m_szText;
        float m_fY;
    };
    for (const Figure& oFigure : {Figure{"Receive:5.00 KB", Y - 0.2f}, Figure{"Send:  10.00 KB", Y + 0.2f},
                                  Figure{"PacketLoss:25.0%", Y + 0.1f}})
    {
        const RenderUtils::Text2D* pText = FindText(oFigure.m_szText);
        ASSERT_NE(pText, nullptr) << oFigure.m_szText;
        EXPECT_FLOAT_EQ(pText->m_fX, X - 0.18f);
        EXPECT_NEAR(pText->m_fY, oFigure.m_fY, 1e-6f) << oFigure.m_szText;
    }
}

// Both graphs draw their axes and KB grid even over an empty history, and nothing else; without a logger
// they draw nothing at all.
TEST_F(RacingNetworkDisplayStatTest, GraphsOverAnEmptyHistoryDrawOnlyTheirAxesAndWithoutALoggerNothing)
{
    struct Case
    {
        const char* m_szGraph;
        void (RacingNetworkDisplayStat::*m_pDraw)(float, float, float);
        float m_fGridStep;
        std::vector<std::string> m_vLabels;
    };
    // The zero line is labelled once and each further step twice, below and above the axis. A step
    // of 0.1 is 5 KB at 0.02 per KB; in the peer graph a step of 0.2 is 1 KB.
    const std::vector<Case> vCases = {
        {"bandwidth",
         &RacingNetworkDisplayStat::DrawBandwidthGraph,
         0.1f,
         {"0 KB", "5 KB", "5 KB", "10 KB", "10 KB", "15 KB", "15 KB"}},
        {"peer", &RacingNetworkDisplayStat::DrawPeerGraph, 0.2f, {"0 KB", "1 KB", "1 KB"}}};
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_szGraph);
        RenderUtils::ClearFrame();
        (m_oOverlay.*oCase.m_pDraw)(X, Y, WIDTH);
        EXPECT_EQ(Texts(), oCase.m_vLabels);
        EXPECT_TRUE(RenderUtils::GetColorQuads().empty());
        const std::vector<RenderUtils::Line2D>& vLines = RenderUtils::GetLines2D();
        // The vertical axis spans the grid both ways, then the horizontal axis, black on its zero line.
        ASSERT_EQ(vLines.size(), oCase.m_vLabels.size() + 2);
        EXPECT_NEAR(vLines[0].m_fY0, Y - 0.4f, 1e-6f);
        EXPECT_NEAR(vLines[0].m_fY1, Y + 0.4f, 1e-6f);
        EXPECT_EQ(vLines[1].m_oColor, Corvane::Graphics::O_WHITE);
        EXPECT_EQ(vLines[2].m_oColor, Color32(0, 0, 0, 255));
        EXPECT_FLOAT_EQ(vLines[2].m_fX1, X + WIDTH);
        EXPECT_NEAR(vLines[3].m_fY0, Y - oCase.m_fGridStep, 1e-6f);
        EXPECT_NEAR(vLines[4].m_fY0, Y + oCase.m_fGridStep, 1e-6f);

        RenderUtils::ClearFrame();
        // A default Desc has no logger, so Init fails; the draw methods must still be callable on
        // such an overlay.
        RacingNetworkDisplayStat oBare;
        EXPECT_EQ(oBare.Init(RacingNetworkDisplayStat::Desc()), CV_E_FAILED);
        (oBare.*oCase.m_pDraw)(X, Y, WIDTH);
        EXPECT_TRUE(RenderUtils::GetLines2D().empty());
        EXPECT_TRUE(RenderUtils::GetScreenTexts().empty());
    }
}

// The packet hooks count into the newest sample only; 8192 bits make 1 KB, 0.2 units. Sent and received
// bits are stacked per sample, the legend shows the newest sample's bits each time it is drawn, and the
// peaks look at the 10 newest samples.
TEST_F(RacingNetworkDisplayStatTest, PeerGraphStacksTheHookedBitsAndShowsTheNewestInItsLegendAndPeaks)
{
    RakNet::InternalPacket oPacket;
    oPacket.dataBitLength = 8192;
    m_oLogger.OnInternalPacket(&oPacket, 0, RakNet::UNASSIGNED_SYSTEM_ADDRESS, 0, true);
    EXPECT_TRUE(m_oLogger.GetHistory().empty()) << "no sample to count into";
    m_oLogger.Push(BandwidthLogger::Record());
    // These 40960 bits go into what is then the only sample. The eleven pushes that follow move it
    // to column 11, where 5 KB * 0.2 gives the bar of length 1.0.
    m_oLogger.OnDirectSocketReceive(nullptr, 40960, RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    for (int i = 0; i < 10; ++i)
    {
        m_oLogger.Push(BandwidthLogger::Record());
    }
    m_oLogger.Push(BandwidthLogger::Record());
    m_oLogger.OnInternalPacket(&oPacket, 0, RakNet::UNASSIGNED_SYSTEM_ADDRESS, 0, true);
    m_oLogger.OnDirectSocketSend(nullptr, 4096, RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    m_oLogger.OnInternalPacket(&oPacket, 0, RakNet::UNASSIGNED_SYSTEM_ADDRESS, 0, false);
    EXPECT_EQ(m_oLogger.GetHistory().front().m_uSentBits, 12288u);
    EXPECT_EQ(m_oLogger.GetHistory().front().m_mSentBits.at(0), 12288u);

    // The second round would show 24576 sent bits if the legend added to its previous figures
    // instead of starting again.
    for (int iDraw = 0; iDraw < 2; ++iDraw)
    {
        SCOPED_TRACE(iDraw);
        RenderUtils::ClearFrame();
        m_oOverlay.DrawPeerGraph(X, Y, WIDTH);
        const Color32 oOther(255, 255, 255, 100);
        // Sent is 8192 + 4096 = 12288 bits, that is 1.5 KB or 0.3 units; received is 8192 bits, or
        // 0.2.
        ExpectBars({{0, Y, Y - 0.2f, oOther}, {0, Y, Y + 0.3f, oOther}, {11, Y, Y - 1.0f, oOther}});
        const RenderUtils::Text2D* pLegend =
            FindText("Other (Send: 12288 Bit/Frame) (Receive: 8192 Bit/Frame) ");
        ASSERT_NE(pLegend, nullptr) << testing::PrintToString(Texts());
        ASSERT_EQ(RenderUtils::GetColorQuads().size(), 1u);
        EXPECT_EQ(RenderUtils::GetColorQuads()[0].m_uColor, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(RenderUtils::GetColorQuads()[0].m_fWidth, 0.05f);
        EXPECT_NEAR(RenderUtils::GetColorQuads()[0].m_fY, pLegend->m_fY, 1e-6f);
        const RenderUtils::Text2D* pSendPeak = FindText("12288 Bits/Frame");
        const RenderUtils::Text2D* pReceivePeak = FindText("8192 Bits/Frame");
        ASSERT_NE(pSendPeak, nullptr);
        ASSERT_NE(pReceivePeak, nullptr) << "the older 40960 is past the 10 newest";
        EXPECT_NEAR(pSendPeak->m_fY, Y + 0.2f, 1e-6f);
        EXPECT_NEAR(pReceivePeak->m_fY, Y - 0.2f, 1e-6f);
    }
}
