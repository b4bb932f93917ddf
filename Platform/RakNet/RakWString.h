#pragma once
// A wide text as peers exchange it (a player's name): a 16-bit count n of UTF-16 code units in network
// byte order; when n is not 0, the n units and a terminating zero unit follow, two bytes each, lowest byte
// first. An empty text is the bare count 0. Plain value; any thread.

#include <cstddef>
#include <string>
#include <utility>

namespace RakNet
{

class BitStream;

class RakWString
{
public:
    // At most this many units travel: a longer text is cut there.
    static constexpr std::size_t s_uMaxUnits = 65535;

    RakWString() = default;
    explicit RakWString(std::u16string sText) : m_sText(std::move(sText)) {}

    const std::u16string& GetText() const { return m_sText; }

    void Serialize(BitStream& oStream) const;
    // The text the stream holds at its read position; false, with the text left as it was, when the
    // stream ends before the count, the units or the terminator (the count is then consumed).
    bool Deserialize(BitStream& oStream);

private:
    std::u16string m_sText;
};

} // namespace RakNet
