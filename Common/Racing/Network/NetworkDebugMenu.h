#pragma once
// The developer menu's directory "Network" of the session manager: the network-state display, the error
// simulation that degrades the peer's connections (packet loss, extra ping and its variance, a bandwidth
// limit per connection), the packet-loss thresholds and the refresh factors. The simulation entries point
// at the manager's own values, and their callbacks act on the engine's network manager, so only that manager
// adds them, once per run. Main thread only.

class RakNetNetworkManager;

class NetworkDebugMenu
{
public:
    // The entries, in menu order, inside the directory "Network"; nothing when the menu holds them already.
    static void AddEntries(RakNetNetworkManager& oManager);

    // The callbacks: the simulation values go to the engine's manager's peer, or are all zeroed first.
    static void ApplyNetworkSimulation();
    static void ClearNetworkSimulation();

private:
    static void AddErrorSimulation(RakNetNetworkManager& oManager);
};
