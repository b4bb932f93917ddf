/*
 * Routes the race's incoming messages to the racing session manager. One table pairs each message
 * id with a manager method; registration installs the same forwarding closure for every id in it,
 * and on arrival the packet's first byte is looked up in that table again to find the method. A
 * new race message therefore needs an entry here, within the handler table's size.
 */
#include "Sources/Online/GwNetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Platform/RakNet/Packet.h"
#include "Sources/Online/GwNetworkManager.h"

#include <cstdint>
#include <utility>

namespace
{
// Handlers are indexed by message id, so the highest id, 146, needs 147 places. A later id added
// above it must take its place in this expression.
constexpr std::size_t s_uHandlerCount = E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN + 1;

using ManagerHandler = void (GwNetworkManager::*)(RakNet::BitStream&, const RakNet::Packet&);

constexpr std::pair<std::uint8_t, ManagerHandler> s_aHandlers[] = {
    {E_GAME_MESSAGE_VEHICLE, &GwNetworkManager::OnVehicleMessage},
    {E_GAME_MESSAGE_TRIGGER, &GwNetworkManager::OnTriggerMessage},
    {E_GAME_MESSAGE_VEHICLE_FINISHED, &GwNetworkManager::OnVehicleFinishedMessage},
    {E_GAME_MESSAGE_RACE_CHOICE, &GwNetworkManager::OnRaceChoiceMessage},
    {E_GAME_MESSAGE_PLAYER_TRUCK, &GwNetworkManager::OnPlayerTruckMessage},
    {E_GAME_MESSAGE_LOBBY_ENTRY, &GwNetworkManager::OnLobbyEntryMessage},
    {E_GAME_MESSAGE_RACE_RESULTS, &GwNetworkManager::OnRaceResultsMessage},
    {E_GAME_MESSAGE_POINTS_AND_GRID, &GwNetworkManager::OnPointsAndGridMessage},
    {E_GAME_MESSAGE_CANCEL_RACE_START, &GwNetworkManager::OnCancelRaceStartMessage},
    {E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN, &GwNetworkManager::OnEngineDownMessage},
};
} // namespace

void GwNetworkMessagePlugin::RegisterHandlers()
{
    NetworkMessagePlugin::RegisterHandlers();
    // The table has to reach the highest race id before the loop below sets handlers in it.
    ResizeHandlers(s_uHandlerCount);
    for (const auto& oEntry : s_aHandlers)
    {
        SetHandler(oEntry.first, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
                   { HandToManager(oPayload, oPacket); });
    }
}

std::string GwNetworkMessagePlugin::GetMessageName(std::uint8_t uId) const
{
    switch (uId)
    {
    case E_GAME_MESSAGE_VEHICLE:
        return "Vehicle";
    case E_GAME_MESSAGE_TRIGGER:
        return "Trigger";
    default:
        return NetworkMessagePlugin::GetMessageName(uId);
    }
}

void GwNetworkMessagePlugin::HandToManager(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    for (const auto& [uId, pHandler] : s_aHandlers)
    {
        // The first payload-independent byte is the message id; an id without an entry falls out
        // of the loop and is dropped silently.
        if (uId == oPacket.data[0])
        {
            (m_oManager.*pHandler)(oPayload, oPacket);
            return;
        }
    }
}
