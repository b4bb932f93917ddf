#include "Common/Racing/Path/RcFastValuePathComp.h"

#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"

using namespace Corvane;

RcFastValuePathComp::RcFastValuePathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcFastValuePathComp::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Value", &RcFastValuePathComp::m_fValue));
    pMap->Add(MakeGroundSnapMember(&RcFastValuePathComp::m_bGroundSnap));
}

// Only the editor moves a point by hand: outside it the hundreds of points of a track stay out of the
// PostManage slot, which would otherwise call each of them every frame for nothing.
int RcFastValuePathComp::PostObjectInit(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        RegisterCallback(GameServices::E_CALLBACK_POST_MANAGE);
    }
    return 0;
}

int RcFastValuePathComp::PostManage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() && m_bGroundSnap)
    {
        SnapMovedActorToGround(GetOwner());
    }
    return 0;
}
