#include "Common/Racing/Network/NetworkMessagePlugin.h"

std::string NetworkMessagePlugin::GetMessageName(std::uint8_t) const
{
    return "UNKNOWN";
}
