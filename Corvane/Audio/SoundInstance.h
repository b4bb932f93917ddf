#pragma once
// One play of a sound event by the audio driver, and what tests read of it: what the play asked for and
// every command since. Held through counted handles: by the driver while it plays, by whoever keeps its
// handle and by the driver's play log. Headless an instance only keeps time: a one-shot ends after its
// event's length, a loop plays until it is stopped; the driver's validity query tells whether it still
// exists. Main thread only.

#include "Corvane/Audio/PlaySettings.h"
#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>

namespace Corvane::Audio
{

class SoundInstance : public Core::Intrusive
{
public:
    // The command codes of the instance command, by their numbers in the engine.
    enum Command
    {
        E_SOUND_RESUME = 0,
        E_SOUND_STOP = 3,
        E_SOUND_SET_VOLUME = 8,
        E_SOUND_SET_PITCH = 11,
        E_SOUND_SET_POSITION = 12,
        E_SOUND_COMMAND_COUNT = 13
    };

    // pPosition null: a sound without position (heard alike everywhere).
    SoundInstance(std::uint32_t uEventId, const Math::Vector3* pPosition, const PlaySettings& oSettings,
                  float fLength, double dStartTime, unsigned uDriver);

    std::uint32_t GetEventId() const { return m_uEventId; }
    const PlaySettings& GetSettings() const { return m_oSettings; }
    bool IsLooping() const { return m_oSettings.m_bLoop; }
    bool HasPosition() const { return m_bHasPosition; }
    // World space: the play's position, then the last one commanded.
    const Math::Vector3& GetPosition() const { return m_vPosition; }
    // The play's volume, then the last one commanded.
    float GetVolume() const { return m_fVolume; }
    // 0 plays the event as recorded; the last pitch commanded.
    float GetPitch() const { return m_fPitch; }
    bool IsPlaying() const { return m_bPlaying; }
    // A one-shot that played to its end, or one that was stopped: the driver has let go of it.
    bool HasEnded() const { return m_bEnded; }
    // Seconds on the driver's clock when it was played.
    double GetStartTime() const { return m_dStartTime; }
    // Seconds it has played (stopped time not counted).
    float GetPlayedTime() const { return m_fPlayedTime; }
    // How often the instance command was given with that code (0 for a code it does not have).
    int GetCommandCount(int iCode) const;

private:
    friend class AudioDriver;

    void CountCommand(int iCode) { ++m_aiCommands[static_cast<std::size_t>(iCode)]; }
    // Plays on by fSeconds; true when a one-shot reached its end with it.
    bool Advance(float fSeconds);

    std::uint32_t m_uEventId;
    PlaySettings m_oSettings;
    bool m_bHasPosition;
    Math::Vector3 m_vPosition;
    float m_fVolume;
    float m_fPitch = 0.0f;
    float m_fLength; // s of the event
    double m_dStartTime;
    float m_fPlayedTime = 0.0f;
    bool m_bPlaying = true;
    bool m_bEnded = false;
    unsigned m_uDriver; // the serial of the driver that made it
    std::array<int, E_SOUND_COMMAND_COUNT> m_aiCommands{};
};

// An instance handle: empty when no instance was made.
using SoundHandle = Core::StrongPtr<SoundInstance>;

} // namespace Corvane::Audio
