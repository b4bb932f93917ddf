/*
 * Exposes a part's animation and playing speed as editable members, so that they can be set per
 * actor and read back through the getters.
 */
#include "Sources/Showroom/HvCarAnimation.h"

#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

HvCarAnimation::HvCarAnimation(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void HvCarAnimation::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Graphics::AnimationResource>("Animation", &HvCarAnimation::m_oAnimation));
    pMap->Add(MakeSpeedMember(&HvCarAnimation::m_fSpeed));
}
