#pragma once
// Makes the requests the Steam lobbies' client understands, by their message id, and frees them.

#include "Platform/RakNet/Lobby2Message.h"

namespace RakNet
{

enum Lobby2MessageID
{
    L2MID_Client_Login,
    L2MID_Client_Logoff,
    L2MID_Console_SearchRooms,
    L2MID_Console_CreateRoom,
    L2MID_Console_JoinRoom,
    L2MID_Console_LeaveRoom,
};

class Lobby2MessageFactory_Steam
{
public:
    virtual ~Lobby2MessageFactory_Steam() = default;
    // A new request of that id (the room creation is the Steam variant); null for an unknown id.
    virtual Lobby2Message* Alloc(Lobby2MessageID eId);
    virtual void Dealloc(Lobby2Message* pMessage);
};

} // namespace RakNet
