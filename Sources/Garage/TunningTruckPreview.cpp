/*
 * Holds the truck model and cab variant chosen in an editor preview and exposes both as editable
 * members. Each setter stores its value and then calls the derived class's Rebuild, which can read
 * the choice back through GetTruckType, GetBodyCode and GetModelRoot.
 */
#include "Sources/Garage/TunningTruckPreview.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Sources/Garage/TruckPartMeshes.h"
#include "Sources/Truck/TruckTypeEnum.h"

using namespace Corvane;

// The start values go straight into the members, not through the setters: those call Rebuild,
// which is pure virtual and has no derived override to reach during base construction.
TunningTruckPreview::TunningTruckPreview(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc,
                                         const Core::GenericStringEnum& oMeshType)
    : Component(oOwner, oDesc), m_oTruckType(TruckTypeEnum(TruckTypeEnum::COE_1)), m_oMeshType(oMeshType)
{
}

void TunningTruckPreview::AddChoiceMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>(
        "TruckType", &TunningTruckPreview::GetTruckType, &TunningTruckPreview::SetTruckType));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("MeshType", &TunningTruckPreview::GetMeshType,
                                                               &TunningTruckPreview::SetMeshType));
}

void TunningTruckPreview::SetTruckType(const Core::GenericStringEnum& oTruckType)
{
    // Stored before Rebuild so that the preview is built from the new model, not the previous one.
    m_oTruckType = oTruckType;
    Rebuild();
}

void TunningTruckPreview::SetMeshType(const Core::GenericStringEnum& oMeshType)
{
    m_oMeshType = oMeshType;
    Rebuild();
}

int TunningTruckPreview::GetBodyCode() const
{
    // Both variant tables number TYPE_B 1.
    return static_cast<int>(m_oMeshType) == 1 ? TruckPartMeshes::s_iCodeB : TruckPartMeshes::s_iCodeA;
}

Corvane::Graphics::GraphNode* TunningTruckPreview::GetModelRoot() const
{
    // Looked up on each call, so no node pointer is kept between rebuilds.
    const auto* pMesh = GetOwner().GetComponent<GameServices::Mesh>();
    return pMesh != nullptr ? pMesh->GetNode() : nullptr;
}
