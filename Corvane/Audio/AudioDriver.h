#pragma once
// The engine's audio driver: the master volume and the volumes of its first four buses (numbered 1 to 4),
// the sound projects loaded by the game with their event groups, the sound events it plays by name and the
// sounds it makes from sound files.
// Headless: volumes, projects and sounds are state that tests read, nothing is heard. The engine makes
// the one driver at start-up and destroys it at shut-down; without one, the game applies no volume.
//
// A sound project (".fev") is our own Lua data naming the project's event groups:
//
//   EventGroups = { "Common", "Music" }
//
// EventGroups is required and holds names only; no other field is allowed.
//
// The sounds of the actors' sound banks are events too: a sound file registered once as an event id, played
// at a position with a gain and a distance range, under the file's name.
//
// Music plays as streams: one per sound file asked for, with its gain and distance range, moved by state
// commands (1 start, 2 resume, 3 stop). Each stream keeps the commands it was given, in order.

#include "Corvane/Audio/EventGroup.h"
#include "Corvane/Audio/Sound.h"
#include "Corvane/Audio/SoundDesc.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Audio
{

class AudioDriver
{
public:
    static constexpr int s_iBusCount = 4;
    static constexpr int s_iNoProject = -1;
    // A playing sound event; 0 is none.
    using EventHandle = std::uint32_t;
    static constexpr int s_iStopImmediate = 3;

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
    // Unloads the project with its event groups and sets the handle to s_iNoProject; an unknown handle only
    // has the handle reset.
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
    // The event id of a sound file of a bank, the same for the same path (0 and up).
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

private:
    struct Project
    {
        std::string m_sPath;
        int m_iFlags;
        std::vector<std::unique_ptr<EventGroup>> m_vGroups;
    };

    AudioDriver() = default;

    bool m_bReady = true;
    float m_fMasterVolume = 1.0f;
    std::array<float, s_iBusCount> m_aBusVolumes{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_sReverbPreset;
    std::map<int, Project> m_oProjects; // by handle
    int m_iNextProject = 0;
    std::map<EventHandle, std::string> m_oPlayingEvents; // names by handle
    EventHandle m_hLastEvent = 0;
    std::vector<std::string> m_vEventPaths; // the bank events' files, by event id
    std::vector<PositionalPlay> m_vPositionalPlays;
    std::map<StreamHandle, Stream> m_oStreams;
    StreamHandle m_hLastStream = 0;
};

} // namespace Corvane::Audio
