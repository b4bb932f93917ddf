/*
 * Runs one reusable cue: Remake resets it to a freshly started one, Start and Stop switch it and
 * count, and Advance moves its clock. Advance does not look at m_bPlaying, so leaving out stopped
 * cues is up to its caller.
 */
#include "Corvane/Audio/SoundCue.h"

#include <string_view>

namespace Corvane::Audio
{

SoundCue::SoundCue(unsigned uDriver) : m_uDriver(uDriver) {}

void SoundCue::Remake(int iCueId, const Math::Vector3& vPosition, const CueSettings& oSettings, float fLength,
                      const std::vector<Parameter>& vParameters)
{
    m_iCueId = iCueId;
    m_oSettings = oSettings;
    m_vPosition = vPosition;
    m_fLength = fLength;
    m_fPlayedTime = 0.0f;
    m_bPlaying = true;
    m_iStarts = 1;
    m_iStops = 0;
    m_iPositions = 0;
    // Copy assignment reuses the vector's storage when it is large enough.
    m_vParameters = vParameters;
}

// Set every frame by name: the name is measured once, and a parameter of another length is passed over
// without comparing characters.
const SoundCue::Parameter* SoundCue::FindParameter(const char* szName) const
{
    if (!szName)
    {
        return nullptr;
    }
    const std::string_view sName(szName);
    for (const Parameter& oParameter : m_vParameters)
    {
        if (oParameter.m_sName == sName)
        {
            return &oParameter;
        }
    }
    return nullptr;
}

SoundCue::Parameter* SoundCue::FindWritable(const char* szName)
{
    return const_cast<Parameter*>(FindParameter(szName));
}

void SoundCue::Start()
{
    m_bPlaying = true;
    m_fPlayedTime = 0.0f;
    ++m_iStarts;
}

void SoundCue::Stop()
{
    m_bPlaying = false;
    ++m_iStops;
}

bool SoundCue::Advance(float fSeconds)
{
    m_fPlayedTime += fSeconds;
    // Without a length the cue never ends here; with length 2, a played time of exactly 2 ends it.
    if (m_fLength <= 0.0f || m_fPlayedTime < m_fLength)
    {
        return false;
    }
    // Running out is not counted as a stop: m_iStops counts calls of Stop alone.
    m_bPlaying = false;
    return true;
}

} // namespace Corvane::Audio
