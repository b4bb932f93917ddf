#pragma once
// One sound of a vehicle's sound component: its entry in the actor's sound bank, the audio driver's event
// of that entry, and the instance it plays. A plain record held by the sound component.

#include "Corvane/Audio/SoundInstance.h"

#include <cstdint>

struct SoundSlot
{
    static constexpr std::uint32_t s_uNoEvent = 0xFFFFFFFFu;

    int m_iBankIndex = -1;
    std::uint32_t m_uEventId = s_uNoEvent;   // no event: the slot stays silent
    Corvane::Audio::SoundHandle m_hInstance; // kept after a stop: the driver says whether it still exists
};
