#include "Common/Racing/RcGhostRecord.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcGhostRecord::RcGhostRecord(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcGhostRecord::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcGhostRecord", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcGhostRecord::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<float>("Sampling (seconds)", &RcGhostRecord::m_fSamplingPeriod));
    }
}

void RcGhostRecord::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
