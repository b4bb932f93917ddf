#pragma once
// The mesh of a session's peers and the host it elects: the participant that has been in the mesh
// longest. Each peer holds a place in the join order: a peer that never reset keeps place 0 (it made the
// mesh); a peer that reset (ResetHostCalculation, when it joins a room) has none until the first
// participant with a place tells it the highest place it knows, and then takes the next one. Each side of
// a new connection, and each peer that takes a place, tells the others its place and the highest it knows
// (ID_FCM2_RANK, reliable ordered, channel 0); that makes the sender a participant, and a closed connection
// ends it. The host is the participant with the lowest place (one without counts last), a tie going to the
// lower GUID, so every peer of a mesh elects the same host. Every change of the elected host, the first
// one included, reaches this peer's user as ID_FCM2_NEW_HOST: the packet's GUID (and address) is the new
// host, the 8 bytes after the id (highest first) the old one (unassigned for none). A 90 that another
// system sends, and a place message cut short or overlong, are dropped. Made with new, attached to the
// session's peer, owned by the session; main thread.

#include "Platform/RakNet/PluginInterface2.h"

#include <cstdint>
#include <map>

namespace RakNet
{

class FullyConnectedMesh2 : public PluginInterface2
{
public:
    static constexpr std::uint64_t s_uNoRank = ~std::uint64_t(0);

    // Forgets the participants and the host.
    void Clear();
    // This peer counts as the newest participant from now on, so that joining a room never makes it host
    // while older members remain.
    void ResetHostCalculation() { m_uRank = s_uNoRank; }
    // Other participants of the mesh.
    unsigned int GetParticipantCount() const { return static_cast<unsigned int>(m_oParticipants.size()); }
    // The elected host; unassigned while none is.
    RakNetGUID GetConnectedHost() const { return m_oHost; }
    bool IsHostSystem() const;
    // This peer's place in the join order; s_uNoRank while it has none.
    std::uint64_t GetRank() const { return m_uRank; }

    PluginReceiveResult OnReceive(Packet* pPacket) override;
    void OnNewConnection(const SystemAddress& oAddress, RakNetGUID oGuid, bool bIncoming) override;
    void OnClosedConnection(const SystemAddress& oAddress, RakNetGUID oGuid,
                            PI2_LostConnectionReason eReason) override;

private:
    struct Participant
    {
        std::uint64_t m_uRank = s_uNoRank;
        SystemAddress m_oAddress;
    };

    void OnRank(const Packet& oPacket, std::uint64_t uRank, std::uint64_t uHighest);
    // The highest place among this peer and its participants, but the one named; s_uNoRank for none.
    std::uint64_t GetHighestRank(RakNetGUID oExcept) const;
    void SendRank(RakNetGUID oTarget, bool bBroadcast);
    // Elects the host again; a change reaches the user.
    void ElectHost();
    void NotifyNewHost(RakNetGUID oOldHost);

    std::uint64_t m_uRank = 0;
    std::map<std::uint64_t, Participant> m_oParticipants;
    RakNetGUID m_oHost;
};

} // namespace RakNet
