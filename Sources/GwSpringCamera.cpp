/*
 * Gives the camera class its type record, linked to the base's, and exposes four of its float
 * fields by name: a front and a back value, each with a boosted twin. The base registers its
 * members before this class does.
 */
#include "Sources/GwSpringCamera.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwSpringCamera::GwSpringCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcSpringCamera(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwSpringCamera::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwSpringCamera", RcSpringCamera::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwSpringCamera::BuildMemberMap()
{
    // AttachNew may return null; then no field object is created, so none is left without a map to
    // hold it.
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<float>("Focale Front", &GwSpringCamera::m_fFocaleFront));
        pMap->Add(new Core::FieldMember<float>("Focale Back", &GwSpringCamera::m_fFocaleBack));
        pMap->Add(
            new Core::FieldMember<float>("Focale Front Boosted", &GwSpringCamera::m_fFocaleFrontBoosted));
        pMap->Add(new Core::FieldMember<float>("Focale Back Boosted", &GwSpringCamera::m_fFocaleBackBoosted));
    }
}

void GwSpringCamera::RegisterMyStaticMember()
{
    RcSpringCamera::RegisterMyStaticMember();
    BuildMemberMap();
}
