#include "Common/Racing/RcStartPos.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcStartPos::RcStartPos(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcStartPos::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcStartPos", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcStartPos::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<int>("Id", &RcStartPos::m_iId));
        pMap->Add(MakeGroundSnapMember(&RcStartPos::m_bGroundSnap));
    }
}

void RcStartPos::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
