#include "Corvane/Audio/AudioDriver.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaDataFile.h"

#include <algorithm>

namespace Corvane::Audio
{

namespace
{

constexpr float s_fMaxSoundLength = 3600.0f;

std::unique_ptr<AudioDriver>& Instance()
{
    static std::unique_ptr<AudioDriver> s_pDriver;
    return s_pDriver;
}

bool IsBus(int iBus)
{
    return iBus >= 1 && iBus <= AudioDriver::s_iBusCount;
}

// The names of the list, in order; false when it is no list of names.
bool ReadGroupNames(const LuaPlus::LuaObject& oList, std::vector<std::string>& vOut)
{
    if (!CV_TEST(oList.IsTable()))
    {
        return false;
    }
    const int iCount = oList.GetTableCount();
    for (int i = 1; i <= iCount; ++i)
    {
        const LuaPlus::LuaObject oName = oList[i];
        if (!CV_TEST(oName.IsString()))
        {
            return false;
        }
        vOut.emplace_back(oName.GetString());
    }
    return true;
}

} // namespace

AudioDriver* AudioDriver::GetInstance()
{
    return Instance().get();
}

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

int AudioDriver::RegisterEvent(const std::string& sPath)
{
    const auto itPath = std::find(m_vEventPaths.begin(), m_vEventPaths.end(), sPath);
    if (itPath != m_vEventPaths.end())
    {
        return static_cast<int>(itPath - m_vEventPaths.begin());
    }
    m_vEventPaths.push_back(sPath);
    return static_cast<int>(m_vEventPaths.size() - 1);
}

std::string AudioDriver::GetEventPath(int iEvent) const
{
    const bool bKnown = iEvent >= 0 && static_cast<std::size_t>(iEvent) < m_vEventPaths.size();
    return bKnown ? m_vEventPaths[static_cast<std::size_t>(iEvent)] : std::string();
}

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

AudioDriver::StreamHandle AudioDriver::CreateStream(const Core::VirtualPath& oPath, float fGain,
                                                    float fMinDistance, float fMaxDistance)
{
    if (!m_bReady || !Core::FileSystemController::GetInstance().Exists(oPath))
    {
        return 0;
    }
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
    return pStream && !pStream->m_vCommands.empty() && pStream->m_vCommands.back() != s_iStreamStop;
}

const AudioDriver::Stream* AudioDriver::GetStream(StreamHandle hStream) const
{
    const auto itStream = m_oStreams.find(hStream);
    return itStream != m_oStreams.end() ? &itStream->second : nullptr;
}

float AudioDriver::GetBusVolume(int iBus) const
{
    return IsBus(iBus) ? m_aBusVolumes[iBus - 1] : 0.0f;
}

void AudioDriver::SetBusVolume(int iBus, float fVolume)
{
    if (IsBus(iBus))
    {
        m_aBusVolumes[iBus - 1] = fVolume;
    }
}

int AudioDriver::LoadProject(const Core::VirtualPath& oPath, int iFlags)
{
    std::vector<std::string> vNames;
    const auto ReadProject = [&vNames](const LuaPlus::LuaObject& oFile)
    {
        return Core::LuaDataFile::HasOnlyFields(oFile, {"EventGroups"}) &&
               ReadGroupNames(oFile["EventGroups"], vNames);
    };
    if (!m_bReady || Core::LuaDataFile::ReadTable(oPath, "sound project", ReadProject) != 0)
    {
        return s_iNoProject;
    }
    Project oProject{oPath.GetString(), iFlags, {}};
    for (std::string& sName : vNames)
    {
        oProject.m_vGroups.push_back(std::make_unique<EventGroup>(std::move(sName)));
    }
    const int iHandle = m_iNextProject++;
    m_oProjects.emplace(iHandle, std::move(oProject));
    return iHandle;
}

void AudioDriver::UnloadProject(int& iProject)
{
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
    const auto ReadSound = [&fLength](const LuaPlus::LuaObject& oFile)
    {
        const LuaPlus::LuaObject oLength = oFile["Length"];
        fLength = oLength.GetFloat();
        return Core::LuaDataFile::HasOnlyFields(oFile, {"Length"}) && CV_TEST(oLength.IsNumber()) &&
               CV_TEST(fLength > 0.0f && fLength <= s_fMaxSoundLength);
    };
    if (Core::LuaDataFile::ReadTable(Core::VirtualPath(oDesc.m_sPath), "sound", ReadSound) != 0)
    {
        return nullptr;
    }
    return Core::StrongPtr<Sound>(new Sound(oDesc, fLength));
}

} // namespace Corvane::Audio
