/*
 * Exposes one switch as an editable member and turns it into the cue list of the base vehicle
 * sound.
 */
#include "Sources/Showroom/HvVehicleSnd.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

HvVehicleSnd::HvVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicleSnd(oOwner, oDesc)
{
}

void HvVehicleSnd::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("K220 Engine", &HvVehicleSnd::m_bK220Engine));
}

int HvVehicleSnd::PostObjectInit(Game::GameContext& oContext)
{
    // Must precede the base call; the switch gives 4, 1, 2, 3.
    m_aiCueId = {m_bK220Engine ? s_iK220EngineCue : 0, 1, 2, 3};
    return RcVehicleSnd::PostObjectInit(oContext);
}
