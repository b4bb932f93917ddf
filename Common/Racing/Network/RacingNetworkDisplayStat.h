#pragma once
// The statistics overlay of online play (text lines and bar graphs of the peer's traffic, on developer
// toggles). It is the shell the session manager initialises with its logger: it draws nothing.
// Made when the peer first starts and owned by the session manager; DrawText runs every started frame.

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

    virtual ~RacingNetworkDisplayStat() = default;
    // Takes the logger and the manager; 0, or 0x10000 without a logger.
    virtual int Init(const Desc& oDesc);
    // 0.
    virtual int DrawText() { return 0; }

private:
    RakNetNetworkManager* m_pManager = nullptr;
    BandwidthLogger* m_pLogger = nullptr;
};
