#include "Corvane/GameServices/BankSound.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FieldMember.h"

namespace Corvane::GameServices
{

BankSound::BankSound(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

void BankSound::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Corvane::vector<std::string>>("Sound files", &BankSound::m_vSoundFiles));
}

std::uint32_t BankSound::GetResource(int iIndex) const
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (!pDriver || iIndex < 0 || iIndex >= static_cast<int>(m_vSoundFiles.size()))
    {
        return Audio::AudioDriver::s_uNoEvent;
    }
    return pDriver->LoadEvent(Core::VirtualPath(m_vSoundFiles[static_cast<std::size_t>(iIndex)]));
}

} // namespace Corvane::GameServices
