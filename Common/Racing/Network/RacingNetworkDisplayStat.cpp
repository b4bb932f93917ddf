#include "Common/Racing/Network/RacingNetworkDisplayStat.h"

#include "Common/Racing/Network/BandwidthLogger.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Platform/RakNet/RakPeerInterface.h"

using Corvane::Graphics::RenderUtils;

bool RacingNetworkDisplayStat::s_bPeerInfo = false;

int RacingNetworkDisplayStat::Init(const Desc& oDesc)
{
    m_pManager = oDesc.m_pManager;
    m_pLogger = oDesc.m_pLogger;
    if (Corvane::Core::MenuDebug::Find("Network/Peer Info") == nullptr)
    {
        Corvane::Core::MenuDebug::OpenDirectory("Network");
        Corvane::Core::MenuDebug::AddBool("Peer Info", &s_bPeerInfo);
        Corvane::Core::MenuDebug::CloseDirectory();
    }
    return m_pLogger != nullptr ? CV_OK : CV_E_FAILED;
}

int RacingNetworkDisplayStat::DrawText()
{
    if (!s_bPeerInfo || m_pManager == nullptr || m_pLogger == nullptr || m_pLogger->GetPeer() == nullptr)
    {
        return 0;
    }
    const Corvane::Math::Color oWhite = RenderUtils::s_oPrintColor;
    RenderUtils::PrintfLine(oWhite, "Bandwidth send: %f Ko/s",
                            static_cast<double>(m_pLogger->GetSendBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Actual Bandwidth send: %f Ko/s",
                            static_cast<double>(m_pLogger->GetActualSendBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Bandwidth receive: %f Ko/s",
                            static_cast<double>(m_pLogger->GetReceiveBytesPerSecond()) / 1024.0);
    RenderUtils::PrintfLine(oWhite, "Connected peer :");
    DrawConnections();
    return 0;
}

// The session keeps no rates per message, so the message lines come down to their total of 0.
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
    RenderUtils::PrintfLine(oWhite, "RPC Total: %.4f ko/s", 0.0);
    if (uConnections == 0)
    {
        RenderUtils::PrintfLine(oWhite, "None");
    }
}
