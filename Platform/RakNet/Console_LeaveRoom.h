#pragma once
// Tells the room provider that this user leaves a room.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

#include <cstdint>

namespace RakNet
{

class Console_LeaveRoom : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }

    std::uint64_t m_uRoomId = 0;
};

} // namespace RakNet
