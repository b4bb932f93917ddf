#pragma once
// How the audio driver makes a sound cue of the loaded sound project: a value the caller fills for each
// cue. The mode and the three flags belong to the sound project's design; the driver keeps them for the
// record and plays every cue alike.

#include <array>

namespace Corvane::Audio
{

struct CueSettings
{
    int m_iMode = 0;
    float m_fVolume = 1.0f;
    float m_fMinDistance = 0.0f; // m: full volume up to here
    float m_fMaxDistance = 0.0f; // m: silent beyond
    std::array<bool, 3> m_abFlags{};
};

} // namespace Corvane::Audio
