#pragma once
// The racing session's message plugin: the base's messages, and the race's messages 137-146 handed to the
// racing session manager that made it (so that several managers in one process each get their own). Made
// by GwNetworkManager::CreateMessagePlugin; main thread.

#include "Common/Racing/Network/NetworkMessagePlugin.h"

class GwNetworkManager;

class GwNetworkMessagePlugin : public NetworkMessagePlugin
{
public:
    explicit GwNetworkMessagePlugin(GwNetworkManager& oManager) : m_oManager(oManager) {}

    // The table sized to 147: the base's handlers, then every race message.
    void RegisterHandlers() override;
    // "Vehicle" and "Trigger" for the race's two steady messages; the others as the base names them.
    std::string GetMessageName(std::uint8_t uId) const override;

private:
    // The handlers capture only this: a closure that also holds a member pointer is misread by the
    // compiler's vptr check.
    void HandToManager(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);

    GwNetworkManager& m_oManager;
};
