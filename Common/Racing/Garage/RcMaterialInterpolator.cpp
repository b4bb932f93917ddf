#include "Common/Racing/Garage/RcMaterialInterpolator.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcMaterialInterpolator::RcMaterialInterpolator(GameServices::Actor& oOwner,
                                               const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcMaterialInterpolator::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Corvane::vector<Graphics::MaterialResource>>(
        "Materials", &RcMaterialInterpolator::m_vMaterials));
    pMap->Add(new Core::FieldMember<Graphics::MaterialResource>(
        "Material to change", &RcMaterialInterpolator::m_oMaterialToChange));
    pMap->Add(new Core::FieldMember<float>("Transition time", &RcMaterialInterpolator::m_fTransitionTime));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcMaterialInterpolator::m_bUseButton));
}
