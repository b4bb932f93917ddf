/*
 * Feeds gate passages straight into the race, without driving, and reads the result from the
 * racers' statistics. OnGateCrossed takes passages directly, while OnPeerGateCrossed first decides
 * whether the sending peer may report for that racer and returns whether the passage was applied.
 */
#include "Common/Racing/RcRace.h"

#include "Common/Racing/RcPortalTrigger.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "tests/Common/Racing/Network/SessionDouble.h"
#include "tests/Common/Racing/RaceTrack.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// Being constant expressions, these ints can also fill the std::uint8_t fields of the case table
// below without a narrowing error.
constexpr int FORWARD = RcPortalTrigger::s_iCrossingNormal;
constexpr int BACKWARD = RcPortalTrigger::s_iCrossingReverse;

using RcRaceTest = RaceTrack;

} // namespace

TEST_F(RcRaceTest, GatePassagesCountOnlyWhileRacing)
{
    RcVehicleRaceStats& oRacer = *AddRacer("Truck", -5.0f)->m_pRaceStats;
    for (RaceState eState : {E_RACE_STATE_NONE, E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN,
                             E_RACE_STATE_RACE_OVER, E_RACE_STATE_RESULTS})
    {
        m_pRace->SetState(eState);
        m_pRace->OnGateCrossed(&oRacer, PortalType::START_LINE, FORWARD, -1, 1000);
        EXPECT_EQ(oRacer.m_iLaps, 0) << eState;
    }
    m_pRace->SetState(E_RACE_STATE_RACING);
    m_pRace->OnGateCrossed(&oRacer, PortalType::START_LINE, FORWARD, -1, 1000);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    m_pRace->OnGateCrossed(&oRacer, PortalType::CHECK_POINT, FORWARD, 0, 2000);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 1);
    // A reverse pass over the start line takes back the lap counted above, 1 to 0.
    m_pRace->OnGateCrossed(&oRacer, PortalType::START_LINE, BACKWARD, -1, 3000);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    // A passage without a racer must be tolerated; getting past this call is the whole check.
    m_pRace->OnGateCrossed(nullptr, PortalType::START_LINE, FORWARD, -1, 3000);
}

// An end line counts only along its direction.
TEST_F(RcRaceTest, AnEndLineCountsOnlyAlongItsDirection)
{
    RcVehicleRaceStats& oRacer = *AddRacer("Truck", -5.0f)->m_pRaceStats;
    // With a target of one lap, a single forward passage is enough to finish.
    oRacer.m_iLapTarget = 1;
    m_pRace->OnGateCrossed(&oRacer, PortalType::END_LINE, BACKWARD, 2, 5000);
    EXPECT_FALSE(oRacer.m_bFinished);
    m_pRace->OnGateCrossed(&oRacer, PortalType::END_LINE, FORWARD, 2, 6000);
    EXPECT_TRUE(oRacer.m_bFinished);
    // The race time is the time handed in with the accepted passage, not the 5000 of the refused
    // one.
    EXPECT_EQ(oRacer.m_iRaceTime, 6000);
}

// A passage from a peer counts only for a racer that peer drives: the one of its owner slot (racer slot
// mod 4), or, with that slot empty, the host.
TEST_F(RcRaceTest, APeersPassageCountsOnlyForARacerThatPeerDrives)
{
    SessionEngine oEngine;
    RecordingSession& oSession = oEngine.GetSession();
    // Slot 3 stays empty, so racer 3 (3 mod 4 = 3) falls to the host.
    for (int iSlot : {0, 1, 2}) // peers in slots 0 (here, the host), 1 and 2
    {
        oSession.SetSlotOccupied(iSlot, true);
    }
    RcVehicle* pLocal = AddRacer("Local", -5.0f);
    for (int i = 1; i < 4; ++i)
    {
        RcVehicle* pRemote =
            AddRacer(("Remote" + std::to_string(i)).c_str(), -5.0f - 15.0f * static_cast<float>(i));
        pRemote->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    }
    struct Case
    {
        const char* szName;
        std::uint8_t uSender;
        std::uint8_t uType;
        std::uint8_t uCode;
        std::uint32_t uRacer;
        bool bApplied;
    };
    // Most refused rows break one rule only. Racers 6 and 17 map to owner slots 2 and 1, the very
    // senders used, so ownership cannot be what refuses them; likewise racer 2's bad gate kind and
    // bad crossing code come from its own peer. The rows run on the same racers, so their laps add
    // up.
    const Case aCases[] = {
        {"the racer's own peer", 1, PortalType::START_LINE, FORWARD, 1, true},
        {"another peer", 2, PortalType::START_LINE, FORWARD, 1, false},
        {"a racer driven here", 1, PortalType::START_LINE, FORWARD, 0, false},
        {"an empty owner slot, from the host", 0, PortalType::START_LINE, FORWARD, 3, true},
        {"an empty owner slot, from a guest", 2, PortalType::START_LINE, FORWARD, 3, false},
        {"no such racer", 2, PortalType::START_LINE, FORWARD, 6, false},
        {"a racer slot past the table", 1, PortalType::START_LINE, FORWARD, 17, false},
        {"an unknown gate kind", 2, 3, FORWARD, 2, false},
        {"an unknown crossing code", 2, PortalType::START_LINE, 2, 2, false},
        {"a reverse passage", 2, PortalType::START_LINE, BACKWARD, 2, true},
    };
    for (const Case& oCase : aCases)
    {
        // 0xFFFFFFFF is -1 as an unsigned 32-bit value, the gate number the direct calls pass for
        // the start line.
        EXPECT_EQ(m_pRace->OnPeerGateCrossed(oCase.uSender, oCase.uType, oCase.uCode, 0xFFFFFFFFu,
                                             oCase.uRacer, 1500),
                  oCase.bApplied)
            << oCase.szName;
    }
    // The totals show that refused passages left no trace: racers 1 and 3 gained one lap each from
    // their single accepted row. Racer 2's reverse passage took it from 0 to -1, as the count does
    // not stop at zero.
    EXPECT_EQ(pLocal->m_pRaceStats->m_iLaps, 0);
    EXPECT_EQ(m_vRacers[1]->m_iLaps, 1);
    EXPECT_EQ(m_vRacers[2]->m_iLaps, -1);
    EXPECT_EQ(m_vRacers[3]->m_iLaps, 1);
}
