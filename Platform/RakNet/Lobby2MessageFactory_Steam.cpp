/*
 * Pairs the creation and destruction of lobby requests: Alloc picks the concrete class by id with
 * a plain new, and Dealloc deletes through the base pointer.
 */
#include "Platform/RakNet/Lobby2MessageFactory_Steam.h"

#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Client_Logoff.h"
#include "Platform/RakNet/Console_CreateRoom_Steam.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"

namespace RakNet
{

Lobby2Message* Lobby2MessageFactory_Steam::Alloc(Lobby2MessageID eId)
{
    switch (eId)
    {
    case L2MID_Client_Login:
        return new Client_Login();
    case L2MID_Client_Logoff:
        return new Client_Logoff();
    case L2MID_Console_SearchRooms:
        return new Console_SearchRooms();
    case L2MID_Console_CreateRoom:
        return new Console_CreateRoom_Steam();
    case L2MID_Console_JoinRoom:
        return new Console_JoinRoom();
    case L2MID_Console_LeaveRoom:
        return new Console_LeaveRoom();
    }
    // Every case returns, so only a value outside the handled ids gets here.
    return nullptr;
}

void Lobby2MessageFactory_Steam::Dealloc(Lobby2Message* pMessage)
{
    // The virtual destructor of Lobby2Message lets this free any derived request, and deleting
    // null does nothing.
    delete pMessage;
}

} // namespace RakNet
