/*
 * Keeps the current race and decides which gate crossings count. OnGateCrossed drops crossings
 * outside the racing state and dispatches the others by gate type to the racer's statistics, which
 * do the counting. Reports from a network peer enter through OnPeerGateCrossed, which checks the
 * racer, the vehicle's control and the sender, then joins the same path. The constructor publishes
 * the race in g_pRcRace and the destructor withdraws it.
 */
#include "Common/Racing/RcRace.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/RcPortalTrigger.h"
#include "Common/Racing/RcRaceManager.h"
#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcRace* g_pRcRace = nullptr;
bool g_bShowControlTypes = false;

RcRace::RcRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    g_pRcRace = this;
}

RcRace::~RcRace()
{
    // If a newer race was constructed before this one is destroyed, the pointer already names the
    // newer one and must stay.
    if (g_pRcRace == this)
    {
        g_pRcRace = nullptr;
    }
}

void RcRace::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<int>("NbLaps", &RcRace::m_iNbLaps));
    pMap->Add(new Core::FieldMember<int>("NbCheckPoints", &RcRace::m_iNbCheckPoints));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Path", &RcRace::m_oPath));
    pMap->Add(new Core::FieldMember<Core::HandleResource>("Music", &RcRace::m_oMusic));
    pMap->Add(new Core::FieldMember<float>("Music gain", &RcRace::m_fMusicGain));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Play Alone", &RcRace::m_bPlayAlone));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Config IA", &RcRace::m_bConfigIA));
    pMap->Add(new Core::FieldMember<bool>("(Editor) No Reverse", &RcRace::m_bNoReverse));
}

int RcRace::FinishRace()
{
    // Leaving the racing state also closes the gates: OnGateCrossed ignores whatever arrives
    // afterwards.
    m_eState = E_RACE_STATE_RACE_OVER;
    return 0;
}

void RcRace::OnGateCrossed(RcVehicleRaceStats* pRacer, PortalType::Type eType, int iCode, int iCheckpoint,
                           int iClock)
{
    if (m_eState != E_RACE_STATE_RACING || !pRacer)
    {
        return;
    }
    switch (eType)
    {
    case PortalType::START_LINE:
        // Both directions are passed on, with reverse as a flag, so the statistics can tell a
        // backward crossing from a forward one.
        OnStartLineCrossed(pRacer, iCode == RcPortalTrigger::s_iCrossingReverse, iClock);
        break;
    case PortalType::END_LINE:
        // A reverse crossing of the end line is dropped here and never reaches the statistics.
        if (iCode == RcPortalTrigger::s_iCrossingNormal)
        {
            pRacer->OnEndLine(iClock);
        }
        break;
    case PortalType::CHECK_POINT:
        pRacer->OnCheckPoint(iClock, iCheckpoint);
        break;
    }
}

void RcRace::OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock)
{
    pRacer->OnStartLine(bReverse, iClock);
}

namespace
{

// The peer that drives a racer: the one in the racer's owner slot, or the host when that slot is empty.
bool IsDrivenBy(std::uint32_t uRacerSlot, std::uint8_t uSenderSlot)
{
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    if (!pNetwork)
    {
        return false;
    }
    // Racer slots wrap around the player slots: with four player slots, racer slot 6 belongs to
    // player slot 2.
    const std::uint32_t uOwnerSlot =
        uRacerSlot % static_cast<std::uint32_t>(RakNetNetworkManager::s_iSlotCount);
    // One bit per player slot: slot 2 is tested with mask value 4.
    const bool bOwnerPresent = (pNetwork->GetOccupiedSlotMask() & (1u << uOwnerSlot)) != 0;
    // An empty owner slot hands its racer to the host, so exactly one slot may report for it
    // either way.
    return bOwnerPresent ? uSenderSlot == uOwnerSlot
                         : static_cast<int>(uSenderSlot) == pNetwork->GetHostSlot();
}

} // namespace

// A peer reports only the passages of the racers it drives: anything else would let it add or take laps,
// or finish, any racer of the race, this machine's players included.
bool RcRace::OnPeerGateCrossed(std::uint8_t uSenderSlot, std::uint8_t uGateType, std::uint8_t uCrossingCode,
                               std::uint32_t uGateId, std::uint32_t uRacerSlot, std::uint32_t uRaceClock)
{
    // Checked first, because the slot is used for the vehicle lookup and the gate type is cast to
    // its enumeration further down.
    const bool bWellFormed = uRacerSlot < RcRaceManager::s_uMaxRacerSlots &&
                             uGateType <= PortalType::CHECK_POINT &&
                             (uCrossingCode == RcPortalTrigger::s_iCrossingNormal ||
                              uCrossingCode == RcPortalTrigger::s_iCrossingReverse);
    RcVehicle* pVehicle =
        bWellFormed && g_pRcRaceManager ? g_pRcRaceManager->FindRaceVehicle(uRacerSlot) : nullptr;
    // A vehicle driven on this machine fails the control test, so a peer cannot report for it. The
    // null tests come first because the later ones dereference the vehicle.
    if (!pVehicle || !pVehicle->m_pRaceStats || pVehicle->GetControl() != VehicleControl::E_CONTROL_NETWORK ||
        !IsDrivenBy(uRacerSlot, uSenderSlot))
    {
        return false;
    }
    // True means the report was accepted; OnGateCrossed still ignores it unless the race is in its
    // racing state.
    OnGateCrossed(pVehicle->m_pRaceStats, static_cast<PortalType::Type>(uGateType), uCrossingCode,
                  static_cast<int>(uGateId), static_cast<int>(uRaceClock));
    return true;
}
