/*
 * Computes the CRC-32 of a text byte by byte, with a 256-entry table built at compile time.
 */
#include "Corvane/Core/Crc32StringCompute.h"

#include <array>

namespace Corvane::Core
{

namespace
{

constexpr std::array<std::uint32_t, 256> BuildTable()
{
    std::array<std::uint32_t, 256> aTable{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t uValue = i;
        for (int iBit = 0; iBit < 8; ++iBit)
        {
            // For entry 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
            uValue = (uValue & 1u) ? (0xEDB88320u ^ (uValue >> 1)) : (uValue >> 1);
        }
        aTable[i] = uValue;
    }
    return aTable;
}

constexpr std::array<std::uint32_t, 256> s_aTable = BuildTable();

} // namespace

std::uint32_t Crc32StringCompute(std::string_view sText)
{
    std::uint32_t uCrc = 0xFFFFFFFFu;
    for (unsigned char cByte : sText)
    {
        uCrc = s_aTable[(uCrc ^ cByte) & 0xFFu] ^ (uCrc >> 8);
    }
    // An empty text gives 0, as this inversion undoes the start value.
    return uCrc ^ 0xFFFFFFFFu;
}

} // namespace Corvane::Core
