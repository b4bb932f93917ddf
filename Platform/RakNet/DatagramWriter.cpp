/*
 * Appends to one growing byte vector, so the order of the write calls is the layout of the
 * message.
 */
#include "Platform/RakNet/DatagramWriter.h"

namespace RakNet
{

void DatagramWriter::WriteBytes(const std::uint8_t* pBytes, std::size_t uCount)
{
    m_vBytes.insert(m_vBytes.end(), pBytes, pBytes + uCount);
}

void DatagramWriter::WriteNumber(std::uint64_t uValue, std::size_t uCount)
{
    // Counts down from the top byte: 0x0102 in 2 bytes gives 01, then 02.
    for (std::size_t i = uCount; i-- > 0;)
    {
        m_vBytes.push_back(static_cast<std::uint8_t>(uValue >> (8 * i)));
    }
}

} // namespace RakNet
