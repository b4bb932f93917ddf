/*
 * Describes the material blend to the engine's type system: a type record chained to Component's,
 * and a member map through which the target materials, the changed material and the blend settings
 * are reached by name. RegisterMyStaticMember drives the set-up, and BuildMemberMap fetches the
 * record through GetStaticTypeInfo.
 */
#include "Common/Racing/RcMaterialInterpolator.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcMaterialInterpolator::RcMaterialInterpolator(GameServices::Actor& oOwner,
                                               const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcMaterialInterpolator::GetStaticTypeInfo()
{
    // A function-local static is built on the first call, which also fetches the base record
    // first; later calls return the same address.
    static const Core::TYPE_INFO s_oRecord("RcMaterialInterpolator", Component::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcMaterialInterpolator::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    // Without a map there is nothing to fill, so the properties are left unregistered.
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<Corvane::vector<MaterialResource>>(
        "Materials", &RcMaterialInterpolator::m_vMaterials));
    pMap->Add(new Core::FieldMember<MaterialResource>("Material to change",
                                                      &RcMaterialInterpolator::m_oMaterialToChange));
    pMap->Add(new Core::FieldMember<float>("Transition time", &RcMaterialInterpolator::m_fTransitionTime));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcMaterialInterpolator::m_bUseButton));
}

void RcMaterialInterpolator::RegisterMyStaticMember()
{
    // The base class registers its own members before this class attaches its map.
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
