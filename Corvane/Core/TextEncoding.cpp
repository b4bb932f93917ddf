/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, turning what cannot be decoded
 * into U+FFFD instead of failing. Towards UTF-16, the lead byte fixes the sequence length and the
 * range of the second byte, the decoder checks and consumes the rest, and values above U+FFFF are
 * split into a surrogate pair. The other way joins pairs before encoding them. The bounded
 * conversion runs the full one first and shortens its result afterwards.
 */
#include "Corvane/Core/TextEncoding.h"

namespace Corvane::Core
{

namespace
{

constexpr char32_t s_uReplacement = 0xFFFD;

// How long a UTF-8 sequence is and which bytes may follow its first one (later bytes are 80..BF). The
// narrow second-byte ranges shut out overlong forms, surrogates and values past U+10FFFF.
struct LeadByte
{
    int m_iLength;
    unsigned char m_uSecondLow;
    unsigned char m_uSecondHigh;
};

// Length 0 marks a byte that cannot start a sequence: a continuation byte 80..BF, C0 and C1
// (overlong forms only), and F5..FF (past U+10FFFF).
LeadByte ClassifyLeadByte(unsigned char uByte)
{
    if (uByte < 0x80)
    {
        return {1, 0, 0};
    }
    if (uByte >= 0xC2 && uByte <= 0xDF)
    {
        return {2, 0x80, 0xBF};
    }
    if (uByte >= 0xE0 && uByte <= 0xEF)
    {
        // After E0 a second byte below A0 would encode a value under U+0800, which fits two bytes;
        // after ED one above 9F would give a surrogate, D800..DFFF.
        return {3, static_cast<unsigned char>(uByte == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(uByte == 0xED ? 0x9F : 0xBF)};
    }
    if (uByte >= 0xF0 && uByte <= 0xF4)
    {
        // F0 90 begins U+10000, the first value that needs four bytes, and F4 8F covers the last
        // ones up to U+10FFFF.
        return {4, static_cast<unsigned char>(uByte == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(uByte == 0xF4 ? 0x8F : 0xBF)};
    }
    return {0, 0, 0};
}

// Decodes the sequence at uPos and moves past it. A broken sequence gives one U+FFFD for its longest valid
// start, and decoding goes on at the first byte that did not fit.
char32_t DecodeCodePoint(std::string_view sText, std::size_t& uPos)
{
    // The lead byte is consumed even when it is bad, so the caller's loop moves on at each call.
    const unsigned char uLead = static_cast<unsigned char>(sText[uPos++]);
    const LeadByte oLead = ClassifyLeadByte(uLead);
    if (oLead.m_iLength <= 1)
    {
        return oLead.m_iLength == 1 ? uLead : s_uReplacement;
    }
    // Keeps the payload bits of the lead byte: the mask is 1F for length 2, 0F for 3 and 07 for 4.
    char32_t uCode = uLead & (0xFFu >> (oLead.m_iLength + 1));
    for (int i = 1; i < oLead.m_iLength; ++i)
    {
        const unsigned char uLow = i == 1 ? oLead.m_uSecondLow : 0x80;
        const unsigned char uHigh = i == 1 ? oLead.m_uSecondHigh : 0xBF;
        if (uPos >= sText.size())
        {
            return s_uReplacement;
        }
        const unsigned char uByte = static_cast<unsigned char>(sText[uPos]);
        if (uByte < uLow || uByte > uHigh)
        {
            // uPos stays on the byte that did not fit, so it is decoded afresh: E2 82 41 gives
            // U+FFFD and then 'A'.
            return s_uReplacement;
        }
        uCode = (uCode << 6) | (uByte & 0x3Fu);
        ++uPos;
    }
    return uCode;
}

// Writes the lead byte with the top bits, then six bits per following byte: U+20AC becomes E2 82
// AC. Callers pass no surrogates and nothing above U+10FFFF.
void AppendUtf8(char32_t uCode, std::string& sOut)
{
    if (uCode < 0x80)
    {
        sOut.push_back(static_cast<char>(uCode));
        return;
    }
    if (uCode < 0x800)
    {
        sOut.push_back(static_cast<char>(0xC0 | (uCode >> 6)));
    }
    else if (uCode < 0x10000)
    {
        sOut.push_back(static_cast<char>(0xE0 | (uCode >> 12)));
        sOut.push_back(static_cast<char>(0x80 | ((uCode >> 6) & 0x3F)));
    }
    else
    {
        sOut.push_back(static_cast<char>(0xF0 | (uCode >> 18)));
        sOut.push_back(static_cast<char>(0x80 | ((uCode >> 12) & 0x3F)));
        sOut.push_back(static_cast<char>(0x80 | ((uCode >> 6) & 0x3F)));
    }
    sOut.push_back(static_cast<char>(0x80 | (uCode & 0x3F)));
}

bool IsHighSurrogate(char16_t cUnit)
{
    return cUnit >= 0xD800 && cUnit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t cUnit)
{
    return cUnit >= 0xDC00 && cUnit <= 0xDFFF;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view sText)
{
    std::u16string sOut;
    // Enough for any input: each unit written uses up at least one byte, and a four-byte sequence
    // gives two units.
    sOut.reserve(sText.size());
    std::size_t uPos = 0;
    while (uPos < sText.size())
    {
        const char32_t uCode = DecodeCodePoint(sText, uPos);
        if (uCode < 0x10000)
        {
            sOut.push_back(static_cast<char16_t>(uCode));
            continue;
        }
        // The 20-bit offset is split in halves: U+1F600 has offset F600, giving D83D and DE00.
        const char32_t uOffset = uCode - 0x10000;
        sOut.push_back(static_cast<char16_t>(0xD800 + (uOffset >> 10)));
        sOut.push_back(static_cast<char16_t>(0xDC00 + (uOffset & 0x3FF)));
    }
    return sOut;
}

std::string Utf16ToUtf8(std::u16string_view sText)
{
    std::string sOut;
    sOut.reserve(sText.size());
    for (std::size_t i = 0; i < sText.size(); ++i)
    {
        const char16_t cUnit = sText[i];
        if (IsHighSurrogate(cUnit) && i + 1 < sText.size() && IsLowSurrogate(sText[i + 1]))
        {
            // Undoes the split: D83D DE00 gives 10000 + F400 + 200 = 1F600 (hexadecimal).
            AppendUtf8(0x10000 + ((static_cast<char32_t>(cUnit) - 0xD800) << 10) + (sText[i + 1] - 0xDC00),
                       sOut);
            ++i;
            continue;
        }
        const bool bUnpaired = IsHighSurrogate(cUnit) || IsLowSurrogate(cUnit);
        AppendUtf8(bUnpaired ? s_uReplacement : cUnit, sOut);
    }
    return sOut;
}

std::u16string ConvertASCIIToWideChar(std::string_view sText, std::size_t uMaxUnits)
{
    std::u16string sWide = Utf8ToUtf16(sText);
    if (sWide.size() > uMaxUnits)
    {
        // A pair's first half left alone at the cut goes with its second.
        const bool bSplitsPair =
            uMaxUnits > 0 && sWide[uMaxUnits - 1] >= 0xD800 && sWide[uMaxUnits - 1] <= 0xDBFF;
        // With a bound of 2, 'a' followed by a pair is cut to 'a' alone, one unit below the bound.
        sWide.resize(bSplitsPair ? uMaxUnits - 1 : uMaxUnits);
    }
    return sWide;
}

} // namespace Corvane::Core
