#pragma once
// Asks the room provider for a new room, this user its first member; its result names the room. A
// provider's own fields go in its variant (Console_CreateRoom_Steam).

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

#include <cstdint>

namespace RakNet
{

class Console_CreateRoom : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }

    std::uint64_t m_uRoomId = 0; // result: the new room
};

} // namespace RakNet
