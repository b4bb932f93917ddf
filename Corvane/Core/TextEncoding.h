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

} // namespace Corvane::Core
