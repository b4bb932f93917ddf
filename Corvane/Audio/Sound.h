#pragma once
// A sound made by the audio driver from a sound file: held by strong pointers by whoever plays it (the GUI
// manager's sound slots, components). Headless: nothing is heard; the sound keeps its file, its length
// and how often it was played, and the number of live sounds is counted so tests can see every release.
//
// A sound file (".CAF") is our own Lua data:
//
//   Length = 0.25 -- seconds the sound lasts
//
// Length is required, above 0 and at most 3600; no other field is allowed.

#include "Corvane/Audio/SoundDesc.h"
#include "Corvane/Core/Intrusive.h"

#include <string>

namespace Corvane::Audio
{

class Sound : public Core::Intrusive
{
public:
    Sound(const SoundDesc& oDesc, float fLength);
    ~Sound() override;

    const SoundDesc& GetDesc() const { return m_oDesc; }
    const std::string& GetPath() const { return m_oDesc.m_sPath; }
    float GetLength() const { return m_fLength; }
    void Play() { ++m_iPlayCount; }
    int GetPlayCount() const { return m_iPlayCount; }

    static int GetLiveCount() { return s_iLiveCount; }

private:
    SoundDesc m_oDesc;
    float m_fLength; // seconds
    int m_iPlayCount = 0;
    static int s_iLiveCount;
};

} // namespace Corvane::Audio
