/*
 * Sets an instance up from what its play asked for, then adds up playing time until a one-shot
 * reaches its length.
 */
#include "Corvane/Audio/SoundInstance.h"

namespace Corvane::Audio
{

SoundInstance::SoundInstance(std::uint32_t uEventId, const Math::Vector3* pPosition,
                             const PlaySettings& oSettings, float fLength, double dStartTime,
                             unsigned uDriver)
    : m_uEventId(uEventId), m_oSettings(oSettings), m_bHasPosition(pPosition != nullptr),
      m_vPosition(pPosition ? *pPosition : Math::Vector3()), m_fVolume(oSettings.m_fVolume),
      m_fLength(fLength), m_dStartTime(dStartTime), m_uDriver(uDriver)
{
}

int SoundInstance::GetCommandCount(int iCode) const
{
    // The range is tested before the cast: -1 or 13 answers 0 instead of indexing outside the
    // array.
    return iCode >= 0 && iCode < E_SOUND_COMMAND_COUNT ? m_aiCommands[static_cast<std::size_t>(iCode)] : 0;
}

bool SoundInstance::Advance(float fSeconds)
{
    m_fPlayedTime += fSeconds;
    // A length of 2 s advanced by 1.5 s twice goes on at 1.5 and ends at 3.0.
    if (m_oSettings.m_bLoop || m_fPlayedTime < m_fLength)
    {
        return false;
    }
    m_bPlaying = false;
    m_bEnded = true;
    return true;
}

} // namespace Corvane::Audio
