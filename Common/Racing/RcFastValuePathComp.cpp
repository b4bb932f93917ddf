#include "Common/Racing/RcFastValuePathComp.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcFastValuePathComp::RcFastValuePathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcFastValuePathComp::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcFastValuePathComp",
                                           GameServices::Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcFastValuePathComp::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<float>("Value", &RcFastValuePathComp::m_fValue));
        pMap->Add(MakeGroundSnapMember(&RcFastValuePathComp::m_bGroundSnap));
    }
}

void RcFastValuePathComp::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
