#pragma once
// A colour packed into four bytes, as the debug line drawing takes it per vertex: red, green, blue and
// alpha, each 0..255, in that order. A plain value type; no frame slot.

#include <cstdint>

namespace Corvane::Graphics
{

class Color32
{
public:
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t uR, std::uint8_t uG, std::uint8_t uB, std::uint8_t uA)
        : r(uR), g(uG), b(uB), a(uA)
    {
    }

    constexpr bool operator==(const Color32& oOther) const = default;

    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// The engine's named colours of the editor's and the overlays' drawings.
inline constexpr Color32 O_TRANSPARENT_GREEN(0, 255, 0, 128);
inline constexpr Color32 O_WHITE(255, 255, 255, 255);

} // namespace Corvane::Graphics
