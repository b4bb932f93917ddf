/*
 * Keeps two copies of a sound: a live one in a map by handle and one in the play record, which
 * outlives it. Play adds both, SetState changes the live one and copies it over the record, and
 * Update runs the clock and ends one-shots through SetState.
 */
#include "Corvane/Audio/BusSounds.h"

namespace Corvane::Audio
{

namespace
{
constexpr int s_iBusCount = 4;
} // namespace

bool BusSounds::IsBus(int iBus)
{
    return iBus >= 1 && iBus <= s_iBusCount;
}

BusSounds::Handle BusSounds::Play(int iBus, int iEvent, float fLength, const Settings& oSettings)
{
    if (!IsBus(iBus))
    {
        return 0;
    }
    const Handle hSound = ++m_hLast;
    const Sound oSound{iBus, iEvent, oSettings, fLength, 0.0f, s_iStatePlaying};
    m_oSounds.emplace(hSound, oSound);
    // Taken before the push, so the size is the index the new record is about to get.
    m_oPlayIndex.emplace(hSound, m_vPlays.size());
    m_vPlays.push_back(oSound);
    return hSound;
}

void BusSounds::SetState(Handle hSound, int iState)
{
    Sound* pSound = FindPlaying(hSound);
    if (!pSound || iState < s_iStateGo || iState > s_iStateStopped)
    {
        return;
    }
    // Go is stored as playing, so GetState does not return 0.
    pSound->m_iState = iState == s_iStateGo ? s_iStatePlaying : iState;
    // Must come before the erase, which destroys the sound pSound points to and drops its record
    // index.
    Record(hSound, *pSound);
    if (iState == s_iStateStopped)
    {
        m_oSounds.erase(hSound);
        m_oPlayIndex.erase(hSound);
    }
}

int BusSounds::GetState(Handle hSound) const
{
    const Sound* pSound = Find(hSound);
    return pSound ? pSound->m_iState : s_iNoState;
}

bool BusSounds::IsAudible(Handle hSound) const
{
    const Sound* pSound = Find(hSound);
    return pSound && pSound->m_iState == s_iStatePlaying && !IsBusPaused(pSound->m_iBus);
}

const BusSounds::Sound* BusSounds::Find(Handle hSound) const
{
    const auto it = m_oSounds.find(hSound);
    return it != m_oSounds.end() ? &it->second : nullptr;
}

bool BusSounds::IsBusPaused(int iBus) const
{
    // The range check keeps the shift within 0 to 3; bus 3 tests bit 2, value 4.
    return IsBus(iBus) && (m_uPausedBuses & (1u << (iBus - 1))) != 0;
}

void BusSounds::SetBusPaused(int iBus, bool bPaused)
{
    if (!IsBus(iBus))
    {
        return;
    }
    const std::uint32_t uBit = 1u << (iBus - 1);
    m_uPausedBuses = bPaused ? (m_uPausedBuses | uBit) : (m_uPausedBuses & ~uBit);
}

void BusSounds::Update(float fSeconds)
{
    for (auto it = m_oSounds.begin(); it != m_oSounds.end();)
    {
        Sound& oSound = it->second;
        const Handle hSound = it->first;
        // Steps on first, since SetState may erase this sound; erasing from a map leaves other
        // iterators valid.
        ++it;
        if (oSound.m_iState != s_iStatePlaying || IsBusPaused(oSound.m_iBus))
        {
            continue;
        }
        // Changes the live sound only; the record gets the played time at the next state change.
        oSound.m_fPlayed += fSeconds;
        if (!oSound.m_oSettings.m_bLoop && oSound.m_fPlayed >= oSound.m_fLength)
        {
            SetState(hSound, s_iStateStopped);
        }
    }
}

BusSounds::Sound* BusSounds::FindPlaying(Handle hSound)
{
    const auto it = m_oSounds.find(hSound);
    return it != m_oSounds.end() ? &it->second : nullptr;
}

void BusSounds::Record(Handle hSound, const Sound& oSound)
{
    const auto it = m_oPlayIndex.find(hSound);
    // After ClearRecord a sound still playing has no index, so its later changes go unrecorded.
    if (it != m_oPlayIndex.end() && it->second < m_vPlays.size())
    {
        m_vPlays[it->second] = oSound;
    }
}

} // namespace Corvane::Audio
