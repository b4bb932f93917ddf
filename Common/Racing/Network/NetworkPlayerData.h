#pragma once
// What a player slot of the session knows of its player beyond the peer and the name: the base is empty;
// the racing session's manager gives each slot one of its own kind (its truck and set-up). Made by the
// manager's CreatePlayerData when the peer first starts and owned by the slot.

class NetworkPlayerData
{
public:
    virtual ~NetworkPlayerData() = default;
    // Back to a free slot's data.
    virtual void Reset() {}
};
