#pragma once
// A count over the last second, sliding in tenths: what was added more than a second ago (to the tenth)
// no longer counts. Fixed size, whatever the traffic.

#include "Platform/RakNet/GetTime.h"

#include <array>
#include <cstdint>

namespace RakNet
{

class PerSecondCounter
{
public:
    void Add(Time uNow, std::uint64_t uAmount);
    std::uint64_t GetLastSecond(Time uNow) const;
    std::uint64_t GetTotal() const { return m_uTotal; }

private:
    static constexpr int s_iSlots = 10;
    static constexpr Time s_uSlotMs = 100;

    std::array<std::uint64_t, s_iSlots> m_aAmounts{};
    std::array<Time, s_iSlots> m_aTenths{}; // the tenth of a second each slot counts, GetTime / 100
    std::uint64_t m_uTotal = 0;
};

} // namespace RakNet
