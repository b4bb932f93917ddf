#pragma once
// The online-session manager the engine holds: the engine class makes it at start-up and hands it to the
// engine object, which owns it until shut-down; the engine object's m_pNetworkManager points at it. No
// networking starts when it is made. So far it is the framework's session manager alone; the session, its
// room services and its messages come with online play.

#include "Common/Racing/Network/RakNetNetworkManager.h"

class GwNetworkManager : public RakNetNetworkManager
{
};
