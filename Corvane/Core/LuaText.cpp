/*
 * Turns strings and numbers into text that Lua parses back to the same value.
 */
#include "Corvane/Core/LuaText.h"

#include <cmath>
#include <cstdio>

namespace Corvane::Core
{

std::string LuaText::Quote(std::string_view sText)
{
    std::string sQuoted = "\"";
    for (unsigned char c : sText)
    {
        // The character is unsigned, so UTF-8 bytes from 0x80 up fail the control test below and
        // are copied unchanged.
        if (c == '"' || c == '\\')
        {
            sQuoted += '\\';
            sQuoted += static_cast<char>(c);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            char szEscape[8];
            // Always three digits: byte 1 followed by the text "2" gives \0012, while \12 would
            // read as byte 12.
            std::snprintf(szEscape, sizeof(szEscape), "\\%03u", static_cast<unsigned>(c));
            sQuoted += szEscape;
        }
        else
        {
            sQuoted += static_cast<char>(c);
        }
    }
    return sQuoted + "\"";
}

std::string LuaText::Number(float fValue)
{
    // printf would write nan or inf, which Lua reads as global names, so these are written as
    // divisions.
    if (std::isnan(fValue))
    {
        return "(0/0)";
    }
    if (std::isinf(fValue))
    {
        return fValue > 0 ? "(1/0)" : "(-1/0)";
    }
    char szNumber[32];
    // Nine significant digits are enough to tell any two floats apart; 0.1f becomes 0.100000001.
    std::snprintf(szNumber, sizeof(szNumber), "%.9g", static_cast<double>(fValue));
    return szNumber;
}

std::string LuaText::Integer(long long iValue)
{
    return std::to_string(iValue);
}

} // namespace Corvane::Core
