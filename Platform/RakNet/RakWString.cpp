/*
 * Writes a text unit by unit, low byte first, and reads one back only after checking that the
 * whole of it is there.
 */
#include "Platform/RakNet/RakWString.h"

#include "Platform/RakNet/BitStream.h"

#include <algorithm>
#include <cstdint>

namespace RakNet
{

namespace
{

constexpr std::size_t UNIT_BITS = 16;
constexpr unsigned BYTE_SHIFT = 8;
constexpr std::uint8_t LOW_BYTE = 0xFF;

} // namespace

void RakWString::Serialize(BitStream& oStream) const
{
    const std::size_t uUnits = std::min(m_sText.size(), s_uMaxUnits);
    oStream.WriteUInt16(static_cast<std::uint16_t>(uUnits));
    if (uUnits == 0)
    {
        return;
    }
    // One pass more than there are units: the last writes the terminator, so two units take 6
    // bytes after the count.
    for (std::size_t i = 0; i <= uUnits; ++i)
    {
        const char16_t cUnit = i < uUnits ? m_sText[i] : u'\0';
        oStream.WriteByte(static_cast<std::uint8_t>(cUnit & LOW_BYTE));
        oStream.WriteByte(static_cast<std::uint8_t>(cUnit >> BYTE_SHIFT));
    }
}

bool RakWString::Deserialize(BitStream& oStream)
{
    std::uint16_t uUnits = 0;
    if (!oStream.ReadUInt16(uUnits))
    {
        return false;
    }
    if (uUnits == 0)
    {
        m_sText.clear();
        return true;
    }
    // Checked once for units and terminator together (64 bits for three units), so the reads below
    // cannot run short and the old text survives a failure.
    if (oStream.GetNumberOfUnreadBits() < (uUnits + 1u) * UNIT_BITS)
    {
        return false;
    }
    std::u16string sText(uUnits, u'\0');
    for (char16_t& cUnit : sText)
    {
        std::uint8_t uLow = 0;
        std::uint8_t uHigh = 0;
        oStream.ReadByte(uLow);
        oStream.ReadByte(uHigh);
        cUnit = static_cast<char16_t>(uLow | (uHigh << BYTE_SHIFT));
    }
    std::uint16_t uTerminator = 0;
    oStream.ReadUInt16(uTerminator);
    m_sText = std::move(sText);
    return true;
}

} // namespace RakNet
