#pragma once
// Asks the room provider for the rooms that can be joined. The provider's own fields come with the provider
// that uses them.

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
