#pragma once
// The engine's printf-style formatting of texts: WSprintf for the UTF-16 texts of labels, Sprintf for byte
// strings (node names, clip labels). Arguments come as a typed list, so a directive never takes an argument
// of another kind, and an argument is only ever copied into the result: a text that holds '%' (a player's
// name, a localised text) is never read as a format. Free functions, usable from any thread.
//
// Directives: "%d", "%i" and "%u" (a whole number) and "%s" (a text), each with an optional '0' flag and a
// width of one or two digits ("%2d", "%02d": padded on the left with spaces, or zeros after the sign);
// "%%" writes '%'. A directive of another form takes no argument, one without an argument left or given
// one of the wrong kind skips it: each is written as it stands and reported (the data check), as are
// arguments left over.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Corvane
{

// One argument of a format: a whole number or a text (wide for WSprintf, bytes for Sprintf); texts are
// viewed, not copied, for the length of the call.
struct FormatArg
{
    enum E_KIND
    {
        E_KIND_NUMBER,
        E_KIND_WIDE_TEXT,
        E_KIND_TEXT,
    };

    FormatArg(int iValue) : m_eKind(E_KIND_NUMBER), m_iNumber(iValue) {}
    FormatArg(unsigned uValue) : m_eKind(E_KIND_NUMBER), m_iNumber(uValue) {}
    FormatArg(long iValue) : m_eKind(E_KIND_NUMBER), m_iNumber(iValue) {}
    FormatArg(unsigned long uValue) : m_eKind(E_KIND_NUMBER), m_iNumber(static_cast<long long>(uValue)) {}
    FormatArg(long long iValue) : m_eKind(E_KIND_NUMBER), m_iNumber(iValue) {}
    FormatArg(std::u16string_view sText) : m_eKind(E_KIND_WIDE_TEXT), m_sWide(sText) {}
    FormatArg(const char16_t* szText) : m_eKind(E_KIND_WIDE_TEXT), m_sWide(szText) {}
    FormatArg(const std::u16string& sText) : m_eKind(E_KIND_WIDE_TEXT), m_sWide(sText) {}
    FormatArg(std::string_view sText) : m_eKind(E_KIND_TEXT), m_sNarrow(sText) {}
    FormatArg(const char* szText) : m_eKind(E_KIND_TEXT), m_sNarrow(szText) {}
    FormatArg(const std::string& sText) : m_eKind(E_KIND_TEXT), m_sNarrow(sText) {}

    E_KIND m_eKind;
    long long m_iNumber = 0;
    std::u16string_view m_sWide;
    std::string_view m_sNarrow;
};

// "%s" takes wide texts.
std::u16string WSprintf(std::u16string_view sFormat, std::initializer_list<FormatArg> oArgs = {});
// "%s" takes byte texts.
std::string Sprintf(std::string_view sFormat, std::initializer_list<FormatArg> oArgs = {});

} // namespace Corvane
