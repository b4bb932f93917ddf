#pragma once
// A player slot's truck as the racing session exchanges it: the model (a TruckType value), the colour preset
// and the packed set-up. Made for each slot by GwNetworkManager when its peer first starts.

#include "Common/Racing/Network/NetworkPlayerData.h"

#include <array>
#include <cstdint>

class GwNetworkPlayerData : public NetworkPlayerData
{
public:
    static constexpr std::uint32_t s_uSetupLength = 53;

    // Truck, colour and byte count 0, the bytes cleared.
    void Reset() override;

    std::uint32_t m_uTruck = 0;
    std::uint32_t m_uColor = 0;
    std::uint32_t m_uByteCount = 0; // 0: no truck chosen yet
    std::array<std::uint8_t, s_uSetupLength> m_auBytes{};
};
