#pragma once
// Conversions between the UTF-8 of data files and the UTF-16 texts that labels and the locale keep.
// Broken input never fails: each bad sequence becomes U+FFFD. Free functions, usable from any thread.

#include <string>
#include <string_view>

namespace Corvane::Core
{

std::u16string Utf8ToUtf16(std::string_view sText);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view sText);
// A platform's 8-bit text (a user's display name, UTF-8) as wide text of at most uMaxUnits UTF-16 units:
// the text grows as it needs up to that bound, and a cut never splits a surrogate pair.
std::u16string ConvertASCIIToWideChar(std::string_view sText, std::size_t uMaxUnits);

} // namespace Corvane::Core
