/*
 * Sends each kind of result to one common handler. A message such as Console_JoinRoom passes
 * itself to MessageResult as its own type, which picks the overload here; the body hands it on as
 * a plain Lobby2Message to the virtual ExecuteDefaultResult. A subclass can so override single
 * kinds and catch the rest in one place.
 */
#include "Platform/RakNet/Lobby2Callbacks.h"

#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Client_Logoff.h"
#include "Platform/RakNet/Console_CreateRoom.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"
#include "Platform/RakNet/Notification_Console_MemberJoinedRoom.h"

namespace RakNet
{

namespace
{

// Shared by the interfaces of the process: the first one made gets 0, the next 1.
std::uint32_t s_uNextCallbackId = 0;

} // namespace

Lobby2Callbacks::Lobby2Callbacks() : m_uCallbackId(s_uNextCallbackId++) {}

void Lobby2Callbacks::MessageResult(Client_Login* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

void Lobby2Callbacks::MessageResult(Client_Logoff* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

void Lobby2Callbacks::MessageResult(Console_SearchRooms* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

// A Console_CreateRoom_Steam arrives here too: it inherits CallCallback, where the message has the
// base type.
void Lobby2Callbacks::MessageResult(Console_CreateRoom* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

void Lobby2Callbacks::MessageResult(Console_JoinRoom* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

void Lobby2Callbacks::MessageResult(Console_LeaveRoom* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

void Lobby2Callbacks::MessageResult(Notification_Console_MemberJoinedRoom* pMessage)
{
    ExecuteDefaultResult(pMessage);
}

} // namespace RakNet
