#pragma once
// The engine's sound bank component: the sound events an actor's sounds play, one per bank entry, each
// named by its sound file (".CAF", see Audio/Sound.h). Owned by its actor; no frame slot of its own. The
// actor's sound components ask it for the event of an entry, usually when the level is initialised.

#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <cstdint>
#include <string>

namespace Corvane::GameServices
{

class BankSound : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(BankSound, Component);

public:
    explicit BankSound(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());

    // The audio driver's event of entry iIndex; Audio::AudioDriver::s_uNoEvent for an index out of range,
    // without an audio driver, or for a file the driver refuses.
    std::uint32_t GetResource(int iIndex) const;

    Corvane::vector<std::string> m_vSoundFiles; // one per bank entry, from entry 0
};

} // namespace Corvane::GameServices
