#pragma once
// One sound cue of a loaded sound project, made by the audio driver, and what tests read of it: its
// settings, its position, its named parameters with their ranges and values, and how often it was
// started and stopped. Held through counted handles: by the driver while it plays, by whoever keeps its
// handle and by the driver's cue log. The driver makes its cues ahead, when a project with cues loads, and
// makes a cue that nobody else holds any more anew for the next one asked for, so that making a cue in a
// frame allocates nothing. Headless a cue keeps time like a sound: a cue with a length stops
// after it, any other plays until it is stopped. Main thread only.

#include "Corvane/Audio/CueSettings.h"
#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Math/Vector3.h"

#include <string>
#include <vector>

namespace Corvane::Audio
{

class SoundCue : public Core::Intrusive
{
public:
    // The command codes of the cue command, by their numbers in the engine.
    enum Command
    {
        E_CUE_START = 0,
        E_CUE_STOP = 3,
        E_CUE_SET_POSITION = 6,
        E_CUE_SET_PARAMETER = 7,
        E_CUE_GET_PARAMETER_RANGE = 9
    };

    // A named parameter: its range in the sound project and its value, the minimum until one is set.
    struct Parameter
    {
        std::string m_sName;
        float m_fMin = 0.0f;
        float m_fMax = 0.0f;
        float m_fValue = 0.0f;
        int m_iSetCount = 0;
    };

    int GetCueId() const { return m_iCueId; }
    const CueSettings& GetSettings() const { return m_oSettings; }
    // World space: where it was made, then the last position commanded.
    const Math::Vector3& GetPosition() const { return m_vPosition; }
    bool IsPlaying() const { return m_bPlaying; }
    // Its making counts as its first start.
    int GetStartCount() const { return m_iStarts; }
    int GetStopCount() const { return m_iStops; }
    int GetPositionCount() const { return m_iPositions; }
    // The parameter of that name, or null.
    const Parameter* FindParameter(const char* szName) const;
    const std::vector<Parameter>& GetParameters() const { return m_vParameters; }

private:
    friend class AudioDriver;

    // A cue of the driver that is not made yet (see Remake).
    explicit SoundCue(unsigned uDriver);

    // Makes it a new cue, which plays; fLength 0: plays until stopped. The room of the parameters is kept.
    void Remake(int iCueId, const Math::Vector3& vPosition, const CueSettings& oSettings, float fLength,
                const std::vector<Parameter>& vParameters);
    Parameter* FindWritable(const char* szName);
    void Start();
    void Stop();
    // Plays on by fSeconds; true when a cue with a length reached its end with it.
    bool Advance(float fSeconds);

    int m_iCueId = 0;
    CueSettings m_oSettings;
    Math::Vector3 m_vPosition;
    float m_fLength = 0.0f; // s; 0 until stopped
    float m_fPlayedTime = 0.0f;
    bool m_bPlaying = true;
    int m_iStarts = 1;
    int m_iStops = 0;
    int m_iPositions = 0;
    std::vector<Parameter> m_vParameters;
    unsigned m_uDriver; // the serial of the driver that made it
};

// A cue handle: empty when no cue was made.
using CueHandle = Core::StrongPtr<SoundCue>;

} // namespace Corvane::Audio
