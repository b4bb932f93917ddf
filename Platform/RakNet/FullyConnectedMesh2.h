#pragma once
// The mesh of a session's peers and the host it elects: the participant that has been in the mesh
// longest. It holds no participants, elects no host, sends no election notice (90) and makes no connection
// to complete the mesh. Made with new, attached to the session's peer, owned by the session.

#include "Platform/RakNet/PluginInterface2.h"

namespace RakNet
{

class FullyConnectedMesh2 : public PluginInterface2
{
public:
    // Forgets the participants.
    void Clear() {}
    // This peer counts as the newest participant from now on, so that joining a room never makes it host
    // while older members remain.
    void ResetHostCalculation() {}
    // Other participants of the mesh.
    unsigned int GetParticipantCount() const { return 0; }
    // The elected host; unassigned while none is.
    RakNetGUID GetConnectedHost() const { return UNASSIGNED_RAKNET_GUID; }
};

} // namespace RakNet
