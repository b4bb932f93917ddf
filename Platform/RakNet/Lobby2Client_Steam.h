#pragma once
// The room provider's client for the Steam lobbies, one for the process (GetInstance), plugged into the
// session's peer. Requests are served at once by the Steam matchmaking interface; their results, and the
// notices of members entering the lobby this user is in, are handed to the callback interfaces only inside
// Update (the room service's frame and every Receive of the peer). A member is noticed from the registry
// once it is announced, which happens right after its own join result has been delivered, so a joiner
// always hears its result before the others hear of it. A lobby's member address is this peer's port on
// the loopback address: the emulated service serves one machine.
//
// Immediate result codes of SendMsg: L2RC_PROCESSING (the result follows) or L2RC_REFUSED (Steam is not
// running or the user is not logged on: no result follows).

#include "Platform/RakNet/Lobby2Client.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace RakNet
{

class Lobby2MessageFactory_Steam;

class Lobby2Client_Steam : public Lobby2Client
{
public:
    // The registry is read for new members at most this often.
    static constexpr std::chrono::milliseconds s_oPollPeriod{50};

    // The process's client; each GetInstance is matched by a DestroyInstance, and the last one deletes it
    // (two session managers of one process share it).
    static Lobby2Client_Steam* GetInstance();
    static void DestroyInstance(Lobby2Client_Steam* pClient);

    Lobby2Client_Steam(const Lobby2Client_Steam&) = delete;
    Lobby2Client_Steam& operator=(const Lobby2Client_Steam&) = delete;
    ~Lobby2Client_Steam() override;

    // The client owns the factory from here on.
    void SetMessageFactory(Lobby2MessageFactory_Steam* pFactory);
    Lobby2MessageFactory_Steam* GetMessageFactory() const { return m_pFactory.get(); }
    void SendMsg(Lobby2Message* pMessage) override;
    void Update() override;
    // The lobby this user is in; 0 for none.
    std::uint64_t GetRoomID() const { return m_uRoomId; }

private:
    Lobby2Client_Steam();
    void Queue(std::unique_ptr<Lobby2Message> pResult) { m_vResults.push_back(std::move(pResult)); }
    void DeliverResults();
    void NoticeNewMembers();
    std::uint16_t GetOwnPort() const;

    std::unique_ptr<Lobby2MessageFactory_Steam> m_pFactory;
    std::vector<std::unique_ptr<Lobby2Message>> m_vResults; // in request order
    std::uint64_t m_uRoomId = 0;
    std::set<std::uint64_t> m_oKnownMembers; // of the current lobby
    std::chrono::steady_clock::time_point m_oNextPoll{};
};

} // namespace RakNet
