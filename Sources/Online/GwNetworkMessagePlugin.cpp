#include "Sources/Online/GwNetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Sources/Online/GwNetworkManager.h"

namespace
{
constexpr std::size_t s_uHandlerCount = E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN + 1;
}

void GwNetworkMessagePlugin::RegisterHandlers()
{
    NetworkMessagePlugin::RegisterHandlers();
    ResizeHandlers(s_uHandlerCount);
    SetHandler(E_GAME_MESSAGE_RACE_CHOICE, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
               { m_oManager.OnRaceChoiceMessage(oPayload, oPacket); });
    SetHandler(E_GAME_MESSAGE_PLAYER_TRUCK, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
               { m_oManager.OnPlayerTruckMessage(oPayload, oPacket); });
    SetHandler(E_GAME_MESSAGE_LOBBY_ENTRY, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
               { m_oManager.OnLobbyEntryMessage(oPayload, oPacket); });
    SetHandler(E_GAME_MESSAGE_POINTS_AND_GRID, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
               { m_oManager.OnPointsAndGridMessage(oPayload, oPacket); });
    SetHandler(E_GAME_MESSAGE_CANCEL_RACE_START, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
               { m_oManager.OnCancelRaceStartMessage(oPayload, oPacket); });
}
