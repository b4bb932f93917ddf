#pragma once
// Asks the room provider for the rooms that can be joined. It carries none of a provider's own fields.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

namespace RakNet
{

class Console_SearchRooms : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }
};

} // namespace RakNet
