#pragma once
// The engine's audio driver: the master volume and the volumes of its first four buses (numbered 1 to 4),
// the sound projects loaded by the game with their event groups and cues, the sound events that sound
// banks name, the sound events it plays by name, the sounds it makes from sound files, and the plays and
// cues of IAudioDriver. Headless: volumes, projects, instances and cues are state that tests read, nothing
// is heard; a virtual clock, advanced once a frame by the engine (Update), ends one-shots after their
// length. The engine makes the one driver at start-up and destroys it at shut-down; without one, the game
// applies no volume and plays nothing.
//
// A sound project (".fev") is our own Lua data naming the project's event groups and its cues:
//
//   EventGroups = { "Common", "Music" }
//   Cues = {
//     { Id = 0, Parameters = { { "rpm", 800, 7000 }, { "load", 0, 1 } } }, -- plays until stopped
//     { Id = 1, Length = 0.5 },                                            -- stops after 0.5 s
//   }
//
// EventGroups is required and holds names only. Cues is optional: each cue has an Id (an integer from 0,
// once per project), optionally a Length (seconds, above 0 and at most 3600) and Parameters (name, minimum,
// maximum, the minimum not above the maximum); no other field is allowed anywhere.
//
// The sounds of the actors' sound banks are events too: a sound file registered once as an event id that
// lasts the file's length. The game plays them through IAudioDriver (instances with their commands) or at a
// position under the file's name (PlayEventAt).
//
// Music plays as streams: one per sound file asked for, with its gain and distance range, moved by state
// commands (1 start, 2 resume, 3 stop). Each stream keeps the commands it was given, in order.

