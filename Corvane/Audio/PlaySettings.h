#pragma once
// How the audio driver plays a sound event: a value the caller fills for each play. Fields left at their
// start values take the engine's defaults (no group of its own, no distance fading, one shot).

namespace Corvane::Audio
{

struct PlaySettings
{
    float m_fVolume = 1.0f;
    int m_iGroup = 0;            // the bus the sound plays on (IAudioDriver::GetDefaultGroup); 0 for none
    float m_fMinDistance = 0.0f; // m: full volume up to here
    float m_fMaxDistance = 0.0f; // m: silent beyond
    bool m_bLoop = false;        // plays until stopped instead of ending after the event's length
};

} // namespace Corvane::Audio
