#pragma once
// The names of the keyboard's keys by scan code, for the texts that name a key: the localisation key of each
// named code, and the glyph drawn instead of a text for the few keys that have a picture. Read-only tables;
// any thread may read them, the localised texts are the main thread's.

#include <cstddef>
#include <string>

class KeyNameTable
{
public:
    static constexpr std::size_t s_uNamedKeyCount = 144;
    static constexpr std::size_t s_uGlyphKeyCount = 13;

    // The localisation key naming the key of that scan code; null for a code without a name.
    static const char* GetName(int iScanCode);
    // The glyph name (the word a text label turns into a picture between two "%%") of that key; null for a
    // key shown by its name.
    static const char16_t* GetGlyph(int iScanCode);
    // The localised text of the key's name; an empty text for a code without a name.
    static std::u16string GetText(int iScanCode);
    // How a message names the key: its glyph between "%%" markers, else its text in brackets ("[Q]"); a code
    // without a name gives the brackets alone.
    static std::u16string GetButtonName(int iScanCode);
};
