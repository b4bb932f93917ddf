#pragma once
// The base of a plugin that watches the peer's traffic: hooks for each datagram sent or received on the
// socket and for each message the reliability layer sends or receives. This peer calls none of them: the
// game never attaches a logger, so only a caller of the hooks themselves feeds one.

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/InternalPacket.h"
#include "Platform/RakNet/PluginInterface2.h"

namespace RakNet
{

class PacketLogger : public PluginInterface2
{
public:
    virtual void OnDirectSocketSend(const char* /*pData*/, BitSize_t /*uBitsUsed*/,
                                    const SystemAddress& /*oRemote*/)
    {
    }
    virtual void OnDirectSocketReceive(const char* /*pData*/, BitSize_t /*uBitsUsed*/,
                                       const SystemAddress& /*oRemote*/)
    {
    }
    virtual void OnInternalPacket(InternalPacket* /*pPacket*/, unsigned /*uFrameNumber*/,
                                  const SystemAddress& /*oRemote*/, TimeMS /*uTime*/, bool /*bIsSend*/)
    {
    }
};

} // namespace RakNet