#include "Corvane/Audio/BusSounds.h"
#include "Corvane/Audio/EventGroup.h"
#include "Corvane/Audio/IAudioDriver.h"
#include "Corvane/Audio/Sound.h"
#include "Corvane/Audio/SoundDesc.h"
#include "Corvane/Core/RingLog.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Audio
{

class AudioDriver : public IAudioDriver
{
public:
    static constexpr int s_iBusCount = 4;
    static constexpr int s_iNoProject = -1;
    // A sound event played by name; 0 is none.
    using EventHandle = std::uint32_t;
    static constexpr int s_iStopImmediate = 3;
    static constexpr std::uint32_t s_uNoEvent = 0xFFFFFFFFu; // no event of a sound bank
    static constexpr int s_iDefaultGroup = 1;                // bus 1
    // The record keeps the latest plays and cues up to these counts.
    static constexpr std::size_t s_uPlayLogLimit = 4096;
    static constexpr std::size_t s_uCueLogLimit = 1024;

    // The driver, or null when none exists.
    static AudioDriver* GetInstance();
    static AudioDriver& CreateInstance();
    static void DestroyInstance();

    // Whether the driver has a device to play on; a new driver is ready. Tests take the device away.
    bool IsReady() const { return m_bReady; }
    void SetReady(bool bReady) { m_bReady = bReady; }

    float GetMasterVolume() const { return m_fMasterVolume; }
    void SetMasterVolume(float fVolume) { m_fMasterVolume = fVolume; }
    // Bus 1 to 4; another number sets nothing and reads 0.
    float GetBusVolume(int iBus) const;
    void SetBusVolume(int iBus, float fVolume);

    // The reverb preset by its name in the sound projects ("exterior_reverb01"); the empty name is no reverb,
    // which a new driver has.
    const std::string& GetReverbPreset() const { return m_sReverbPreset; }
    void SetReverbPreset(const std::string& sName) { m_sReverbPreset = sName; }

    // Loads a sound project: its handle (0 or more, never given twice), or s_iNoProject when the driver is
    // not ready or the file is missing or refused (reported). The flags are kept, unused.
    int LoadProject(const Core::VirtualPath& oPath, int iFlags);
    // Unloads the project with its event groups and cues and sets the handle to s_iNoProject; an unknown
    // handle only has the handle reset. Cues made from it play on.
    void UnloadProject(int& iProject);
    bool IsProjectLoaded(int iProject) const { return m_oProjects.count(iProject) != 0; }
    int GetLoadedProjectCount() const { return static_cast<int>(m_oProjects.size()); }
    // The group of that name in a loaded project; null for an unknown project or name.
    EventGroup* GetEventGroup(int iProject, const std::string& sName);

    // Starts the sound event of that name with the driver's default playing parameters: its handle (never
    // given twice), or 0 when the driver is not ready. Headless, an event plays until it is stopped.
    EventHandle PlayEvent(const std::string& sName);
    bool IsEventPlaying(EventHandle hEvent) const { return m_oPlayingEvents.count(hEvent) != 0; }
    // The name of a playing event; empty for any other handle.
    std::string GetEventName(EventHandle hEvent) const;
    // Stops a playing event (every mode stops it at once headless); another handle is ignored.
    void StopEvent(EventHandle hEvent, int iMode);

    // How a bank event plays.
    struct EventSettings
    {
        float m_fVolume = 1.0f;
        float m_fMinDistance = 0.0f; // m: full volume up to here
        float m_fMaxDistance = 0.0f; // m: silent beyond
    };
    // One bank event the driver was asked to play at a position.
    struct PositionalPlay
    {
        EventHandle m_hEvent = 0;
        int m_iEvent = -1;
        Math::Vector3 m_vPosition; // world
        EventSettings m_oSettings;
    };
    // The event id of a sound file of a bank, the same for the same path while the driver lives (0 and up).
    // The event lasts the file's length, read once; a file that is missing or refused (reported) gives an
    // event without length, whose one-shots end at the next update.
    int RegisterEvent(const std::string& sPath);
    // The sound file of a bank event; empty for an unknown id.
    std::string GetEventPath(int iEvent) const;
    // Starts a bank event at the position: its handle, playing under the file's name, or 0 when the driver
    // is not ready or the event id is unknown.
    EventHandle PlayEventAt(int iEvent, const Math::Vector3& vPosition, const EventSettings& oSettings);
    // Every bank event started at a position, in order.
    const std::vector<PositionalPlay>& GetPositionalPlays() const { return m_vPositionalPlays; }

    // A sound from a sound file (see Sound.h); null when the file is missing or refused (reported).
    Core::StrongPtr<Sound> CreateSound(const SoundDesc& oDesc);

    // A music stream; 0 is none.
    using StreamHandle = std::uint32_t;
    static constexpr int s_iStreamStart = 1;
    static constexpr int s_iStreamResume = 2;
    static constexpr int s_iStreamStop = 3;
    struct Stream
    {
        std::string m_sPath;
        float m_fGain = 1.0f;
        float m_fMinDistance = 0.0f;  // m
        float m_fMaxDistance = 0.0f;  // m
        std::vector<int> m_vCommands; // the state commands, in order
    };
    // A stream of the sound file, not playing yet: its handle (never given twice), or 0 when the driver is
    // not ready or the file does not exist.
    StreamHandle CreateStream(const Core::VirtualPath& oPath, float fGain, float fMinDistance,
                              float fMaxDistance);
    // A command for a stream; another handle is ignored.
    void SetStreamState(StreamHandle hStream, int iCommand);
    bool IsStreamValid(StreamHandle hStream) const { return m_oStreams.count(hStream) != 0; }
    // Valid, given a start or resume and not stopped since.
    bool IsStreamPlaying(StreamHandle hStream) const;
    // Null for an unknown handle.
    const Stream* GetStream(StreamHandle hStream) const;

    // Plays a bank event (RegisterEvent) on a bus of BusSounds, which moves it afterwards: its handle, or 0
    // when the driver is not ready, the event id is unknown or the bus is not 1 to 4.
    BusSounds::Handle PlayOnBus(int iBus, int iEvent, const BusSounds::Settings& oSettings);
    BusSounds& GetBusSounds() { return m_oBusSounds; }
    const BusSounds& GetBusSounds() const { return m_oBusSounds; }

    // IAudioDriver. Event mode: while a loaded project has cues. A play of an event the driver does not
    // know, a cue of an id no loaded project has (the first project loaded that has it makes it), a code
    // given with a value it does not take and a parameter the cue does not have are refused and counted.
    bool IsEventMode() const override;
    int GetDefaultGroup() const override { return s_iDefaultGroup; }
    SoundHandle Play(std::uint32_t uEventId, const Math::Vector3* pPosition,
                     const PlaySettings& oSettings) override;
    bool IsValid(const SoundHandle& hSound) const override;
    bool IsPlaying(const SoundHandle& hSound) const override;
    // A stopped one-shot ends at once; a stopped loop stays valid until it is resumed.
    void Command(SoundHandle& hSound, int iCode) override;
    void Command(SoundHandle& hSound, int iCode, float fValue) override;
    void Command(SoundHandle& hSound, int iCode, const Math::Vector3& vValue) override;
    CueHandle CreateCue(int iCueId, const Math::Vector3& vPosition, const CueSettings& oSettings) override;
    // A start plays the cue again from its beginning.
    void CueCommand(CueHandle& hCue, int iCode) override;
    void CueCommand(CueHandle& hCue, int iCode, const Math::Vector3& vValue) override;
    void CueCommand(CueHandle& hCue, int iCode, const char* szName, float fValue) override;
    void CueCommand(CueHandle& hCue, int iCode, const char* szName, float& fMin, float& fMax) override;

    // The virtual clock: everything playing plays on by fSeconds; one-shots and cues that reach their end
    // stop.
    void Update(float fSeconds);
    double GetClock() const { return m_dClock; }

    // The record: the instances played and the cues made, oldest first; the instances and cues playing now,
    // in the order they started; calls of IAudioDriver and how many of them were refused.
    const std::deque<SoundHandle>& GetPlayLog() const { return m_oPlayLog; }
    const Core::RingLog<CueHandle>& GetCueLog() const { return m_oCueLog; }
    const std::vector<SoundHandle>& GetPlaying() const { return m_vPlaying; }
    const std::vector<CueHandle>& GetPlayingCues() const { return m_vPlayingCues; }
    long long GetCallCount() const { return m_lCalls; }
    int GetRefusedCount() const { return m_iRefused; }
    // Plays of that event in the log.
    int CountPlays(std::uint32_t uEventId) const;
    // The logs and counts emptied; what plays goes on playing.
    void ClearRecord();

private:
    struct Cue
    {
        int m_iId = 0;
        float m_fLength = 0.0f; // s; 0 until stopped
        std::vector<SoundCue::Parameter> m_vParameters;
    };
    struct Project
    {
        std::string m_sPath;
        int m_iFlags;
        std::vector<std::unique_ptr<EventGroup>> m_vGroups;
        std::vector<Cue> m_vCues;
    };
    struct Event
    {
        std::string m_sPath;
        float m_fLength; // s
    };

    AudioDriver();

    void CountCall() const { ++m_lCalls; }
    // True for an instance this driver made that still exists.
    bool Owns(const SoundHandle& hSound) const;
    bool Owns(const CueHandle& hCue) const;
    void Refuse() { ++m_iRefused; }
    // Counts the call; a code that does not fit the value is refused. True when the handle's instance or
    // cue is this driver's and exists.
    template <class T> bool Accept(const Core::StrongPtr<T>& hHandle, bool bCodeFits);
    // The cue's parameter of that name; a name it does not have is refused (null).
    SoundCue::Parameter* FindParameter(SoundCue& oCue, const char* szName);
    void StopInstance(SoundInstance& oInstance);
    void StartCue(SoundCue& oCue);
    void StopCue(SoundCue& oCue);
    const Cue* FindCue(int iCueId) const;
    // Makes the cues that the log and the cues playing at once can hold, so that frames make none.
    void ReserveCues();
    // A cue of the pool that nobody else holds, the next after the last one taken; a new one in the pool
    // when every cue is held.
    CueHandle TakeFreeCue();

    bool m_bReady = true;
    float m_fMasterVolume = 1.0f;
    std::array<float, s_iBusCount> m_aBusVolumes{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_sReverbPreset;
    std::map<int, Project> m_oProjects; // by handle
    int m_iNextProject = 0;
    std::vector<Event> m_vEvents;                     // by event id
    std::map<std::string, std::uint32_t> m_oEventIds; // by path
    unsigned m_uSerial;                               // tells this driver's instances from any other's
    double m_dClock = 0.0;                            // s
    std::vector<SoundHandle> m_vPlaying;
    std::vector<CueHandle> m_vPlayingCues;
    std::deque<SoundHandle> m_oPlayLog;
    Core::RingLog<CueHandle> m_oCueLog;
    std::vector<CueHandle> m_vCuePool; // every cue the driver made; free while it alone holds one
    std::size_t m_uNextCue = 0;        // where the search for a free cue starts
    mutable long long m_lCalls = 0;
    int m_iRefused = 0;
    std::map<EventHandle, std::string> m_oPlayingEvents; // names by handle
    EventHandle m_hLastEvent = 0;
    std::vector<PositionalPlay> m_vPositionalPlays;
    std::map<StreamHandle, Stream> m_oStreams;
    StreamHandle m_hLastStream = 0;
    BusSounds m_oBusSounds;
};

} // namespace Corvane::Audio
