#include "Common/Racing/Garage/RcAnimationOnButton.h"

#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcAnimationOnButton::RcAnimationOnButton(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcAnimationOnButton::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeSpeedMember(&RcAnimationOnButton::m_fSpeed));
    pMap->Add(new Core::FieldMember<bool>("Reverse", &RcAnimationOnButton::m_bReverse));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcAnimationOnButton::m_bUseButton));
}
