#pragma once
// What a sound is created from: the sound file and how it plays. A value the caller fills; zero fields
// take the engine's defaults (full volume, no loop).

#include <string>

namespace Corvane::Audio
{

struct SoundDesc
{
    std::string m_sPath;
    float m_fVolume = 0.0f; // 0 for the file's own volume, else 0 to 1
    unsigned m_uFlags = 0;  // 1: loops
    int m_iPriority = 0;    // higher plays first when voices run out
};

} // namespace Corvane::Audio
