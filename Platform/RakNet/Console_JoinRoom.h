#pragma once
// Asks the room provider to make this user a member of a room.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

#include <cstdint>

namespace RakNet
{

class Console_JoinRoom : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }

    std::uint64_t m_uRoomId = 0;
};

} // namespace RakNet
