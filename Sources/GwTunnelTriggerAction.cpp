#include "Sources/GwTunnelTriggerAction.h"

#include "Corvane/Audio/ReverbPreset.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwTunnelTriggerAction::GwTunnelTriggerAction(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerAction(oOwner, oDesc),
      m_oReverbPreset(Audio::ReverbPreset(Audio::ReverbPreset::REVERB_OFF))
{
}

const Core::TYPE_INFO* GwTunnelTriggerAction::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwTunnelTriggerAction",
                                           GameServices::TriggerAction::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwTunnelTriggerAction::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("ReverbPreset",
                                                                 &GwTunnelTriggerAction::m_oReverbPreset));
        pMap->Add(new Core::FieldMember<TextureResource>("Cubemap", &GwTunnelTriggerAction::m_oCubemap));
    }
}

void GwTunnelTriggerAction::RegisterMyStaticMember()
{
    GameServices::TriggerAction::RegisterMyStaticMember();
    BuildMemberMap();
}
