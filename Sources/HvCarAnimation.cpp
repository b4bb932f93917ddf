/*
 * Registers the animation and the playing speed of a showroom car part as properties; the playing
 * itself is not done here.
 */
#include "Sources/HvCarAnimation.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvCarAnimation::HvCarAnimation(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvCarAnimation::GetStaticTypeInfo()
{
    // Built on the first call and kept, so every caller gets the same record.
    static const Core::TYPE_INFO s_oRecord("HvCarAnimation", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvCarAnimation::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    // Without a map there is nowhere to put the properties, so both are left out.
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<AnimationResource>("Animation", &HvCarAnimation::m_oAnimation));
    pMap->Add(MakeSpeedMember(&HvCarAnimation::m_fSpeed));
}

void HvCarAnimation::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
