/*
 * Sets up a trigger action that starts with its reverb switched off, and exposes the reverb preset
 * and the cubemap by name. AddMembers fills a map made by its caller, which must not be null.
 */
#include "Sources/GwTunnelTriggerAction.h"

#include "Corvane/Audio/ReverbPreset.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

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
