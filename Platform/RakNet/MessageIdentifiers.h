#pragma once
// The first byte of every packet. The peer makes the notices 16 to 28 itself; the plugins of the lobby use
// their own ids below 133; a game's own messages start at ID_USER_PACKET_ENUM.
//
// The peer's own control messages (its handshake, offline pings) use ids that no notice uses. They travel
// on the peer's control channel or outside any connection and never reach the user: a packet that a system
// sends with one of them, or with a notice's id, is dropped.

namespace RakNet
{

enum DefaultMessageIDTypes
{
    // Offline pings, outside any connection: any peer answers the first, only one that accepts another
    // incoming connection the second.
    ID_UNCONNECTED_PING = 1,
    ID_UNCONNECTED_PING_OPEN_CONNECTIONS = 2,
    // The handshake, the first messages of a connection: the connecting side's GUID (and password), the
    // accepting side's GUID, or the reason it refuses (one of the notices 17 to 24).
    ID_CONNECTION_HELLO = 9,
    ID_CONNECTION_WELCOME = 10,
    ID_CONNECTION_REFUSED = 11,

    // Notices the peer hands its user.
    ID_CONNECTION_REQUEST_ACCEPTED = 16,  // a connection this peer asked for is made
    ID_CONNECTION_ATTEMPT_FAILED = 17,    // every attempt went unanswered
    ID_ALREADY_CONNECTED = 18,            // the system already holds a connection from this peer
    ID_NEW_INCOMING_CONNECTION = 19,      // a system connected to this peer
    ID_NO_FREE_INCOMING_CONNECTIONS = 20, // the system accepts no further connection
    ID_DISCONNECTION_NOTIFICATION = 21,   // the system closed the connection
    ID_CONNECTION_LOST = 22,              // the system went silent for the time-out
    ID_INVALID_PASSWORD = 24,             // the system refused the password
    ID_UNCONNECTED_PONG = 28,             // an answer to an offline ping: u32 time, then the response

    // The lobby plugins' notices, and the ready events' messages between peers.
    ID_READY_EVENT_ALL_SET = 78,
    ID_READY_EVENT_STATUS = 79,
    ID_READY_EVENT_QUERY = 80,
    ID_READY_EVENT_FORCE = 81,
    ID_READY_EVENT_FORCE_ALL_SET = 84,
    ID_FCM2_NEW_HOST = 90,
    ID_FCM2_RANK = 91,                // the sender's place in the mesh and the highest it knows: u64, u64
    ID_CONNECTION_GRAPH_SYSTEMS = 92, // systems the sender is connected to: u8 count, then GUID, IPv4, port

    ID_USER_PACKET_ENUM = 133
};

} // namespace RakNet
