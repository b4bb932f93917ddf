#include "Common/Racing/Network/NetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Packet.h"

#include <utility>

namespace
{

constexpr std::size_t BASE_HANDLER_COUNT = E_GAME_MESSAGE_VEHICLE;
constexpr std::size_t ID_BITS = 8;

} // namespace

RakNet::PluginReceiveResult NetworkMessagePlugin::OnReceive(RakNet::Packet* pPacket)
{
    if (pPacket->length == 0 || pPacket->data[0] < E_GAME_MESSAGE_EXECUTE_LUA ||
        pPacket->data[0] >= m_vHandlers.size() || !m_vHandlers[pPacket->data[0]])
    {
        return RakNet::RR_CONTINUE_PROCESSING;
    }
    RakNet::BitStream oPayload = RakNet::BitStream::InPlace(pPacket->data, pPacket->length);
    oPayload.IgnoreBits(ID_BITS);
    m_vHandlers[pPacket->data[0]](oPayload, *pPacket);
    return RakNet::RR_STOP_PROCESSING_AND_DEALLOCATE;
}

void NetworkMessagePlugin::RegisterHandlers()
{
    ResizeHandlers(BASE_HANDLER_COUNT);
    // Another peer's Lua statement is never run: it is taken out of the stream unread.
    SetHandler(E_GAME_MESSAGE_EXECUTE_LUA, [](RakNet::BitStream&, RakNet::Packet&) {});
    using Handler = void (RakNetNetworkManager::*)(RakNet::BitStream&, const RakNet::Packet&);
    const std::pair<std::uint8_t, Handler> aSession[] = {
        {E_GAME_MESSAGE_READY, &RakNetNetworkManager::OnReadyMessage},
        {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, &RakNetNetworkManager::OnNetworkPlayerIndexMessage},
        {E_GAME_MESSAGE_PEER_CONNECTION, &RakNetNetworkManager::OnPeerConnectionMessage}};
    for (const auto& [uId, pHandler] : aSession)
    {
        SetHandler(uId,
                   [this, pHandler = pHandler](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
                   {
                       if (m_pManager != nullptr)
                       {
                           (m_pManager->*pHandler)(oPayload, oPacket);
                       }
                   });
    }
}

std::string NetworkMessagePlugin::GetMessageName(std::uint8_t uId) const
{
    switch (uId)
    {
    case E_GAME_MESSAGE_EXECUTE_LUA:
        return "ExecuteLUA";
    case E_GAME_MESSAGE_READY:
        return "Ready";
    case E_GAME_MESSAGE_NETWORK_PLAYER_INDEX:
        return "NetworkPlayerIndex";
    case E_GAME_MESSAGE_PEER_CONNECTION:
        return "PeerConnection";
    default:
        return "UNKNOWN";
    }
}

void NetworkMessagePlugin::SendGameMessage(std::uint8_t uId, RakNet::PacketPriority ePriority,
                                           RakNet::PacketReliability eReliability, char cChannel,
                                           bool bBroadcast, const RakNet::BitStream* pPayload,
                                           const RakNet::AddressOrGUID& oTarget)
{
    RakNet::BitStream oMessage;
    oMessage.WriteByte(uId);
    if (pPayload != nullptr)
    {
        oMessage.WriteAlignedStream(*pPayload);
    }
    SendUnified(&oMessage, ePriority, eReliability, cChannel, oTarget, bBroadcast);
}

void NetworkMessagePlugin::QueueGameMessage(std::uint8_t uId, const RakNet::BitStream* pPayload,
                                            RakNet::PacketPriority ePriority,
                                            RakNet::PacketReliability eReliability, char cChannel,
                                            const RakNet::AddressOrGUID& oTarget)
{
    QueuedNetworkMessage oMessage;
    oMessage.m_uId = uId;
    oMessage.m_ePriority = ePriority;
    oMessage.m_eReliability = eReliability;
    oMessage.m_cChannel = cChannel;
    oMessage.m_oTarget = oTarget;
    if (pPayload != nullptr)
    {
        oMessage.m_oPayload.WriteAlignedStream(*pPayload);
    }
    m_lQueue.push_back(std::move(oMessage));
}

void NetworkMessagePlugin::FlushQueue()
{
    for (const QueuedNetworkMessage& oMessage : m_lQueue)
    {
        SendGameMessage(oMessage.m_uId, oMessage.m_ePriority, oMessage.m_eReliability, oMessage.m_cChannel,
                        oMessage.m_oTarget.IsUndefined(), &oMessage.m_oPayload, oMessage.m_oTarget);
    }
}

void NetworkMessagePlugin::SetHandler(std::uint8_t uId, MessageHandler fnHandler)
{
    m_vHandlers[uId] = std::move(fnHandler);
}
