/*
 * Passes a gate passage on to the race and, in a network session, to the peers. OnTrigger finds
 * the racer and its vehicle on the actor that passed, drops the passages this machine is not to
 * report, reads the race clock, and then sends and applies the passage with that one time.
 */
#include "Common/Racing/Race/RcPortalAction.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcPortalAction::RcPortalAction(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerAction(oOwner, oDesc), m_oType(PortalType(PortalType::START_LINE))
{
}

void RcPortalAction::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Race", &RcPortalAction::m_oRace));
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalAction::m_oType));
    pMap->Add(new Core::FieldMember<int>("ID", &RcPortalAction::m_iID));
}

RcRace* RcPortalAction::GetRace() const
{
    return m_oRace.Get();
}

bool RcPortalAction::OnTrigger(GameServices::Actor* pActor, int /*iArgument*/, int iCode)
{
    RcVehicleRaceStats* pRacer = pActor ? pActor->GetComponent<RcVehicleRaceStats>() : nullptr;
    const RcVehicle* pVehicle = pRacer ? pRacer->GetVehicle() : nullptr;
    // The peer that drives a network vehicle sends its passages itself, so counting them here too
    // would count each of them twice.
    if (!pVehicle || pVehicle->GetControl() == VehicleControl::E_CONTROL_NETWORK)
    {
        return true;
    }
    RcRace* pRace = m_oRace.Get();
    if (!pRace)
    {
        return true;
    }
    // Read once, so that the peers and this race book the passage at the same millisecond.
    const int iClock = pRace->GetRaceClock();
    // The peers hear of the passage before what it leads to here: a passage that ends the race sends the
    // host's results, and a peer that took those first would never see this racer finish.
    if (RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession())
    {
        pSession->SendTrigger(static_cast<std::uint8_t>(GetPortalType()), static_cast<std::uint8_t>(iCode),
                              static_cast<std::uint32_t>(m_iID),
                              static_cast<std::uint32_t>(pVehicle->m_iVehicleId),
                              static_cast<std::uint32_t>(iClock));
    }
    // May end the race before it returns, as a line passage ranks the racers at once.
    pRace->OnGateCrossed(pRacer, GetPortalType(), iCode, m_iID, iClock);
    return true;
}
