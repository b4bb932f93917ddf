#pragma once
// The room back-end for games on the local network. A room is a host whose peer answers offline pings
// with the game name, the room name and its password; a searcher pings the five game ports on the
// broadcast address, takes the first answer that carries exactly its own text and connects to its sender.
// When nobody answers, the searcher hosts the room itself. Owned by the session manager, which attaches the
// service's plugin face (its Lobby2Client) to the peer at the first start when this back-end is current.
//
// A LAN private room is a name and a password that every game shares (the setting
// Engine.Network.RoomPassword): anyone who pings the room learns both, so a private room keeps apart the
// players who look for it, and nobody else out.
//
// The search (Update), as called once per frame by the manager and again by the peer at each Receive,
// while the manager searches: the retry timer counts down by the frame time; at 0 the next port is pinged
// and the timer restarts; after the fifth port the searcher hosts the room it looked for.

#include "Common/Racing/Network/RoomService.h"
#include "Platform/RakNet/Lobby2Client.h"

#include <cstdint>
#include <string>

class LanRoomService : public RoomService, public RakNet::Lobby2Client
{
public:
    static constexpr float s_fRetryDelay = 0.2f; // s between two pings of the search
    static constexpr std::uint16_t s_uFirstPort = 60000;
    static constexpr std::uint16_t s_uPortCount = 5;
    static constexpr const char* s_szBroadcastAddress = "255.255.255.255";

    explicit LanRoomService(RakNetNetworkManager* pManager);

    bool CanStart() override;
    void Search(const std::string& sName, const std::string& sPassword) override;
    void QuickSearch() override;
    void QuickCreate(bool bPrivateRoom) override;
    void CreateRoom(bool bPrivateRoom, const std::string& sName, const std::string& sPassword) override;
    // Both the room service's update and the plugin face's.
    void Update() override;
    RakNet::PluginReceiveResult OnReceive(RakNet::Packet* pPacket) override;
    void LeaveRoom() override;
    void CloseRoom() override;
    void ReopenRoom() override;
    void OnSessionLeft() override;
    void JoinRoomAt(int /*iIndex*/) override {}
    void DetachFromPeer() override;
    std::string GetPingResponse() const override;
    std::uint32_t GetPingResponseLength() const override;

    const std::string& GetRoomName() const { return m_sRoomName; }
    const std::string& GetRoomPassword() const { return m_sRoomPassword; }

private:
    void SetPingResponse();
    // True when a pong carries the text this searcher looks for.
    bool IsOwnRoom(const RakNet::Packet& oPong) const;

    float m_fRetryTimer = 0.0f;      // s to the next ping of the search
    std::uint16_t m_uSearchPort = 0; // the port pinged last
    std::string m_sRoomName;
    std::string m_sRoomPassword;
};
