#pragma once
// Told to every member of a room when someone enters it: the newcomer's user and its peer's address, so
// that the members connect to it.

#include "Platform/RakNet/Lobby2Callbacks.h"
#include "Platform/RakNet/Lobby2Message.h"
#include "Platform/RakNet/SystemAddress.h"

#include <cstdint>

namespace RakNet
{

class Notification_Console_MemberJoinedRoom : public Lobby2Message
{
public:
    Notification_Console_MemberJoinedRoom() { resultCode = L2RC_SUCCESS; }
    void CallCallback(Lobby2Callbacks* pCallbacks) override { pCallbacks->MessageResult(this); }

    std::uint64_t m_uRoomId = 0;
    std::uint64_t m_uMember = 0;
    SystemAddress m_oMemberAddress;
};

} // namespace RakNet
