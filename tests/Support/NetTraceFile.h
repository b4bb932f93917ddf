#pragma once
// Reads a peer's trace file (GW_NET_TRACE; the line format is Platform/RakNet/NetTrace.h's).

#include <string>
#include <vector>

namespace Corvane::Core::Testing
{

// The remote addresses ("ip|port") of the offline pings the trace says were sent, in order.
std::vector<std::string> ReadTracedPings(const std::string& sPath);

} // namespace Corvane::Core::Testing
