/*
 * Models a sound engine as plain state: tables of projects, events, instances, cues and streams
 * that calls change and Update ages. Events come from RegisterEvent and cues from LoadProject, so
 * these must run before Play or CreateCue can find anything. Play and CreateCue put a handle both
 * in a playing list and in a log, so an object can outlive its playing. Commands on instances and
 * cues pass through Accept, which counts them, refuses codes that do not fit and ignores handles
 * this driver does not own.
 */
#include "Corvane/Audio/AudioDriver.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"

#include <algorithm>
#include <utility>

namespace Corvane::Audio
{

namespace
{

constexpr float s_fMaxSoundLength = 3600.0f;
constexpr std::size_t s_uPlayingReserve = 256; // instances and cues playing at once without a reallocation
// The cues made ahead: those the log holds and those playing at once.
constexpr std::size_t s_uCueReserve = AudioDriver::s_uCueLogLimit + s_uPlayingReserve;

// A local static is built at first use, so it does not depend on the order in which the statics of
// other files are initialised. It holds null until CreateInstance and again after DestroyInstance.
std::unique_ptr<AudioDriver>& Instance()
{
    static std::unique_ptr<AudioDriver> s_pDriver;
    return s_pDriver;
}

// The first driver gets 1, the next 2. A handle kept from a destroyed driver therefore fails Owns
// in its successor.
unsigned NextSerial()
{
    static unsigned s_uSerial = 0;
    return ++s_uSerial;
}

bool IsBus(int iBus)
{
    return iBus >= 1 && iBus <= AudioDriver::s_iBusCount;
}

// On failure the names read so far stay in vOut; LoadProject then drops them with the rest of the
// file.
bool ReadGroupNames(const LuaPlus::LuaObject& oList, std::vector<std::string>& vOut)
{
    return Core::LuaTableReader::ReadEntries(oList,
                                             [&](const LuaPlus::LuaObject& oName)
                                             {
                                                 if (!CV_TEST(oName.IsString()))
                                                 {
                                                     return false;
                                                 }
                                                 vOut.emplace_back(oName.GetString());
                                                 return true;
                                             });
}

// Zero is not accepted because a cue record uses 0 for "until stopped"; a file says that by
// leaving Length out.
bool IsLength(const LuaPlus::LuaObject& oLength)
{
    return oLength.IsNumber() && oLength.GetFloat() > 0.0f && oLength.GetFloat() <= s_fMaxSoundLength;
}

// { name, minimum, maximum }.
bool ReadParameter(const LuaPlus::LuaObject& oEntry, std::vector<SoundCue::Parameter>& vOut)
{
    // The count of 3 rules out extra fields, and the type tests come before the values are read. A
    // minimum equal to the maximum is accepted.
    if (!CV_TEST(oEntry.IsTable() && oEntry.GetTableCount() == 3 && oEntry[1].IsString() &&
                 oEntry[2].IsNumber() && oEntry[3].IsNumber() &&
                 oEntry[2].GetFloat() <= oEntry[3].GetFloat()))
    {
        return false;
    }
    SoundCue::Parameter oParameter;
    oParameter.m_sName = oEntry[1].GetString();
    oParameter.m_fMin = oEntry[2].GetFloat();
    oParameter.m_fMax = oEntry[3].GetFloat();
    // A parameter starts at its minimum: { "rpm", 800, 7000 } starts at 800.
    oParameter.m_fValue = oParameter.m_fMin;
    vOut.push_back(std::move(oParameter));
    return true;
}

// A template because the driver's cue record is a private struct that a free function cannot name;
// the type is deduced from the vector.
template <class T> bool HasCue(const std::vector<T>& vCues, int iId)
{
    return std::any_of(vCues.begin(), vCues.end(), [iId](const T& oCue) { return oCue.m_iId == iId; });
}

// A sound file's length; false when the file is missing or refused (reported).
bool ReadSoundLength(const Core::VirtualPath& oPath, float& fLength)
{
    const auto ReadSound = [&fLength](const LuaPlus::LuaObject& oFile)
    {
        const LuaPlus::LuaObject oLength = oFile["Length"];
        if (!Core::LuaTableReader::HasOnlyFields(oFile, {"Length"}) || !CV_TEST(IsLength(oLength)))
        {
            return false;
        }
        // Written only for an accepted file, so the 0 that a caller put in beforehand survives a
        // failure. RegisterEvent relies on this.
        fLength = oLength.GetFloat();
        return true;
    };
    return Core::LuaDataFile::ReadTable(oPath, "sound", ReadSound) == CV_OK;
}

// The cue list of a project file into the driver's cue records (TCue).
template <class TCue> bool ReadCues(const LuaPlus::LuaObject& oList, std::vector<TCue>& vOut)
{
    return Core::LuaTableReader::ReadEntries(
        oList,
        [&](const LuaPlus::LuaObject& oEntry)
        {
            const LuaPlus::LuaObject oId = oEntry["Id"];
            const LuaPlus::LuaObject oLength = oEntry["Length"];
            const LuaPlus::LuaObject oParameters = oEntry["Parameters"];
            // vOut holds the cues accepted so far, so the second cue with an id is the one that
            // gets the file refused. The integer test stands before GetInteger, which needs it.
            if (!Core::LuaTableReader::HasOnlyFields(oEntry, {"Id", "Length", "Parameters"}) ||
                !CV_TEST(oId.IsInteger() && oId.GetInteger() >= 0 && !HasCue(vOut, oId.GetInteger()) &&
                         (oLength.IsNil() || IsLength(oLength))))
            {
                return false;
            }
            TCue oCue;
            oCue.m_iId = oId.GetInteger();
            oCue.m_fLength = oLength.IsNil() ? 0.0f : oLength.GetFloat();
            if (!oParameters.IsNil() &&
                !Core::LuaTableReader::ReadEntries(oParameters, [&](const LuaPlus::LuaObject& oParameter)
                                                   { return ReadParameter(oParameter, oCue.m_vParameters); }))
            {
                return false;
            }
            vOut.push_back(std::move(oCue));
            return true;
        });
}

// Each call adds one entry, so dropping one is enough to keep the limit: with 4096 the 4097th
// entry pushes out the oldest.
template <class T> void Append(std::deque<T>& oLog, const T& oEntry, std::size_t uLimit)
{
    oLog.push_back(oEntry);
    if (oLog.size() > uLimit)
    {
        oLog.pop_front();
    }
}

// Compares addresses, not contents, and keeps the order of the remaining entries. Erasing gives up
// the list's reference, so the caller must hold another one if it goes on using the object, as
// StopInstance and StopCue do.
template <class T> void Forget(std::vector<T>& vPlaying, const void* pObject)
{
    const auto it = std::find_if(vPlaying.begin(), vPlaying.end(),
                                 [pObject](const T& hEntry) { return hEntry.Get() == pObject; });
    if (it != vPlaying.end())
    {
        vPlaying.erase(it);
    }
}

} // namespace

IAudioDriver* GetAudioDriver()
{
    return AudioDriver::GetInstance();
}

AudioDriver::AudioDriver() : m_uSerial(NextSerial()), m_oCueLog(s_uCueLogLimit)
{
    m_vPlaying.reserve(s_uPlayingReserve);
    m_vPlayingCues.reserve(s_uPlayingReserve);
}

AudioDriver* AudioDriver::GetInstance()
{
    return Instance().get();
}

// Returns the existing driver when there is one. The constructor is private, so std::make_unique
// could not be used here.
AudioDriver& AudioDriver::CreateInstance()
{
    if (!Instance())
    {
        Instance().reset(new AudioDriver());
    }
    return *Instance();
}

void AudioDriver::DestroyInstance()
{
    Instance().reset();
}

AudioDriver::EventHandle AudioDriver::PlayEvent(const std::string& sName)
{
    if (!m_bReady)
    {
        return 0;
    }
    // Counting up before use makes the first handle 1 and leaves 0 free to mean none.
    m_oPlayingEvents[++m_hLastEvent] = sName;
    return m_hLastEvent;
}

std::string AudioDriver::GetEventName(EventHandle hEvent) const
{
    const auto itEvent = m_oPlayingEvents.find(hEvent);
    return itEvent != m_oPlayingEvents.end() ? itEvent->second : std::string();
}

void AudioDriver::StopEvent(EventHandle hEvent, int)
{
    m_oPlayingEvents.erase(hEvent);
}

// An id is the event's index in m_vEvents: the first path gets 0, the second 1. Entries are never
// removed or reordered, which keeps ids given out earlier valid.
int AudioDriver::RegisterEvent(const std::string& sPath)
{
    const auto it = m_oEventIds.find(sPath);
    if (it != m_oEventIds.end())
    {
        return static_cast<int>(it->second);
    }
    float fLength = 0.0f;
    // The result is left aside on purpose: a refused file still gets an id, with length 0, and is
    // not read again at the next call with that path.
    ReadSoundLength(Core::VirtualPath(sPath), fLength);
    const auto uId = static_cast<std::uint32_t>(m_vEvents.size());
    m_vEvents.push_back({sPath, fLength});
    m_oEventIds.emplace(sPath, uId);
    return static_cast<int>(uId);
}

std::string AudioDriver::GetEventPath(int iEvent) const
{
    const bool bKnown = iEvent >= 0 && static_cast<std::size_t>(iEvent) < m_vEvents.size();
    return bKnown ? m_vEvents[static_cast<std::size_t>(iEvent)].m_sPath : std::string();
}

// Goes through PlayEvent, so the play is known by its path and ends with StopEvent; Update does
// not end it, and it is not among the instances of GetPlaying. An empty path means that the id is
// unknown.
AudioDriver::EventHandle AudioDriver::PlayEventAt(int iEvent, const Math::Vector3& vPosition,
                                                  const EventSettings& oSettings)
{
    const std::string sPath = GetEventPath(iEvent);
    const EventHandle hEvent = sPath.empty() ? 0 : PlayEvent(sPath);
    if (hEvent != 0)
    {
        m_vPositionalPlays.push_back(PositionalPlay{hEvent, iEvent, vPosition, oSettings});
    }
    return hEvent;
}

BusSounds::Handle AudioDriver::PlayOnBus(int iBus, int iEvent, const BusSounds::Settings& oSettings)
{
    const bool bKnown = iEvent >= 0 && static_cast<std::size_t>(iEvent) < m_vEvents.size();
    if (!m_bReady || !bKnown)
    {
        return 0;
    }
    // Passes on the length read at registration, so playing does not touch the file again.
    return m_oBusSounds.Play(iBus, iEvent, m_vEvents[static_cast<std::size_t>(iEvent)].m_fLength, oSettings);
}

AudioDriver::StreamHandle AudioDriver::CreateStream(const Core::VirtualPath& oPath, float fGain,
                                                    float fMinDistance, float fMaxDistance)
{
    if (!m_bReady || !Core::FileSystemController::GetInstance().Exists(oPath))
    {
        return 0;
    }
    // The command list starts empty, which is why a new stream does not count as playing.
    m_oStreams[++m_hLastStream] = Stream{oPath.GetString(), fGain, fMinDistance, fMaxDistance, {}};
    return m_hLastStream;
}

void AudioDriver::SetStreamState(StreamHandle hStream, int iCommand)
{
    const auto itStream = m_oStreams.find(hStream);
    if (itStream != m_oStreams.end())
    {
        itStream->second.m_vCommands.push_back(iCommand);
    }
}

bool AudioDriver::IsStreamPlaying(StreamHandle hStream) const
{
    const Stream* pStream = GetStream(hStream);
    // Only the last command decides: after 1, 3 the stream is stopped, after 1, 3, 2 it plays
    // again.
    return pStream && !pStream->m_vCommands.empty() && pStream->m_vCommands.back() != s_iStreamStop;
}

const AudioDriver::Stream* AudioDriver::GetStream(StreamHandle hStream) const
{
    const auto itStream = m_oStreams.find(hStream);
    return itStream != m_oStreams.end() ? &itStream->second : nullptr;
}

float AudioDriver::GetBusVolume(int iBus) const
{
    // Bus 1 is element 0; the range test keeps the index inside the array.
    return IsBus(iBus) ? m_aBusVolumes[iBus - 1] : 0.0f;
}

void AudioDriver::SetBusVolume(int iBus, float fVolume)
{
    if (IsBus(iBus))
    {
        m_aBusVolumes[iBus - 1] = fVolume;
    }
}

// Everything is read into locals first and moved into the driver at the end, so a refused file
// leaves no half-loaded project behind and uses up no handle.
int AudioDriver::LoadProject(const Core::VirtualPath& oPath, int iFlags)
{
    std::vector<std::string> vNames;
    Project oProject{oPath.GetString(), iFlags, {}, {}};
    const auto ReadProject = [&vNames, &oProject](const LuaPlus::LuaObject& oFile)
    {
        const LuaPlus::LuaObject oCues = oFile["Cues"];
        // EventGroups is read without a nil test because it is required, while a missing Cues is
        // fine.
        return Core::LuaTableReader::HasOnlyFields(oFile, {"EventGroups", "Cues"}) &&
               ReadGroupNames(oFile["EventGroups"], vNames) &&
               (oCues.IsNil() || ReadCues(oCues, oProject.m_vCues));
    };
    if (!m_bReady || Core::LuaDataFile::ReadTable(oPath, "sound project", ReadProject) != 0)
    {
        return s_iNoProject;
    }
    for (std::string& sName : vNames)
    {
        oProject.m_vGroups.push_back(std::make_unique<EventGroup>(std::move(sName)));
    }
    if (!oProject.m_vCues.empty())
    {
        // The pool is filled at load time, and only for a project with cues, so that CreateCue
        // seldom has to allocate.
        ReserveCues();
    }
    // The first handle is 0. The counter never goes back, so an unloaded project's handle does not
    // come to mean a later one.
    const int iHandle = m_iNextProject++;
    m_oProjects.emplace(iHandle, std::move(oProject));
    return iHandle;
}

void AudioDriver::UnloadProject(int& iProject)
{
    // This destroys the project's event groups, so pointers obtained from GetEventGroup must not
    // be used afterwards. Handles start at 0, so unloading again with the reset handle, -1, erases
    // nothing.
    m_oProjects.erase(iProject);
    iProject = s_iNoProject;
}

EventGroup* AudioDriver::GetEventGroup(int iProject, const std::string& sName)
{
    const auto it = m_oProjects.find(iProject);
    if (it == m_oProjects.end())
    {
        return nullptr;
    }
    for (const std::unique_ptr<EventGroup>& pGroup : it->second.m_vGroups)
    {
        // With two groups of the same name the first in the file wins.
        if (pGroup->GetName() == sName)
        {
            return pGroup.get();
        }
    }
    return nullptr;
}

Core::StrongPtr<Sound> AudioDriver::CreateSound(const SoundDesc& oDesc)
{
    float fLength = 0.0f;
    if (!ReadSoundLength(Core::VirtualPath(oDesc.m_sPath), fLength))
    {
        return nullptr;
    }
    return Core::StrongPtr<Sound>(new Sound(oDesc, fLength));
}

bool AudioDriver::IsEventMode() const
{
    // Queries count as calls too; the counter is mutable so that const methods can raise it.
    CountCall();
    return std::any_of(m_oProjects.begin(), m_oProjects.end(),
                       [](const auto& oEntry) { return !oEntry.second.m_vCues.empty(); });
}

SoundHandle AudioDriver::Play(std::uint32_t uEventId, const Math::Vector3* pPosition,
                              const PlaySettings& oSettings)
{
    CountCall();
    // The id is used as an index below, so this test has to come first. It also turns away
    // s_uNoEvent.
    if (uEventId >= m_vEvents.size())
    {
        Refuse();
        return SoundHandle();
    }
    SoundHandle hSound(new SoundInstance(uEventId, pPosition, oSettings, m_vEvents[uEventId].m_fLength,
                                         m_dClock, m_uSerial));
    // List and log share one instance. The log's reference keeps it readable after Update has
    // dropped it from the list.
    m_vPlaying.push_back(hSound);
    Append(m_oPlayLog, hSound, s_uPlayLogLimit);
    // Only plays without a position are written to the log of the interface.
    if (pPosition == nullptr && Core::GuiLog::IsOn())
    {
        Core::GuiLog::GetInstance().Add("sound", Core::GuiLog::Quoted(m_vEvents[uEventId].m_sPath));
    }
    return hSound;
}

bool AudioDriver::IsValid(const SoundHandle& hSound) const
{
    CountCall();
    return Owns(hSound);
}

// Narrower than IsValid: a stopped loop is still valid but not playing.
bool AudioDriver::IsPlaying(const SoundHandle& hSound) const
{
    CountCall();
    return Owns(hSound) && hSound->IsPlaying();
}

void AudioDriver::Command(SoundHandle& hSound, int iCode)
{
    // This overload takes only the codes that need no value. A one-shot that was stopped has
    // ended, so a later resume fails in Owns and is ignored without counting as refused.
    if (!Accept(hSound, iCode == SoundInstance::E_SOUND_RESUME || iCode == SoundInstance::E_SOUND_STOP))
    {
        return;
    }
    SoundInstance& oInstance = *hSound;
    oInstance.CountCommand(iCode);
    if (iCode == SoundInstance::E_SOUND_STOP)
    {
        StopInstance(oInstance);
    }
    else if (!oInstance.m_bPlaying)
    {
        // Reached only when the instance is not playing. Adding one that already plays would list
        // it twice, and Update would then advance it twice a frame.
        oInstance.m_bPlaying = true;
        m_vPlaying.push_back(hSound);
    }
}

void AudioDriver::Command(SoundHandle& hSound, int iCode, float fValue)
{
    // Volume and pitch are the two codes with a single number; either one sent through another
    // overload is refused.
    if (Accept(hSound,
               iCode == SoundInstance::E_SOUND_SET_VOLUME || iCode == SoundInstance::E_SOUND_SET_PITCH))
    {
        hSound->CountCommand(iCode);
        (iCode == SoundInstance::E_SOUND_SET_VOLUME ? hSound->m_fVolume : hSound->m_fPitch) = fValue;
    }
}

void AudioDriver::Command(SoundHandle& hSound, int iCode, const Math::Vector3& vValue)
{
    if (Accept(hSound, iCode == SoundInstance::E_SOUND_SET_POSITION))
    {
        hSound->CountCommand(iCode);
        hSound->m_vPosition = vValue;
    }
}

CueHandle AudioDriver::CreateCue(int iCueId, const Math::Vector3& vPosition, const CueSettings& oSettings)
{
    CountCall();
    const Cue* pCue = FindCue(iCueId);
    if (!pCue)
    {
        Refuse();
        return CueHandle();
    }
    // hCue is a second reference besides the pool's, so this cue is not handed out again while the
    // caller, the playing list or the log holds it.
    CueHandle hCue = TakeFreeCue();
    hCue->Remake(iCueId, vPosition, oSettings, pCue->m_fLength, pCue->m_vParameters);
    m_vPlayingCues.push_back(hCue);
    m_oCueLog.push_back(hCue);
    return hCue;
}

void AudioDriver::CueCommand(CueHandle& hCue, int iCode)
{
    if (!Accept(hCue, iCode == SoundCue::E_CUE_START || iCode == SoundCue::E_CUE_STOP))
    {
        return;
    }
    if (iCode == SoundCue::E_CUE_START)
    {
        StartCue(*hCue);
    }
    else
    {
        StopCue(*hCue);
    }
}

void AudioDriver::CueCommand(CueHandle& hCue, int iCode, const Math::Vector3& vValue)
{
    if (Accept(hCue, iCode == SoundCue::E_CUE_SET_POSITION))
    {
        hCue->m_vPosition = vValue;
        ++hCue->m_iPositions;
    }
}

void AudioDriver::CueCommand(CueHandle& hCue, int iCode, const char* szName, float fValue)
{
    // Accept must come first, since it rules out a null handle before *hCue is read. A failing
    // call is refused at most once: by Accept for the code or by FindParameter for the name.
    SoundCue::Parameter* pParameter =
        Accept(hCue, iCode == SoundCue::E_CUE_SET_PARAMETER) ? FindParameter(*hCue, szName) : nullptr;
    if (pParameter)
    {
        pParameter->m_fValue = fValue;
        ++pParameter->m_iSetCount;
    }
}

void AudioDriver::CueCommand(CueHandle& hCue, int iCode, const char* szName, float& fMin, float& fMax)
{
    const SoundCue::Parameter* pParameter =
        Accept(hCue, iCode == SoundCue::E_CUE_GET_PARAMETER_RANGE) ? FindParameter(*hCue, szName) : nullptr;
    // Both outputs are written in every case, so a caller reads 0 and 0 after a failure and not
    // its old values.
    fMin = pParameter ? pParameter->m_fMin : 0.0f;
    fMax = pParameter ? pParameter->m_fMax : 0.0f;
}

// An entry whose Advance answers true leaves its list, and the others keep their starting order.
// Only the list's reference goes; the log or a caller may still hold the object.
void AudioDriver::Update(float fSeconds)
{
    m_dClock += fSeconds;
    std::erase_if(m_vPlaying, [fSeconds](const SoundHandle& hSound) { return hSound->Advance(fSeconds); });
    std::erase_if(m_vPlayingCues, [fSeconds](const CueHandle& hCue) { return hCue->Advance(fSeconds); });
    m_oBusSounds.Update(fSeconds);
}

// Counts what the log still holds: after more than 4096 plays the oldest are missing, and after
// ClearRecord it starts from 0.
int AudioDriver::CountPlays(std::uint32_t uEventId) const
{
    return static_cast<int>(std::count_if(m_oPlayLog.begin(), m_oPlayLog.end(),
                                          [uEventId](const SoundHandle& hSound)
                                          { return hSound->GetEventId() == uEventId; }));
}

void AudioDriver::ClearRecord()
{
    m_oPlayLog.clear();
    // Gives up the log's references, so cues that neither play nor are held by a caller become
    // free for TakeFreeCue.
    m_oCueLog.clear();
    m_oBusSounds.ClearRecord();
    m_lCalls = 0;
    m_iRefused = 0;
}

bool AudioDriver::Owns(const SoundHandle& hSound) const
{
    // The null test comes first because the others read the instance. An ended instance may live
    // on in the log but no longer takes commands.
    return hSound && hSound->m_uDriver == m_uSerial && !hSound->m_bEnded;
}

bool AudioDriver::Owns(const CueHandle& hCue) const
{
    // Unlike a sound, a cue has no ended state here: once stopped it can be started again.
    return hCue && hCue->m_uDriver == m_uSerial;
}

// Keeps refused and ignored apart. A null handle with a fitting code raises only the call count;
// with a code that does not fit, it raises the refused count as well.
template <class T> bool AudioDriver::Accept(const Core::StrongPtr<T>& hHandle, bool bCodeFits)
{
    CountCall();
    if (!bCodeFits)
    {
        Refuse();
        return false;
    }
    return Owns(hHandle);
}

SoundCue::Parameter* AudioDriver::FindParameter(SoundCue& oCue, const char* szName)
{
    SoundCue::Parameter* pParameter = oCue.FindWritable(szName);
    if (!pParameter)
    {
        Refuse();
    }
    return pParameter;
}

void AudioDriver::StopInstance(SoundInstance& oInstance)
{
    if (oInstance.m_bPlaying)
    {
        // The caller's handle keeps oInstance alive while Forget drops the list's reference, so
        // m_bEnded can still be set below.
        oInstance.m_bPlaying = false;
        Forget(m_vPlaying, &oInstance);
    }
    // A one-shot is not resumed: a stop ends it.
    oInstance.m_bEnded = !oInstance.IsLooping();
}

void AudioDriver::StartCue(SoundCue& oCue)
{
    // A cue that already plays keeps its place in the list and only restarts; a second entry would
    // have Update advance it twice. The new handle can be made from the bare address because the
    // cue carries its own reference count.
    if (!oCue.m_bPlaying)
    {
        m_vPlayingCues.emplace_back(&oCue);
    }
    oCue.Start();
}

void AudioDriver::StopCue(SoundCue& oCue)
{
    if (oCue.m_bPlaying)
    {
        Forget(m_vPlayingCues, &oCue);
    }
    oCue.Stop();
}

// Ids are unique only within a project. The map is ordered by handle and handles grow with each
// load, so the project loaded first wins. The pointer holds only until that project is unloaded.
const AudioDriver::Cue* AudioDriver::FindCue(int iCueId) const
{
    for (const auto& oEntry : m_oProjects)
    {
        for (const Cue& oCue : oEntry.second.m_vCues)
        {
            if (oCue.m_iId == iCueId)
            {
                return &oCue;
            }
        }
    }
    return nullptr;
}

// Tops the pool up to 1280 cues. Loading a second project with cues finds it full and adds none.
void AudioDriver::ReserveCues()
{
    m_vCuePool.reserve(s_uCueReserve);
    while (m_vCuePool.size() < s_uCueReserve)
    {
        m_vCuePool.emplace_back(new SoundCue(m_uSerial));
    }
}

// Searches the pool as a ring. With 1280 cues and m_uNextCue at 1279 it tries 1279, then 0, then
// 1. Starting behind the last cue taken tends to meet the ones released longest ago, so the search
// is usually short.
CueHandle AudioDriver::TakeFreeCue()
{
    for (std::size_t uTried = 0; uTried < m_vCuePool.size(); ++uTried)
    {
        const std::size_t uIndex = (m_uNextCue + uTried) % m_vCuePool.size();
        // A count of 1 is the pool's own reference, so nobody else can see the cue being remade.
        // The handle returned below raises it to 2.
        if (m_vCuePool[uIndex]->GetRefCount() == 1)
        {
            m_uNextCue = (uIndex + 1) % m_vCuePool.size();
            return m_vCuePool[uIndex];
        }
    }
    // Reached when every cue is held or the pool is empty; in the empty case the loop does not
    // run, so there is no remainder by zero. The new cue stays in the pool for later use.
    m_vCuePool.emplace_back(new SoundCue(m_uSerial));
    return m_vCuePool.back();
}

} // namespace Corvane::Audio
