#pragma once
// The sounds the audio driver plays on its buses (1 to 4), each bus paused and resumed as a whole: a paused
// bus holds its sounds where they are, and they play on when it is resumed. A sound is moved by state
// commands (0 set going, 1 playing, 2 paused, 3 stopped: the sound ends and its handle is no longer valid)
// and reports the state it was last given. Headless: the driver's clock advances the sounds that play on a
// bus that is not paused, and a one-shot ends after its file's length. Owned by the audio driver; main
// thread.

#include <cstdint>
#include <map>
#include <vector>

namespace Corvane::Audio
{

class BusSounds
{
public:
    using Handle = std::uint32_t; // 0 is none
    static constexpr int s_iStateGo = 0;
    static constexpr int s_iStatePlaying = 1;
    static constexpr int s_iStatePaused = 2;
    static constexpr int s_iStateStopped = 3;
    static constexpr int s_iNoState = -1; // the state of a handle that is not valid

    // How a sound plays on its bus.
    struct Settings
    {
        float m_fGain = 1.0f;
        float m_fMinDistance = 0.0f; // m: full volume up to here
        float m_fMaxDistance = 0.0f; // m: silent beyond
        bool m_bLoop = false;        // plays until stopped
    };
    // One sound played, as the record keeps it.
    struct Sound
    {
        int m_iBus = 0;
        int m_iEvent = -1; // the driver's event id of the sound file
        Settings m_oSettings;
        float m_fLength = 0.0f; // s, the file's
        float m_fPlayed = 0.0f; // s
        int m_iState = s_iStatePlaying;
    };

    static bool IsBus(int iBus);

    // Plays the event on the bus at once: its handle (never given twice), or 0 for a bus outside 1 to 4.
    Handle Play(int iBus, int iEvent, float fLength, const Settings& oSettings);
    bool IsValid(Handle hSound) const { return m_oSounds.count(hSound) != 0; }
    // s_iStateGo sets a sound going again (it then plays); any other value outside 0-3 is ignored, as is a
    // handle that is not valid.
    void SetState(Handle hSound, int iState);
    int GetState(Handle hSound) const;
    // Heard now: valid, playing, and its bus not paused.
    bool IsAudible(Handle hSound) const;
    // Null for a handle that is not valid.
    const Sound* Find(Handle hSound) const;

    void PauseBus(int iBus) { SetBusPaused(iBus, true); }
    void ResumeBus(int iBus) { SetBusPaused(iBus, false); }
    // False for a bus outside 1 to 4.
    bool IsBusPaused(int iBus) const;

    // Everything audible plays on by fSeconds; one-shots that reach their end are gone.
    void Update(float fSeconds);

    // Every sound played, oldest first, with the state it has now or had when it ended.
    const std::vector<Sound>& GetPlays() const { return m_vPlays; }
    void ClearRecord()
    {
        m_vPlays.clear();
        m_oPlayIndex.clear();
    }

private:
    void SetBusPaused(int iBus, bool bPaused);
    Sound* FindPlaying(Handle hSound);
    void Record(Handle hSound, const Sound& oSound);

    std::map<Handle, Sound> m_oSounds;          // the valid sounds, by handle
    std::map<Handle, std::size_t> m_oPlayIndex; // where a valid sound's record is
    std::vector<Sound> m_vPlays;
    std::uint32_t m_uPausedBuses = 0; // bit b - 1 for bus b
    Handle m_hLast = 0;
};

} // namespace Corvane::Audio
