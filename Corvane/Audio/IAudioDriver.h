#pragma once
// What the game's sounds ask of the engine's audio driver: whether the loaded sound project's cues are to
// be used, plays of sound events with their instances and commands, and the project's cues with theirs.
// The engine's one driver (AudioDriver) answers; GetAudioDriver gives none when the engine runs without
// audio, and a caller then stays silent. Commands take a code (SoundInstance::Command,
// SoundCue::Command) with the value that code expects; a command on an empty handle, or on an instance
// that no longer exists, does nothing. Main thread only.

#include "Corvane/Audio/CueSettings.h"
#include "Corvane/Audio/PlaySettings.h"
#include "Corvane/Audio/SoundCue.h"
#include "Corvane/Audio/SoundInstance.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::Audio
{

class IAudioDriver
{
public:
    virtual ~IAudioDriver() = default;

    // True when sound cues of the loaded sound project are to be used instead of bank sounds.
    virtual bool IsEventMode() const = 0;
    // The group play settings name for a sound without a group of its own.
    virtual int GetDefaultGroup() const = 0;

    // A new instance of the event, at pPosition (world space) or, with null, without position; empty when
    // nothing was started.
    virtual SoundHandle Play(std::uint32_t uEventId, const Math::Vector3* pPosition,
                             const PlaySettings& oSettings) = 0;
    // False once the instance no longer exists.
    virtual bool IsValid(const SoundHandle& hSound) const = 0;
    virtual bool IsPlaying(const SoundHandle& hSound) const = 0;
    // Resume or stop.
    virtual void Command(SoundHandle& hSound, int iCode) = 0;
    // Volume or pitch.
    virtual void Command(SoundHandle& hSound, int iCode, float fValue) = 0;
    // Position, world space.
    virtual void Command(SoundHandle& hSound, int iCode, const Math::Vector3& vValue) = 0;

    // A new cue of that id at vPosition, playing; empty when no cue was made.
    virtual CueHandle CreateCue(int iCueId, const Math::Vector3& vPosition, const CueSettings& oSettings) = 0;
    // Start or stop.
    virtual void CueCommand(CueHandle& hCue, int iCode) = 0;
    // Position, world space.
    virtual void CueCommand(CueHandle& hCue, int iCode, const Math::Vector3& vValue) = 0;
    // Sets the named parameter.
    virtual void CueCommand(CueHandle& hCue, int iCode, const char* szName, float fValue) = 0;
    // Reads the named parameter's range (both 0 for a name the cue does not have).
    virtual void CueCommand(CueHandle& hCue, int iCode, const char* szName, float& fMin, float& fMax) = 0;
};

// The engine's audio driver, or null when the engine runs without audio.
IAudioDriver* GetAudioDriver();

} // namespace Corvane::Audio
