#pragma once
// A request to a room provider (log on, search, create, join, leave a room) and, once answered, its result:
// the client that sent it sets the result code and hands the message to each of its callback interfaces,
// which the message routes to the MessageResult overload of its own kind.

#include "Platform/RakNet/Lobby2ResultCode.h"

namespace RakNet
{

class Lobby2Callbacks;

class Lobby2Message
{
public:
    virtual ~Lobby2Message() = default;
    virtual void CallCallback(Lobby2Callbacks* pCallbacks) = 0;

    Lobby2ResultCode resultCode = L2RC_PROCESSING;
};

} // namespace RakNet
