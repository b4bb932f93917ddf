/*
 * Converts an IPv4 address and port to dotted text and back. Parsing works on local values and
 * writes the members only after the whole text has been accepted, so a failed call changes
 * nothing.
 */
#include "Platform/RakNet/SystemAddress.h"

#include <charconv>

namespace RakNet
{

const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

namespace
{

// One whole number of at most uMax from the text at p, which moves past it.
bool ReadNumber(const char*& p, const char* pEnd, std::uint32_t uMax, std::uint32_t& uOut)
{
    auto oResult = std::from_chars(p, pEnd, uOut);
    if (oResult.ec != std::errc() || oResult.ptr == p || uOut > uMax)
    {
        return false;
    }
    p = oResult.ptr;
    return true;
}

} // namespace

bool SystemAddress::FromString(const std::string& sText, char cPortDelimiter)
{
    const char* p = sText.data();
    const char* pEnd = p + sText.size();
    std::uint32_t uAddress = 0;
    for (int iPart = 0; iPart < 4; ++iPart)
    {
        std::uint32_t uPart = 0;
        // Parts after the first need a dot, which is stepped over before the number is read.
        if ((iPart > 0 && (p == pEnd || *p++ != '.')) || !ReadNumber(p, pEnd, 255, uPart))
        {
            return false;
        }
        uAddress = uAddress << 8 | uPart;
    }
    // Text without a port keeps the present one.
    std::uint32_t uPort = m_uPort;
    // The last test refuses anything left after the port.
    if (p != pEnd && (*p++ != cPortDelimiter || !ReadNumber(p, pEnd, 65535, uPort) || p != pEnd))
    {
        return false;
    }
    m_uAddress = uAddress;
    m_uPort = static_cast<std::uint16_t>(uPort);
    return true;
}

std::string SystemAddress::ToString(bool bWritePort, char cPortDelimiter) const
{
    std::string sText;
    for (int iShift = 24; iShift >= 0; iShift -= 8)
    {
        sText += std::to_string(m_uAddress >> iShift & 0xFF);
        sText += iShift > 0 ? "." : "";
    }
    if (bWritePort)
    {
        sText += cPortDelimiter;
        sText += std::to_string(m_uPort);
    }
    return sText;
}

} // namespace RakNet
