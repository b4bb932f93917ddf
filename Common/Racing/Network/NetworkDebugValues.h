#pragma once
// The session's developer values, one copy for the program whatever manager reads them: the display
// toggles and the packet-loss thresholds and factors behind the refresh factor of the periodic send
// (RakNetNetworkManager::UpdateRefreshFactor). The developer menu's network entries edit them.

struct NetworkDebugValues
{
    static NetworkDebugValues& Get();

    bool m_bDisplayNetState = false;
    bool m_bDisplayBandwidthRestrictionInfos = false;
    float m_fLowPacketLoss = 10.0f;    // percent
    float m_fMediumPacketLoss = 25.0f; // percent
    float m_fHighPacketLoss = 50.0f;   // percent
    float m_fDefaultRefreshFactor = 1.0f;
    float m_fOverRefreshFactor = 3.0f;
};
