#pragma once
// The game messages' traffic by id (133 to 146): the bytes of each message sent or handled, id byte
// included, counted both ways together over the last second. A fixed table, so counting never allocates.
// Kept by the message plugin; main thread.

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/PerSecondCounter.h"

#include <array>
#include <cstddef>
#include <cstdint>

class NetworkMessageStatistics
{
public:
    static constexpr std::uint8_t s_uFirstId = 133;
    static constexpr std::uint8_t s_uLastId = 146;

    // An id outside the table is not counted.
    void Count(std::uint8_t uId, std::size_t uBytes, RakNet::Time uNow);
    // Bytes of the id in the second before uNow; 0 for an id outside the table.
    std::uint64_t GetBytesPerSecond(std::uint8_t uId, RakNet::Time uNow) const;

private:
    std::array<RakNet::PerSecondCounter, s_uLastId - s_uFirstId + 1> m_aCounters;
};
