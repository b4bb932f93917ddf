#include "Corvane/GameServices/BankSound.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

namespace Corvane::GameServices
{

BankSound::BankSound(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

void BankSound::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::vector<std::string>>("Sounds", &BankSound::m_vSounds));
}

int BankSound::GetResource(int iIndex) const
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (!pDriver || iIndex < 0 || static_cast<std::size_t>(iIndex) >= m_vSounds.size())
    {
        return -1;
    }
    return pDriver->RegisterEvent(m_vSounds[static_cast<std::size_t>(iIndex)]);
}

} // namespace Corvane::GameServices
