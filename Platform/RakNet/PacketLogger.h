#pragma once
// The base of a plugin that watches the peer's traffic: hooks for each datagram sent or received on the
// socket and for each message the reliability layer sends or receives. This peer, whose datagrams ENet
// builds and sends unseen, calls only OnInternalPacket: for each message handed to ENet or taken from it
// on a data channel, with the message's bytes as bits (the handshake's control messages are not told).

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
