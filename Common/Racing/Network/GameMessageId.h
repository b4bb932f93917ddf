#pragma once
// The ids of the messages the game itself exchanges between peers: the first byte of each, from the first
// id the peer leaves to its user. The session's own are 133-136; the race's 137-146.

#include <cstdint>

enum GameMessageId : std::uint8_t
{
    E_GAME_MESSAGE_EXECUTE_LUA = 133,
    E_GAME_MESSAGE_READY = 134,
    E_GAME_MESSAGE_NETWORK_PLAYER_INDEX = 135,
    E_GAME_MESSAGE_PEER_CONNECTION = 136,
    E_GAME_MESSAGE_VEHICLE = 137,
    E_GAME_MESSAGE_TRIGGER = 138,
    E_GAME_MESSAGE_VEHICLE_FINISHED = 139,
    E_GAME_MESSAGE_RACE_CHOICE = 140,
    E_GAME_MESSAGE_PLAYER_TRUCK = 141,
    E_GAME_MESSAGE_LOBBY_ENTRY = 142,
    E_GAME_MESSAGE_RACE_RESULTS = 143,
    E_GAME_MESSAGE_POINTS_AND_GRID = 144,
    E_GAME_MESSAGE_CANCEL_RACE_START = 145,
    E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN = 146
};
