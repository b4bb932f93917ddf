#pragma once
// Tells each connected peer about the others, so that the mesh can connect them all. It passes every packet
// on and announces nothing. Made with new, attached to the session's peer, owned by the session.

#include "Platform/RakNet/PluginInterface2.h"

namespace RakNet
{

class ConnectionGraph2 : public PluginInterface2
{
};

} // namespace RakNet
