#pragma once
// How a room-provider request ended. 0 is success; every other code is a failure, except PROCESSING, which
// a request carries until its result arrives.

namespace RakNet
{

enum Lobby2ResultCode
{
    L2RC_SUCCESS = 0,
    L2RC_PROCESSING = 1,
    L2RC_REFUSED = 2, // the provider cannot serve the request (not logged on, its store unusable)
    L2RC_Console_JoinRoom_ROOM_FULL = 240,
    L2RC_Console_JoinRoom_ROOM_STARTED = 241,
    L2RC_Console_JoinRoom_NO_SUCH_ROOM = 243,
    L2RC_Console_JoinRoom_CONNECTION_TIMEOUT = 246
};

} // namespace RakNet
