#include "Sources/Garage/GwTruckGarage.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Truck/GwMemberCreators.h"

using namespace Corvane;

namespace
{

void SetMeshVisible(const GameServices::Actor& oActor, bool bVisible)
{
    if (const auto* pMesh = oActor.GetComponent<GameServices::Mesh>())
    {
        QelUtils::SetModelVisible(pMesh->GetNode(), bVisible);
    }
}

} // namespace

GwTruckGarage::GwTruckGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTruckGarage::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckTypeMember(&GwTruckGarage::m_oTruckType));
}

void GwTruckGarage::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    SetMeshVisible(GetOwner(), bVisible);
    for (const auto& pChild : GetOwner().GetChildren())
    {
        SetMeshVisible(*pChild, bVisible);
    }
}

void GwTruckGarage::ApplyPaint(const TruckPaint* pPaint)
{
    if (pPaint == nullptr || !pPaint->m_xMaskMap || pPaint->m_pColor1 == nullptr ||
        pPaint->m_pColor2 == nullptr || pPaint->m_pColor3 == nullptr || pPaint->m_iPresetIndex == -1)
    {
        return;
    }
    m_oPaint = *pPaint;
}
