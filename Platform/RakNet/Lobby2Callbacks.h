#pragma once
// Where a room provider's results arrive: one MessageResult per request kind, each of which, unless a
// subclass overrides it, goes to ExecuteDefaultResult. Each interface gets an id of its own from a running
// count when it is made.

#include <cstdint>

namespace RakNet
{

class Lobby2Message;
class Client_Login;
class Client_Logoff;
class Console_SearchRooms;
class Console_CreateRoom;
class Console_JoinRoom;
class Console_LeaveRoom;
class Notification_Console_MemberJoinedRoom;

class Lobby2Callbacks
{
public:
    Lobby2Callbacks();
    virtual ~Lobby2Callbacks() = default;

    virtual void MessageResult(Client_Login* pMessage);
    virtual void MessageResult(Client_Logoff* pMessage);
    virtual void MessageResult(Console_SearchRooms* pMessage);
    virtual void MessageResult(Console_CreateRoom* pMessage);
    virtual void MessageResult(Console_JoinRoom* pMessage);
    virtual void MessageResult(Console_LeaveRoom* pMessage);
    virtual void MessageResult(Notification_Console_MemberJoinedRoom* pMessage);
    virtual void ExecuteDefaultResult(Lobby2Message* /*pMessage*/) {}

    std::uint32_t GetCallbackId() const { return m_uCallbackId; }

private:
    std::uint32_t m_uCallbackId;
};

} // namespace RakNet
