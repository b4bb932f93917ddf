#pragma once
// The plugin through which the game's own messages (ids 133 to 146) travel: it will take them out of the
// peer's stream and hand each to its handler, send them, hold those that wait while a level loads, and
// record and replay a session's messages. So far it is the shell the session manager attaches fifth to its
// peer: it passes every packet on, holds no handler and no queue, and each operation below does nothing.
// Made by the manager's CreateMessagePlugin at the first start of the peer and owned by the manager.

#include "Platform/RakNet/PluginInterface2.h"

#include <cstdint>
#include <string>

class NetworkMessagePlugin : public RakNet::PluginInterface2
{
public:
    // The handlers of the session's messages, once, before the plugin is attached.
    virtual void RegisterHandlers() {}
    // A message's name for the statistics overlay; "UNKNOWN" for every id so far.
    virtual std::string GetMessageName(std::uint8_t uId) const;

    // Sends, then forgets, every message queued while a level loaded.
    void FlushQueue() {}
    void ClearQueue() {}
    // Forgets the session's recording (written out first when recording) and leaves replay.
    void Clear() {}
    // Hands the recording's messages that came due to the peer, in replay.
    void ReplayRecording() {}
    bool IsReplaying() const { return false; }
};
