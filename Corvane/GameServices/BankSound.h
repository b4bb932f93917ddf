#pragma once
// The engine's sound bank of an actor: the sound files its components play, by index. Owned by its actor;
// no frame slot. The resources are the audio driver's event ids of the files.

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Component.h"

#include <string>
#include <vector>

namespace Corvane::GameServices
{

class BankSound : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(BankSound, Component);

public:
    explicit BankSound(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());

    // The event id of sound iIndex; -1 without an audio driver or for an index outside the bank.
    int GetResource(int iIndex) const;
    // The event id of the bank's sound of that file (the path matched without regard to case and to "\"
    // or "/"); -1 without an audio driver or when the bank does not hold the file.
    int GetResource(const Core::VirtualPath& oPath) const;

    std::vector<std::string> m_vSounds; // "Sounds": the sound files, in bank order
};

} // namespace Corvane::GameServices
