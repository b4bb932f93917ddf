#pragma once
// The history of the peer's traffic for the statistics overlay: one sample per started frame. It is the
// shell the session manager makes with its peer: Sample takes nothing. Made when the peer first starts and
// owned by the session manager; main thread.

#include "Platform/RakNet/PluginInterface2.h"

namespace RakNet
{
class RakPeerInterface;
}

class BandwidthLogger : public RakNet::PluginInterface2
{
public:
    explicit BandwidthLogger(RakNet::RakPeerInterface* pPeer) : m_pPeer(pPeer) {}

    // Takes the frame's sample; 0.
    int Sample() { return 0; }
    RakNet::RakPeerInterface* GetPeer() const { return m_pPeer; }

private:
    RakNet::RakPeerInterface* m_pPeer;
};
