/*
 * Defines the shared unassigned GUID and a GUID's text form.
 */
#include "Platform/RakNet/RakNetGUID.h"

namespace RakNet
{

const RakNetGUID UNASSIGNED_RAKNET_GUID;

std::string RakNetGUID::ToString() const
{
    return std::to_string(g);
}

} // namespace RakNet
