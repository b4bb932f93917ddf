/*
 * Gives each message id its fixed way of being sent, and checks whether a planned send fits that
 * route's target. Get keeps no state. Ordered messages on the same channel arrive in the order
 * sent, so moving an id to another channel changes what it can overtake.
 */
#include "Common/Racing/Network/GameMessageRoute.h"

#include "Common/Racing/Network/GameMessageId.h"

using namespace RakNet;

GameMessageRoute GameMessageRoute::Get(std::uint8_t uId)
{
    switch (uId)
    {
    case E_GAME_MESSAGE_EXECUTE_LUA:
    case E_GAME_MESSAGE_PLAYER_TRUCK:
    case E_GAME_MESSAGE_LOBBY_ENTRY:
    case E_GAME_MESSAGE_RACE_RESULTS:
        return {HIGH_PRIORITY, RELIABLE_ORDERED, 2, E_TARGET_ALL};
    // Reliable but not ordered: the message arrives, yet it may overtake others or be overtaken.
    case E_GAME_MESSAGE_NETWORK_PLAYER_INDEX:
        return {IMMEDIATE_PRIORITY, RELIABLE, 3, E_TARGET_ONE};
    case E_GAME_MESSAGE_PEER_CONNECTION:
        return {IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 4, E_TARGET_ONE};
    case E_GAME_MESSAGE_VEHICLE:
        return {HIGH_PRIORITY, RELIABLE_ORDERED, 6, E_TARGET_ALL};
    case E_GAME_MESSAGE_TRIGGER:
    case E_GAME_MESSAGE_VEHICLE_FINISHED:
        return {HIGH_PRIORITY, RELIABLE_ORDERED, 7, E_TARGET_ALL};
    case E_GAME_MESSAGE_RACE_CHOICE:
    case E_GAME_MESSAGE_POINTS_AND_GRID:
        return {HIGH_PRIORITY, RELIABLE_ORDERED, 2, E_TARGET_ALL_OR_ONE};
    case E_GAME_MESSAGE_CANCEL_RACE_START:
        return {IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 2, E_TARGET_ALL};
    case E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN:
        return {MEDIUM_PRIORITY, RELIABLE, 8, E_TARGET_ALL};
    // The empty braces yield the struct's member defaults.
    default: // 134, and ids that are no game message
        return {};
    }
}

bool GameMessageRoute::Allows(bool bBroadcast) const
{
    // For E_TARGET_ALL the comparison passes only a broadcast, for E_TARGET_ONE only a send to a
    // single peer.
    return m_eTarget == E_TARGET_ALL_OR_ONE || bBroadcast == (m_eTarget == E_TARGET_ALL);
}
