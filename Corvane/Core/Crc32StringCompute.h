#pragma once
// CRC-32 (IEEE 802.3, reflected) of a text; settings are addressed by the CRC of their dotted name.

#include <cstdint>
#include <string_view>

namespace Corvane::Core
{

std::uint32_t Crc32StringCompute(std::string_view sText);

} // namespace Corvane::Core
