#pragma once
// The plugin of the game's own messages (ids 133 to 146), attached fifth to the session manager's peer.
// It is a shell: it passes every packet on, holds no handler and no queue, and each operation below (the
// sending, the queue of messages held while a level loads, the recording and its replay) does nothing.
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
