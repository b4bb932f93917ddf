#pragma once
// Logs this user off the room provider. It carries none of a provider's own fields.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"

namespace RakNet
{

class Client_Logoff : public Lobby2Message
{
public:
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }
};

} // namespace RakNet
