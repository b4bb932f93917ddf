#pragma once
// A room provider's client, plugged into the session's peer: it sends the provider's requests and hands
// each result to every callback interface added. The base sends nothing (a local provider needs no requests);
// a provider's client overrides SendMsg. Owned by the room service that uses it.

#include "Platform/RakNet/PluginInterface2.h"

#include <vector>

namespace RakNet
{

class Lobby2Callbacks;
class Lobby2Message;

class Lobby2Client : public PluginInterface2
{
public:
    // Adding an interface twice does nothing.
    void AddCallbackInterface(Lobby2Callbacks* pCallbacks);
    void RemoveCallbackInterface(Lobby2Callbacks* pCallbacks);
    void ClearCallbackInterfaces() { m_vCallbacks.clear(); }
    virtual void SendMsg(Lobby2Message* /*pMessage*/) {}

protected:
    // The message's result, to every interface added.
    void CallCallbacks(Lobby2Message* pMessage);

private:
    std::vector<Lobby2Callbacks*> m_vCallbacks;
};

} // namespace RakNet
