/*
 * Exposes the fields of view of the front and look-back views as named members. They are in
 * degrees and the chase mode uses them unconverted, while it converts the base camera's focal
 * values from radians.
 */
#include "Sources/Camera/GwSpringCamera.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

GwSpringCamera::GwSpringCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcSpringCamera(oOwner, oDesc)
{
}

void GwSpringCamera::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Focale Front", &GwSpringCamera::m_fFocaleFront));
    pMap->Add(new Core::FieldMember<float>("Focale Back", &GwSpringCamera::m_fFocaleBack));
    pMap->Add(new Core::FieldMember<float>("Focale Front Boosted", &GwSpringCamera::m_fFocaleFrontBoosted));
    pMap->Add(new Core::FieldMember<float>("Focale Back Boosted", &GwSpringCamera::m_fFocaleBackBoosted));
}
