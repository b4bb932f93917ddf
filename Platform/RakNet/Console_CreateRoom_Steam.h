#pragma once
// The room creation of the Steam lobbies: a lobby public or for the owner's friends, with a name (display
// text) and a member limit.

#include "Platform/RakNet/Console_CreateRoom.h"

#include <string>

namespace RakNet
{

class Console_CreateRoom_Steam : public Console_CreateRoom
{
public:
    bool m_bPublicRoom = true;
    std::string m_sRoomName;
    int m_iMemberLimit = 4;
};

} // namespace RakNet
