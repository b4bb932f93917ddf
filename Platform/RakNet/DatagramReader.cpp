/*
 * Decodes fields from a byte buffer through one cursor, m_uRead, which each successful read moves
 * forward. Each public read compares its size with GetRemaining before it touches the data, so a
 * failed one changes neither cursor nor output.
 */
#include "Platform/RakNet/DatagramReader.h"

#include <cstring>

namespace RakNet
{

// Shifts each byte in from the right: 01 02 becomes 0x01 << 8 | 0x02 = 0x0102.
std::uint64_t DatagramReader::ReadNumber(std::size_t uCount)
{
    std::uint64_t uValue = 0;
    for (std::size_t i = 0; i < uCount; ++i)
    {
        uValue = uValue << 8 | m_pData[m_uRead++];
    }
    return uValue;
}

bool DatagramReader::ReadU8(std::uint8_t& uValue)
{
    if (GetRemaining() < 1)
    {
        return false;
    }
    uValue = static_cast<std::uint8_t>(ReadNumber(1));
    return true;
}

bool DatagramReader::ReadU32(std::uint32_t& uValue)
{
    if (GetRemaining() < 4)
    {
        return false;
    }
    uValue = static_cast<std::uint32_t>(ReadNumber(4));
    return true;
}

bool DatagramReader::ReadU64(std::uint64_t& uValue)
{
    if (GetRemaining() < 8)
    {
        return false;
    }
    uValue = ReadNumber(8);
    return true;
}

bool DatagramReader::ReadBytes(std::size_t uCount, const std::uint8_t*& pBytes)
{
    if (GetRemaining() < uCount)
    {
        return false;
    }
    pBytes = m_pData + m_uRead;
    m_uRead += uCount;
    return true;
}

bool DatagramReader::Expect(const std::uint8_t* pBytes, std::size_t uCount)
{
    // The size test must come first, as it keeps memcmp inside the data.
    if (GetRemaining() < uCount || std::memcmp(m_pData + m_uRead, pBytes, uCount) != 0)
    {
        return false;
    }
    m_uRead += uCount;
    return true;
}

} // namespace RakNet
