/*
 * Puts network statistics on screen from the history the bandwidth logger keeps, newest sample
 * first. Init stores the manager and logger and makes the one traffic category; DrawText then runs
 * once a frame and picks text lines or graphs by two program-wide toggles. Both graphs share the
 * scale members, so a graph sets them before it draws its axes, and its later helpers read the
 * same values. Received traffic hangs below the horizontal axis and sent traffic stands above it.
 * The peer graph also adds the newest sample into the category for its legend and zeroes those
 * sums once they are drawn.
 */
#include "Common/Racing/Network/RacingNetworkDisplayStat.h"

#include "Common/Racing/Network/BandwidthLogger.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

using Corvane::Graphics::Color32;
using Corvane::Graphics::RenderUtils;

bool RacingNetworkDisplayStat::s_bPeerInfo = false;
bool RacingNetworkDisplayStat::s_bPeerGraph = false;

namespace
{

// Out of 255: BarColor puts this on the bars, while texts and axes stay opaque.
constexpr std::uint8_t BAR_ALPHA = 100;
constexpr Color32 RECEIVE_COLOR(0, 255, 0, 255);
constexpr Color32 SEND_COLOR(0, 0, 255, 255);
constexpr Color32 LOSS_COLOR(255, 0, 0, 255);
constexpr Color32 AXIS_ZERO_COLOR(0, 0, 0, 255);
constexpr float LABEL_OFFSET = 0.18f; // the graphs' texts stand this far left of their axis
constexpr float LEGEND_SIZE = 0.05f;  // a legend square's side, and the legend's line spacing
// 1024 bytes of 8 bits: the records behind the peer graph count bits, its grid counts KB.
constexpr float BITS_PER_KB = 8192.0f;
// Counted from the newest sample; DrawPeaks takes fewer when the history is shorter.
constexpr std::size_t PEAK_SAMPLES = 10;

Color32 BarColor(Color32 oColor)
{
    oColor.a = BAR_ALPHA;
    return oColor;
}

Corvane::Math::Color TextColor(const Color32& oColor)
{
    // Channels go from 0..255 to 0..1, and the alpha is fixed at 1, so the source colour's own
    // alpha has no effect on text.
    return Corvane::Math::Color(oColor.r / 255.0f, oColor.g / 255.0f, oColor.b / 255.0f, 1.0f);
}

// The quads take their colour as one value, alpha in the top byte.
std::uint32_t QuadColor(const Color32& oColor)
{
    // Each of the three upper channels is widened before its shift: a byte would become a signed
    // int, and 255 << 24 does not fit in one. Opaque red (255, 0, 0, 255) gives 0xFFFF0000.
    return static_cast<std::uint32_t>(oColor.a) << 24 | static_cast<std::uint32_t>(oColor.r) << 16 |
           static_cast<std::uint32_t>(oColor.g) << 8 | oColor.b;
}

// A bar from fFrom over fLength (up when positive), nothing when it has no length.
void AddBar(float fX, float fFrom, float fLength, const Color32& oColor)
{
    if (fLength != 0.0f)
    {
        RenderUtils::Add2DLine(fX, fFrom, fX, fFrom + fLength, BarColor(oColor));
    }
}

} // namespace

// Both pointers are stored unowned and must outlive this object. The menu entries point at static
// flags, so a second instance finds them there and adds nothing. Without a logger it fails before
// the category is made, and m_pOtherCategory stays null; the graphs return on a null logger before
// they would read it.
int RacingNetworkDisplayStat::Init(const Desc& oDesc)
{
    m_pManager = oDesc.m_pManager;
    m_pLogger = oDesc.m_pLogger;
    if (Corvane::Core::MenuDebug::Find("Network/Peer Info") == nullptr)
    {
        Corvane::Core::MenuDebug::OpenDirectory("Network");
        Corvane::Core::MenuDebug::AddBool("Peer Info", &s_bPeerInfo);
        Corvane::Core::MenuDebug::AddBool("Peer graph", &s_bPeerGraph);
        Corvane::Core::MenuDebug::CloseDirectory();
    }
    if (m_pLogger == nullptr)
    {
        return CV_E_FAILED;
    }
    m_vCategories.push_back(std::make_unique<Category>(Category{"Other", Corvane::Graphics::O_WHITE}));
    // The raw pointer stays good when the vector grows, because the vector moves the owning
    // pointers and not the categories themselves.
    m_pOtherCategory = m_vCategories.back().get();
    return CV_OK;
}

