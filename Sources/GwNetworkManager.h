#pragma once
// The online-session manager the engine holds: the racing session manager that turns a session of up to
// four peers into one race of up to ten trucks. The engine class makes it at start-up and hands it to the
// engine object, which owns it until shut-down; the engine object's m_pNetworkManager points at it. No
// networking starts when it is made. So far it is the session manager alone; the lobby, the race messages
// and the room services come with online play.

#include "Common/Racing/Network/RakNetNetworkManager.h"

class GwNetworkManager : public RakNetNetworkManager
{
};
