#pragma once
// The engine's network manager: the base of a game's online-session manager. A game makes its own in its
// network-manager hook and hands it to the engine object, which owns it until shut-down. The engine keeps
// whether the network is started (StartNetwork sets it, NetworkStopped clears it); making the manager
// starts nothing.
//
// What the engine calls, in the order of a run:
// - RegisterScript, once, right after the game's network-manager hook: the manager's Lua table
//   "NetworkManager" is made (with the manager in its field "__object"), and the game adds to it;
// - Update once per frame, after the timed events and message boxes and before the managers' OnManage;
//   PostUpdate once per frame, after every PostUpdate of the frame;
// - OnLoadingStarted before a level change unloads the current level, OnLoadingFinished once the next
//   level has started;
// - Destroy, when the engine releases the manager at shut-down, before deleting it.
// A game calls StartNetwork and StopNetwork when the player enters and leaves online play.

struct lua_State;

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
    // Releases what the manager holds; 0.
    virtual int Destroy() { return 0; }
    virtual void RegisterScript(lua_State* pState);
    // The network counts as started from now on; true.
    virtual bool StartNetwork();
    // Nothing of the engine's: the network stays started until NetworkStopped.
    virtual void StopNetwork() {}
    virtual void NetworkStopped() { m_bNetworkStarted = false; }
    // 0.
    virtual int Update() { return 0; }
    virtual void PostUpdate() {}
    virtual void OnLoadingStarted() {}
    virtual void OnLoadingFinished() {}
    // While a network session runs: the engine's IsInNetworkSession. False in the base.
    virtual bool IsInNetworkSession() const { return false; }
    virtual bool IsHost() const { return false; }

    bool IsNetworkStarted() const { return m_bNetworkStarted; }

protected:
    // The engine's record of the network's state, kept by its start and stop.
    void SetNetworkStarted(bool bStarted) { m_bNetworkStarted = bStarted; }

private:
    bool m_bNetworkStarted = false;
};

} // namespace Corvane::Game
