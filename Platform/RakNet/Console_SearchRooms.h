#pragma once
// Asks the room provider for the rooms that can be joined; the result lists them in the provider's order.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

#include <cstdint>
#include <vector>

namespace RakNet
{

class Console_SearchRooms : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }

    std::vector<std::uint64_t> m_vRoomIds; // result
};

} // namespace RakNet
