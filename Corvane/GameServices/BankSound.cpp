/*
 * Turns a bank index or a file path into the audio driver's event id. The path form only finds the
 * index and leaves the rest to the index form.
 */
#include "Corvane/GameServices/BankSound.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

#include <algorithm>
#include <cctype>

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
    // The id is not kept here; the driver is asked on every call.
    return pDriver->RegisterEvent(m_vSounds[static_cast<std::size_t>(iIndex)]);
}

int BankSound::GetResource(const Core::VirtualPath& oPath) const
{
    const std::string sRoot = oPath.GetRoot();
    const std::string sRelative = oPath.GetRelative();
    const auto SamePath = [&sRoot, &sRelative](const std::string& sSound)
    {
        const Core::VirtualPath oSound(sSound);
        const std::string sSoundRelative = oSound.GetRelative();
        // Given both ends of both ranges, std::equal also compares lengths, so a path that merely
        // begins like another does not match. The characters are taken as unsigned because
        // std::toupper is undefined for negative values.
        return oSound.GetRoot() == sRoot &&
               std::equal(sSoundRelative.begin(), sSoundRelative.end(), sRelative.begin(), sRelative.end(),
                          [](unsigned char cA, unsigned char cB)
                          { return std::toupper(cA) == std::toupper(cB); });
    };
    const auto itSound = std::find_if(m_vSounds.begin(), m_vSounds.end(), SamePath);
    // The first of several equal entries wins; a match in the third entry gives index 2.
    return itSound == m_vSounds.end() ? -1 : GetResource(static_cast<int>(itSound - m_vSounds.begin()));
}

} // namespace Corvane::GameServices
