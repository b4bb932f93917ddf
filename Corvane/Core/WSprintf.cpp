/*
 * Formats narrow and wide text with one set of templates, chosen by character type. The main loop
 * copies ordinary characters, reads a directive at each '%' and hands it with the next argument to
 * the conversion, which appends the padded number or text. Whatever cannot be converted is copied
 * from the format unchanged, so formatting goes on to the end. Arguments are taken strictly in
 * order through one pointer.
 */
#include "Corvane/Core/WSprintf.h"

#include "Corvane/Core/DataCheck.h"

#include <cstddef>
#include <type_traits>

namespace Corvane
{

namespace
{

// A directive read from the format: "%", an optional '0', up to two width digits, the conversion.
struct Directive
{
    bool m_bZeros = false;
    std::size_t m_uWidth = 0;
    char m_cConversion = 0;
    std::size_t m_uLength = 1; // characters of the format it spans, '%' included
};

// Expects '%' at uAt and stops at the end of the format. "%02d" gives zeros, width 2, 'd' and
// length 4; a lone '%' at the end gives no conversion and length 1.
template <class Char> Directive ReadDirective(std::basic_string_view<Char> sFormat, std::size_t uAt)
{
    Directive oDirective;
    std::size_t uNext = uAt + 1;
    if (uNext < sFormat.size() && sFormat[uNext] == Char('0'))
    {
        oDirective.m_bZeros = true;
        ++uNext;
    }
    // Two digits bound the width to 99. A third is taken as the conversion, so "%123d" is read as
    // the unknown directive "%123" and the 'd' follows as plain text.
    for (int iDigits = 0;
         iDigits < 2 && uNext < sFormat.size() && sFormat[uNext] >= Char('0') && sFormat[uNext] <= Char('9');
         ++iDigits, ++uNext)
    {
        oDirective.m_uWidth = oDirective.m_uWidth * 10 + static_cast<std::size_t>(sFormat[uNext] - Char('0'));
    }
    // Checked before narrowing to char: U+0164 would otherwise lose its high byte and pass for
    // 'd'. Such a character stays outside the directive and is copied as ordinary text.
    if (uNext < sFormat.size() && static_cast<std::make_unsigned_t<Char>>(sFormat[uNext]) < 0x80)
    {
        oDirective.m_cConversion = static_cast<char>(sFormat[uNext]);
        ++uNext;
    }
    oDirective.m_uLength = uNext - uAt;
    return oDirective;
}

template <class Char> std::basic_string<Char> NumberText(long long iNumber, const Directive& oDirective)
{
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    const unsigned long long uMagnitude = iNumber < 0 ? 0ULL - static_cast<unsigned long long>(iNumber)
                                                      : static_cast<unsigned long long>(iNumber);
    const std::string sDigits = std::to_string(uMagnitude);
    // The sign counts towards the width: -5 uses 2 places, so width 3 adds one pad, giving "-05"
    // with zeros and " -5" with spaces.
    const std::size_t uUsed = sDigits.size() + (iNumber < 0 ? 1 : 0);
    const std::size_t uPad = oDirective.m_uWidth > uUsed ? oDirective.m_uWidth - uUsed : 0;
    const std::basic_string<Char> sPad(uPad, oDirective.m_bZeros ? Char('0') : Char(' '));
    const std::basic_string<Char> sSign(iNumber < 0 ? 1 : 0, Char('-'));
    const std::basic_string<Char> sNumber(sDigits.begin(), sDigits.end());
    return oDirective.m_bZeros ? sSign + sPad + sNumber : sPad + sSign + sNumber;
}

// Gives the view that matches the output's character type. Convert checks the argument's kind
// first, since the view of another kind is empty.
template <class Char> std::basic_string_view<Char> TextOf(const FormatArg& oArg);
template <> std::u16string_view TextOf<char16_t>(const FormatArg& oArg)
{
    return oArg.m_sWide;
}
template <> std::string_view TextOf<char>(const FormatArg& oArg)
{
    return oArg.m_sNarrow;
}

template <class Char> FormatArg::E_KIND TextKind();
template <> FormatArg::E_KIND TextKind<char16_t>()
{
    return FormatArg::E_KIND_WIDE_TEXT;
}
template <> FormatArg::E_KIND TextKind<char>()
{
    return FormatArg::E_KIND_TEXT;
}

bool IsNumberConversion(char cConversion)
{
    return cConversion == 'd' || cConversion == 'i' || cConversion == 'u';
}

// The argument's text for the directive; false (reported) when the directive is of no known form or the
// argument does not fit it.
template <class Char>
bool Convert(const Directive& oDirective, const FormatArg& oArg, std::basic_string<Char>& sOut)
{
    // The kind is tested only once the conversion matches; a mismatch falls through to the final
    // false with nothing appended.
    if (IsNumberConversion(oDirective.m_cConversion) && CV_TEST(oArg.m_eKind == FormatArg::E_KIND_NUMBER))
    {
        sOut += NumberText<Char>(oArg.m_iNumber, oDirective);
        return true;
    }
    if (oDirective.m_cConversion == 's' && CV_TEST(oArg.m_eKind == TextKind<Char>()))
    {
        const std::basic_string_view<Char> sText = TextOf<Char>(oArg);
        // Text is padded with spaces even when the '0' flag is set, and text longer than the width
        // is kept whole.
        if (oDirective.m_uWidth > sText.size())
        {
            sOut.append(oDirective.m_uWidth - sText.size(), Char(' '));
        }
        sOut += sText;
        return true;
    }
    return false;
}

template <class Char>
std::basic_string<Char> Format(std::basic_string_view<Char> sFormat, std::initializer_list<FormatArg> oArgs)
{
    std::basic_string<Char> sOut;
    const FormatArg* pNext = oArgs.begin();
    for (std::size_t uAt = 0; uAt < sFormat.size();)
    {
        if (sFormat[uAt] != Char('%'))
        {
            sOut += sFormat[uAt++];
            continue;
        }
        const Directive oDirective = ReadDirective(sFormat, uAt);
        const bool bKnown = oDirective.m_cConversion == 's' || IsNumberConversion(oDirective.m_cConversion);
        // Only a bare "%%" counts: "%5%" spans three characters and is copied as it stands.
        if (oDirective.m_cConversion == '%' && oDirective.m_uLength == 2)
        {
            sOut += Char('%');
        }
        else if (!CV_TEST(bKnown && pNext != oArgs.end()) || !Convert(oDirective, *pNext++, sOut))
        {
            // An argument of the wrong kind has already been passed over here, while an unknown
            // directive has left the pointer alone. Sprintf of "%d %s" with the texts "a" and "b"
            // thus gives "%d b".
            sOut.append(sFormat.substr(uAt, oDirective.m_uLength));
        }
        uAt += oDirective.m_uLength;
    }
    // Arguments left over are reported but do not change the result.
    CV_TEST(pNext == oArgs.end());
    return sOut;
}

} // namespace

std::u16string WSprintf(std::u16string_view sFormat, std::initializer_list<FormatArg> oArgs)
{
    return Format(sFormat, oArgs);
}

std::string Sprintf(std::string_view sFormat, std::initializer_list<FormatArg> oArgs)
{
    return Format(sFormat, oArgs);
}

} // namespace Corvane
