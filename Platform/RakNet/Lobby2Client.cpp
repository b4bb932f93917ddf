/*
 * Keeps the list of callback interfaces and passes each result to them in the order they were
 * added.
 */
#include "Platform/RakNet/Lobby2Client.h"

#include "Platform/RakNet/Lobby2Message.h"

#include <algorithm>

namespace RakNet
{

void Lobby2Client::AddCallbackInterface(Lobby2Callbacks* pCallbacks)
{
    // A second entry would deliver each result twice to the same interface.
    if (pCallbacks != nullptr &&
        std::find(m_vCallbacks.begin(), m_vCallbacks.end(), pCallbacks) == m_vCallbacks.end())
    {
        m_vCallbacks.push_back(pCallbacks);
    }
}

void Lobby2Client::RemoveCallbackInterface(Lobby2Callbacks* pCallbacks)
{
    std::erase(m_vCallbacks, pCallbacks);
}

void Lobby2Client::CallCallbacks(Lobby2Message* pMessage)
{
    // The loop walks the list itself, so the list must not change until the callbacks have
    // returned.
    for (Lobby2Callbacks* pCallbacks : m_vCallbacks)
    {
        pMessage->CallCallback(pCallbacks);
    }
}

} // namespace RakNet
