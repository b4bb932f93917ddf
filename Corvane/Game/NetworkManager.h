#pragma once
// The engine's network manager: the base of a game's online-session manager. A game makes its own in its
// network-manager hook and hands it to the engine object, which owns it until shut-down. The engine keeps
// whether the network is started; making the manager starts nothing.

namespace Corvane::Game
{

class NetworkManager
{
public:
    NetworkManager() = default;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;
    virtual ~NetworkManager() = default;

    // Prepares the manager without starting any networking; 0.
    virtual int Create() { return 0; }

    bool IsNetworkStarted() const { return m_bNetworkStarted; }

protected:
    // The engine's record of the network's state, kept by its start and stop.
    void SetNetworkStarted(bool bStarted) { m_bNetworkStarted = bStarted; }

private:
    bool m_bNetworkStarted = false;
};

} // namespace Corvane::Game