// The manager's Update treats a result other than 0 as a reason to end its frame before packets
// are handled, so drawing reports 0 on each path.
int RacingNetworkDisplayStat::DrawText()
{
    if (m_pManager == nullptr)
    {
        return 0;
    }
    // The peer is tested here because DrawConnections dereferences it without a test of its own.
    if (s_bPeerInfo && m_pLogger != nullptr && m_pLogger->GetPeer() != nullptr)
    {
        DrawLines();
    }
    if (s_bPeerGraph)
    {
        DrawBandwidthGraph(-0.8f, -0.5f, 0.7f);
        DrawPeerGraph(0.2f, -0.5f, 0.7f);
    }
    return 0;
}

void RacingNetworkDisplayStat::DrawBandwidthGraph(float fX, float fY, float fWidth)
{
    if (m_pLogger == nullptr)
    {
        return;
    }
    // 20 lines of 0.02 make each half of the graph 0.4 high, with labelled lines at 5, 10 and 15
    // KB.
    m_fGraphScale = 0.02f;
    m_uGridLineCount = 20;
    m_uLabelStep = 5;
    DrawAxes(fX, fY, fWidth);
    // An empty history leaves the bare axes: front() below needs at least one record.
    if (m_pLogger->GetHistory().empty())
    {
        return;
    }
    DrawBandwidthBars(fX, fY, fWidth);
    const BandwidthLogger::Record& oNewest = m_pLogger->GetHistory().front();
    const float fHeight = static_cast<float>(m_uGridLineCount) * m_fGraphScale;
    const float fTextX = fX - LABEL_OFFSET;
    RenderUtils::Printf(fTextX, fY - fHeight / 2.0f, TextColor(RECEIVE_COLOR), "Receive:%4.2f KB",
                        static_cast<double>(oNewest.m_fReceiveRate));
    RenderUtils::Printf(fTextX, fY + fHeight / 2.0f, TextColor(SEND_COLOR), "Send:  %4.2f KB",
                        static_cast<double>(oNewest.m_fSendRate));
    RenderUtils::Printf(fTextX, fY + fHeight / 4.0f, TextColor(LOSS_COLOR), "PacketLoss:%.1f%%",
                        static_cast<double>(oNewest.m_fPacketLoss) * 100.0);
}

void RacingNetworkDisplayStat::DrawPeerGraph(float fX, float fY, float fWidth)
{
    if (m_pLogger == nullptr)
    {
        return;
    }
    // 2 lines of 0.2 give the same half height of 0.4 as the bandwidth graph, with one labelled
    // line at 1 KB on either side.
    m_fGraphScale = 0.2f;
    m_uGridLineCount = 2;
    m_uLabelStep = 1;
    DrawAxes(fX, fY, fWidth);
    if (m_pLogger->GetHistory().empty())
    {
        return;
    }
    DrawPeerBars(fX, fY, fWidth);
    DrawLegend(fX, fY);
    DrawPeaks(fX, fY);
    // DrawLegend adds to these sums, so they go back to zero once drawn; otherwise the legend
    // would grow with each frame instead of showing one sample.
    for (const std::unique_ptr<Category>& pCategory : m_vCategories)
    {
        pCategory->m_uSentBits = 0;
        pCategory->m_uReceivedBits = 0;
    }
}

