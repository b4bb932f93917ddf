/*
 * Calls OnTrigger on the gates of a test track with ready-made crossing codes, so no vehicle has
 * to drive through one. A normal passage of the start line shows up in the racer's stats as a lap
 * and a split time, and a reverse one takes the lap back. An unchanged lap count is therefore the
 * sign that a passage was ignored. For network play, a recording session holds the text of what
 * was sent.
 */
#include "Common/Racing/Race/RcPortalAction.h"

#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/Racing/RaceTrack.h"
#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

class RcPortalActionTest : public RaceTrack
{
protected:
    RcPortalAction& StartLine() const { return *m_vGates[0]; }
};

} // namespace

TEST_F(RcPortalActionTest, APassageGoesToTheRaceWithTheRaceClock)
{
    RcVehicle* pVehicle = AddRacer("Truck", -5.0f);
    // The clock has to be set before the trigger, since the split checked below is the race clock
    // at the moment of the passage.
    m_pRace->SetRaceClock(4321);
    EXPECT_EQ(StartLine().GetRace(), m_pRace);
    EXPECT_EQ(StartLine().GetPortalType(), PortalType::START_LINE);
    EXPECT_TRUE(StartLine().OnTrigger(&pVehicle->GetOwner(), 0, RcPortalTrigger::s_iCrossingNormal));
    EXPECT_EQ(pVehicle->m_pRaceStats->m_iLaps, 1);
    EXPECT_EQ(pVehicle->m_pRaceStats->m_aiCheckpointSplits[0], 4321);

    // A reverse passage of the start line takes the lap back.
    EXPECT_TRUE(StartLine().OnTrigger(&pVehicle->GetOwner(), 0, RcPortalTrigger::s_iCrossingReverse));
    EXPECT_EQ(pVehicle->m_pRaceStats->m_iLaps, 0);
}

// The peer that drives a vehicle reports its passages: here they would count twice.
TEST_F(RcPortalActionTest, AVehicleDrivenFromAnotherPeerIsLeftToItsMessage)
{
    RcVehicle* pVehicle = AddRacer("Remote", -5.0f);
    pVehicle->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    EXPECT_TRUE(StartLine().OnTrigger(&pVehicle->GetOwner(), 0, RcPortalTrigger::s_iCrossingNormal));
    EXPECT_EQ(pVehicle->m_pRaceStats->m_iLaps, 0);
}

TEST_F(RcPortalActionTest, WithoutARacerOrARaceNothingHappens)
{
    GameServices::Actor* pCrate = m_pLevel->CreateActor("Crate", nullptr);
    // OnTrigger returns true for a plain actor and for null as well, so its result does not tell
    // whether a passage counted.
    EXPECT_TRUE(StartLine().OnTrigger(pCrate, 0, RcPortalTrigger::s_iCrossingNormal));
    EXPECT_TRUE(StartLine().OnTrigger(nullptr, 0, RcPortalTrigger::s_iCrossingNormal));

    RcVehicle* pVehicle = AddRacer("Truck", -5.0f);
    GameServices::Actor* pLoose = m_pLevel->CreateActor("LooseGate", nullptr);
    auto* pGate = static_cast<RcPortalAction*>(
        pLoose->AddComponent(std::make_unique<RcPortalAction>(*pLoose, GameServices::CreationDesc())));
    // The racer is a valid one here, which leaves the missing race as the reason the lap count
    // stays at 0.
    EXPECT_EQ(pGate->GetRace(), nullptr);
    EXPECT_TRUE(pGate->OnTrigger(&pVehicle->GetOwner(), 0, RcPortalTrigger::s_iCrossingNormal));
    EXPECT_EQ(pVehicle->m_pRaceStats->m_iLaps, 0);
}

TEST_F(RcPortalActionTest, InANetworkSessionThePassageIsSentToThePeers)
{
    SessionEngine oEngine;
    const RecordingSession& oSession = oEngine.GetSession();
    RcVehicle* pVehicle = AddRacer("Truck", 90.0f);
    pVehicle->m_iVehicleId = 5;
    m_pRace->SetRaceClock(777);
    RcPortalAction& oCheckpoint = *m_vGates[1];
    EXPECT_TRUE(oCheckpoint.OnTrigger(&pVehicle->GetOwner(), 0, RcPortalTrigger::s_iCrossingNormal));
    // The message ends with the vehicle id and the race clock set above, 5 and 777.
    EXPECT_EQ(oSession.m_vSent, (std::vector<std::string>{"trigger 2 1 0 5 777"}));
}
