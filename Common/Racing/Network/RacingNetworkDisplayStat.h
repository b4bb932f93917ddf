#pragma once
// The statistics overlay of online play: on the developer toggle "Peer Info" (directory "Network"), text
// lines with the peer's traffic of the last second, each connection's address and pings, and the session's
// message rates. Made when the peer first starts and owned by the session manager; DrawText runs every
// started frame and costs a flag test while the toggle is off. Main thread only.

#include "Corvane/Game/BaseObject.h"

class BandwidthLogger;
class RakNetNetworkManager;

class RacingNetworkDisplayStat
{
public:
    struct Desc : Corvane::Game::BaseObject::Desc
    {
        BandwidthLogger* m_pLogger = nullptr;
        RakNetNetworkManager* m_pManager = nullptr;
    };

    // The toggle, one for the program; off at start.
    static bool s_bPeerInfo;

    virtual ~RacingNetworkDisplayStat() = default;
    // Takes the logger and the manager, and adds the toggle to the developer menu unless it is there; 0, or
    // 0x10000 without a logger.
    virtual int Init(const Desc& oDesc);
    // With the toggle on, a manager and a logger with its peer: the lines on the debug text output; 0.
    virtual int DrawText();

private:
    void DrawConnections() const;

    RakNetNetworkManager* m_pManager = nullptr;
    BandwidthLogger* m_pLogger = nullptr;
};
