/*
 * Switches a truck's reflection map, and the reverb when a human drives it, as it crosses a tunnel
 * volume. OnTrigger picks both values from the trigger code before it looks for a truck, then
 * applies them. The helpers supply the level's cube map and the preset's name.
 */
#include "Sources/Race/GwTunnelTriggerAction.h"

#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Audio/ReverbPreset.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/TriggerVolume.h"
#include "Sources/Truck/GwVehicle.h"

using namespace Corvane;

namespace
{

// Outside tunnels the trucks reflect the level: its first cube map that is on and loaded, or none.
Graphics::TextureManager::TextureHolder LevelCubeMap()
{
    for (const RcLevelCubeMap* pCubeMap : RcLevelCubeMap::GetCubeMaps())
    {
        // The first match in list order wins; an entry without a loaded resource is passed over so
        // that a later one can serve.
        if (!pCubeMap->GetOwner().IsInactive() && pCubeMap->GetCubeMap().GetResource())
        {
            return pCubeMap->GetCubeMap().GetResource();
        }
    }
    return nullptr;
}

// The driver knows a preset by its name; "off" is no reverb at all.
std::string ReverbName(int iPreset)
{
    if (iPreset == Audio::ReverbPreset::REVERB_OFF)
    {
        return std::string();
    }
    return Audio::ReverbPreset(iPreset).GetName().GetString();
}

} // namespace

GwTunnelTriggerAction::GwTunnelTriggerAction(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerAction(oOwner, oDesc),
      m_oReverbPreset(Audio::ReverbPreset(Audio::ReverbPreset::REVERB_OFF))
{
}

void GwTunnelTriggerAction::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("ReverbPreset",
                                                             &GwTunnelTriggerAction::m_oReverbPreset));
    pMap->Add(
        new Core::FieldMember<Graphics::TextureResource>("Cubemap", &GwTunnelTriggerAction::m_oCubemap));
}

bool GwTunnelTriggerAction::OnTrigger(GameServices::Actor* pActor, int /*iArgument*/, int iCode)
{
    const bool bLeaving = iCode == GameServices::TriggerVolume::s_iCodeLeave;
    // Any code other than s_iCodeLeave counts as entering. Leaving selects REVERB_EXTERIOR, not
    // the REVERB_OFF that a new action starts with.
    const int iPreset =
        bLeaving ? int(Audio::ReverbPreset::REVERB_EXTERIOR) : static_cast<int>(m_oReverbPreset);
    const Graphics::TextureManager::TextureHolder xCubeMap =
        bLeaving ? LevelCubeMap() : m_oCubemap.GetResource();
    GwVehicle* pVehicle = pActor ? pActor->GetComponent<GwVehicle>() : nullptr;
    if (!pVehicle)
    {
        return true;
    }
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // The reverb is set on the one driver instance, not per truck, so a computer-driven truck must
    // not change it. Without a driver the reflection map is still switched.
    if (pDriver && pVehicle->IsHuman())
    {
        pDriver->SetReverbPreset(ReverbName(iPreset));
    }
    GwVehicle::SetReflectionMap(pVehicle, xCubeMap);
    return true;
}
