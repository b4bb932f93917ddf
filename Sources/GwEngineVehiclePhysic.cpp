/*
 * Extends the general vehicle physics with one editable member, the largest lean in degrees.
 */
#include "Sources/GwEngineVehiclePhysic.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

GwEngineVehiclePhysic::GwEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcEngineVehiclePhysic(oOwner, oDesc)
{
}

void GwEngineVehiclePhysic::AddMembers(Core::MemberMap* pMap)
{
    // The label is the name the member is registered under, so changing it breaks lookups by the
    // old name.
    pMap->Add(Core::MakeGenericMember<float>("Max incline of truck (wall ride)",
                                             &GwEngineVehiclePhysic::GetMaxIncline,
                                             &GwEngineVehiclePhysic::SetMaxIncline));
}
