/*
 * Pairs each session state with its names and time-out, and reads the time-out back from the
 * current entry.
 */
#include "Common/Racing/Network/NetworkState.h"

// The rows follow the enumerators from 0 to 13; the closing row takes 14, the next value, so a new
// state moves it and raises s_uTableSize.
const Corvane::Core::StringEnumerator NetworkState::s_aTable[s_uTableSize] = {
    {E_NETWORK_STATE_NONE, 0, "None", "None"},
    {E_NETWORK_STATE_INITIALIZING, 0, "Initializing", "Initializing"},
    {E_NETWORK_STATE_DISCONNECTED, 0, "Disconnected", "Disconnected"},
    {E_NETWORK_STATE_SEARCHING_ROOM, 55, "SearchingRoom", "SearchingRoom"},
    {E_NETWORK_STATE_CREATING_ROOM, 55, "CreatingRoom", "CreatingRoom"},
    {E_NETWORK_STATE_JOINING_ROOM, 55, "JoiningRoom", "JoiningRoom"},
    {E_NETWORK_STATE_AWAITING_CONNECTION, 55, "AwaitingConnection", "AwaitingConnection"},
    {E_NETWORK_STATE_IN_LOBBY, 0, "InLobby", "InLobby"},
    {E_NETWORK_STATE_READY, 0, "Ready", "Ready"},
    {E_NETWORK_STATE_LOADING, 0, "Loading", "Loading"},
    {E_NETWORK_STATE_WAITING, 0, "Waiting", "Waiting"},
    {E_NETWORK_STATE_PLAYING, 0, "Playing", "Playing"},
    {E_NETWORK_STATE_GAME_RESULTS, 0, "GameResults", "GameResults"},
    {E_NETWORK_STATE_DISCONNECTING, 20, "Disconnecting", "Disconnecting"},
    {14, 0, "The end", "The end"}};

// A value without an entry gives 0, just like a state without a time-out;
// E_NETWORK_STATE_JOINING_ROOM gives 55.0.
float NetworkState::GetTimeout() const
{
    const Corvane::Core::StringEnumerator* pEntry = GetEntry();
    return pEntry != nullptr ? static_cast<float>(pEntry->m_uData) : 0.0f;
}
