#pragma once
// Tells each connected peer about the others, so that the mesh can connect them all. So far it passes
// everything on: its announcements come with the lobby. Made with new, attached to the session's peer, owned
// by the session.

#include "Platform/RakNet/PluginInterface2.h"

namespace RakNet
{

class ConnectionGraph2 : public PluginInterface2
{
};

} // namespace RakNet
