#pragma once
// Asks the room provider to make this user a member of a room. It carries none of a provider's own fields.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

namespace RakNet
{

class Console_JoinRoom : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }
};

} // namespace RakNet