void RacingNetworkDisplayStat::DrawLines()
{
    const Corvane::Math::Color oWhite = RenderUtils::s_oPrintColor;
    RenderUtils::PrintfLine(oWhite, "Bandwidth send: %f Ko/s",
                            static_cast<double>(m_pLogger->GetSendBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Actual Bandwidth send: %f Ko/s",
                            static_cast<double>(m_pLogger->GetActualSendBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Bandwidth receive: %f Ko/s",
                            static_cast<double>(m_pLogger->GetReceiveBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Connected peer :");
    DrawConnections();
}

// Needs a logger with a peer and a manager, which DrawText has tested before it comes here.
void RacingNetworkDisplayStat::DrawConnections() const
{
    const Corvane::Math::Color oWhite = RenderUtils::s_oPrintColor;
    const RakNet::RakPeerInterface& oPeer = *m_pLogger->GetPeer();
    const unsigned uConnections = oPeer.NumberOfConnections();
    for (unsigned u = 0; u < uConnections; ++u)
    {
        const RakNet::SystemAddress oAddress = oPeer.GetSystemAddressFromIndex(u);
        RenderUtils::PrintfLine(oWhite, "  addr: %s", oAddress.ToString(true, '|').c_str());
        RenderUtils::PrintfLine(oWhite, "  avg ping: %d", oPeer.GetAveragePing(oAddress));
        RenderUtils::PrintfLine(oWhite, "  last ping: %d", oPeer.GetLastPing(oAddress));
    }
    double dTotal = 0.0;
    for (const auto& [sName, uRate] : m_pManager->GetMessageStatistics())
    {
        RenderUtils::PrintfLine(oWhite, "RPC: %s %.4f ko/s", sName.c_str(),
                                static_cast<double>(uRate) / 1024.0);
        // The total adds up bytes and is divided by 1024 just once, for printing.
        dTotal += static_cast<double>(uRate);
    }
    RenderUtils::PrintfLine(oWhite, "RPC Total: %.4f ko/s", dTotal / 1024.0);
    if (uConnections == 0)
    {
        RenderUtils::PrintfLine(oWhite, "None");
    }
}

// Receive below the horizontal axis, send above it; grid lines every label step, the one on the axis black.
void RacingNetworkDisplayStat::DrawAxes(float fX, float fY, float fWidth) const
{
    const float fHeight = static_cast<float>(m_uGridLineCount) * m_fGraphScale;
    const Corvane::Math::Color oLabelColor = TextColor(Corvane::Graphics::O_WHITE);
    RenderUtils::Add2DLine(fX, fY - fHeight, fX, fY + fHeight, Corvane::Graphics::O_WHITE);
    RenderUtils::Add2DLine(fX, fY, fX + fWidth, fY, Corvane::Graphics::O_WHITE);
    // Drawn after the white line at the same place, so that the zero axis comes out black.
    RenderUtils::Add2DLine(fX, fY, fX + fWidth, fY, AXIS_ZERO_COLOR);
    RenderUtils::Printf(fX + fWidth, fY, oLabelColor, "%d KB", 0);
    // The step must be above zero or the loop would not end. The count itself is excluded, so the
    // outer edge gets no line: step 5 and count 20 give 5, 10 and 15.
    for (std::uint32_t u = m_uLabelStep; u < m_uGridLineCount; u += m_uLabelStep)
    {
        const float fOffset = static_cast<float>(u) * m_fGraphScale;
        for (const float fLineY : {fY - fOffset, fY + fOffset})
        {
            RenderUtils::Add2DLine(fX, fLineY, fX + fWidth, fLineY, Corvane::Graphics::O_WHITE);
            RenderUtils::Printf(fX + fWidth, fLineY, oLabelColor, "%d KB", static_cast<int>(u));
        }
    }
}

// The part of a send bar next to the axis is the share that was lost.
void RacingNetworkDisplayStat::DrawBandwidthBars(float fX, float fY, float fWidth) const
{
    // The width is shared among the largest possible number of samples, not the present one, so
    // columns keep their width while the history fills and a short history leaves the right side
    // blank.
    const float fBarWidth = fWidth / static_cast<float>(BandwidthLogger::s_uMaxSamples);
    float fBarX = fX;
    for (const BandwidthLogger::Record& oRecord : m_pLogger->GetHistory())
    {
        const float fSend = oRecord.m_fSendRate * m_fGraphScale;
        // The loss is a fraction of the send rate. At 10 KB, scale 0.02 and loss 0.25 the whole
        // bar is 0.2 high: 0.05 in the loss colour next to the axis, then 0.15 in the send colour.
        const float fLost = fSend * oRecord.m_fPacketLoss;
        AddBar(fBarX, fY, -oRecord.m_fReceiveRate * m_fGraphScale, RECEIVE_COLOR);
        AddBar(fBarX, fY, fLost, LOSS_COLOR);
        AddBar(fBarX, fY + fLost, fSend - fLost, SEND_COLOR);
        fBarX += fBarWidth;
    }
}

// Each message id's bits stacked on the ones before it, received below the axis, sent above.
void RacingNetworkDisplayStat::DrawPeerBars(float fX, float fY, float fWidth) const
{
    const float fBarWidth = fWidth / static_cast<float>(BandwidthLogger::s_uMaxSamples);
    // Screen height of one bit: at scale 0.2, 8192 bits come to 0.2, one grid step.
    const float fPerBit = m_fGraphScale / BITS_PER_KB;
    float fBarX = fX;
    for (const BandwidthLogger::Record& oRecord : m_pLogger->GetHistory())
    {
        // The running edge starts at the axis and moves on by each entry's length. Entries of 4096
        // and 2048 bits at scale 0.2 draw 0.1 and then 0.05, ending 0.15 below the axis.
        float fBelow = fY;
        for (const auto& [uId, uBits] : oRecord.m_mReceivedBits)
        {
            AddBar(fBarX, fBelow, -static_cast<float>(uBits) * fPerBit, m_pOtherCategory->m_oColor);
            fBelow -= static_cast<float>(uBits) * fPerBit;
        }
        float fAbove = fY;
        for (const auto& [uId, uBits] : oRecord.m_mSentBits)
        {
            AddBar(fBarX, fAbove, static_cast<float>(uBits) * fPerBit, m_pOtherCategory->m_oColor);
            fAbove += static_cast<float>(uBits) * fPerBit;
        }
        fBarX += fBarWidth;
    }
}

// One line per category under the graph: its square, its name and the newest sample's bits.
void RacingNetworkDisplayStat::DrawLegend(float fX, float fY)
{
    // Needs a history that is not empty, which DrawPeerGraph has checked. The sums must start at
    // zero, since the loops below add to them.
    const BandwidthLogger::Record& oNewest = m_pLogger->GetHistory().front();
    for (const auto& [uId, uBits] : oNewest.m_mReceivedBits)
    {
        m_pOtherCategory->m_uReceivedBits += uBits;
    }
    for (const auto& [uId, uBits] : oNewest.m_mSentBits)
    {
        m_pOtherCategory->m_uSentBits += uBits;
    }
    float fLineY = fY - static_cast<float>(m_uGridLineCount) * m_fGraphScale;
    for (const std::unique_ptr<Category>& pCategory : m_vCategories)
    {
        // Moves down before drawing, so the first row lies one row height under the graph's lowest
        // point: with y at -0.5 and a half height of 0.4, at -0.95.
        fLineY -= LEGEND_SIZE;
        RenderUtils::AddColorQuad(fX, fLineY, LEGEND_SIZE, LEGEND_SIZE, QuadColor(pCategory->m_oColor));
        RenderUtils::Printf(fX + LEGEND_SIZE, fLineY, TextColor(pCategory->m_oColor),
                            "%s (Send: %d Bit/Frame) (Receive: %d Bit/Frame) ", pCategory->m_sName.c_str(),
                            static_cast<int>(pCategory->m_uSentBits),
                            static_cast<int>(pCategory->m_uReceivedBits));
    }
}

void RacingNetworkDisplayStat::DrawPeaks(float fX, float fY) const
{
    const std::list<BandwidthLogger::Record>& lHistory = m_pLogger->GetHistory();
    // Limited to the list's size, because stepping an iterator past the end is undefined. With 4
    // samples all 4 are read, with 60 the first 10.
    const auto itEnd =
        std::next(lHistory.begin(), static_cast<long>(std::min(PEAK_SAMPLES, lHistory.size())));
    std::uint32_t uReceivePeak = 0;
    std::uint32_t uSendPeak = 0;
    for (auto it = lHistory.begin(); it != itEnd; ++it)
    {
        uReceivePeak = std::max(uReceivePeak, it->m_uReceivedBits);
        uSendPeak = std::max(uSendPeak, it->m_uSentBits);
    }
    const float fHeight = static_cast<float>(m_uGridLineCount) * m_fGraphScale;
    const float fTextX = fX - LABEL_OFFSET;
    RenderUtils::Printf(fTextX, fY - 0.3f * fHeight, TextColor(RECEIVE_COLOR), "Receive Peak:");
    RenderUtils::Printf(fTextX, fY - 0.5f * fHeight, TextColor(RECEIVE_COLOR), "%d Bits/Frame",
                        static_cast<int>(uReceivePeak));
    RenderUtils::Printf(fTextX, fY + 0.7f * fHeight, TextColor(SEND_COLOR), "Send Peak:");
    RenderUtils::Printf(fTextX, fY + 0.5f * fHeight, TextColor(SEND_COLOR), "%d Bits/Frame",
                        static_cast<int>(uSendPeak));
}
