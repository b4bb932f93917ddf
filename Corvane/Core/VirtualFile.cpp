/*
 * Reads little-endian values from bytes held in memory, moving a position forward under a movable
 * limit. The typed reads go through the raw Read, which does the bounds check; ReadString checks
 * its count itself. The order position <= limit <= size must hold throughout, or GetRemaining
 * would wrap round to a huge count.
 */
#include "Corvane/Core/VirtualFile.h"

#include "Corvane/Core/ResultCode.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Corvane::Core
{

VirtualFile::VirtualFile(std::string sPath, std::string sBytes)
    : m_sPath(std::move(sPath)), m_sBytes(std::move(sBytes)), m_uLimit(m_sBytes.size())
{
}

std::size_t VirtualFile::LimitTo(std::size_t uBytes)
{
    const std::size_t uPrevious = m_uLimit;
    // At position 10 with limit 100, asking for 20 sets the limit to 30, and asking for 500 leaves
    // it at 100.
    m_uLimit = m_uPosition + std::min(uBytes, GetRemaining());
    return uPrevious;
}

void VirtualFile::RestoreLimit(std::size_t uLimit)
{
    // Clamped so that a limit behind the position or past the end cannot break that order.
    m_uLimit = std::clamp(uLimit, m_uPosition, m_sBytes.size());
}

int VirtualFile::Read(void* pOut, std::size_t uBytes)
{
    // Compared with what remains, because position plus uBytes could overflow for a huge count.
    if (uBytes > GetRemaining())
    {
        return CV_E_FAILED;
    }
    if (uBytes > 0)
    {
        std::memcpy(pOut, m_sBytes.data() + m_uPosition, uBytes);
    }
    m_uPosition += uBytes;
    return CV_OK;
}

int VirtualFile::Read8u(std::uint8_t& uValue)
{
    return Read(&uValue, 1);
}

int VirtualFile::Read16(std::uint16_t& uValue)
{
    std::uint8_t auBytes[2];
    if (Read(auBytes, sizeof(auBytes)) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // Assembled by shifts, so the host's byte order does not matter: 34 12 gives 0x1234.
    uValue = static_cast<std::uint16_t>(auBytes[0] | (auBytes[1] << 8));
    return CV_OK;
}

int VirtualFile::Read32u(std::uint32_t& uValue)
{
    std::uint8_t auBytes[4];
    if (Read(auBytes, sizeof(auBytes)) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // Widened to unsigned before shifting, as a top byte of 80 or more would not fit a signed int.
    uValue = static_cast<std::uint32_t>(auBytes[0]) | (static_cast<std::uint32_t>(auBytes[1]) << 8) |
             (static_cast<std::uint32_t>(auBytes[2]) << 16) | (static_cast<std::uint32_t>(auBytes[3]) << 24);
    return CV_OK;
}

int VirtualFile::Read32(std::int32_t& iValue)
{
    std::uint32_t uValue = 0;
    if (Read32u(uValue) != CV_OK)
    {
        return CV_E_FAILED;
    }
    iValue = static_cast<std::int32_t>(uValue);
    return CV_OK;
}

int VirtualFile::Read(float& fValue)
{
    std::uint32_t uBits = 0;
    if (Read32u(uBits) != CV_OK)
    {
        return CV_E_FAILED;
    }
    std::memcpy(&fValue, &uBits, sizeof(fValue));
    return CV_OK;
}

int VirtualFile::ReadString(std::string& sValue)
{
    const std::size_t uStart = m_uPosition;
    std::uint32_t uLength = 0;
    if (Read32u(uLength) != CV_OK || uLength > GetRemaining())
    {
        // The count may already have been read; stepping back over its four bytes makes the failed
        // read leave no trace.
        m_uPosition = uStart;
        return CV_E_FAILED;
    }
    sValue.assign(m_sBytes, m_uPosition, uLength);
    m_uPosition += uLength;
    return CV_OK;
}

} // namespace Corvane::Core
