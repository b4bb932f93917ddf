#include "Common/Racing/Race/RcRace.h"

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "tests/Support/Racing/PathActors.h"
#include "tests/Support/Racing/RaceTrack.h"
#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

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
    m_pRace->OnGateCrossed(&oRacer, PortalType::START_LINE, BACKWARD, -1, 3000);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    m_pRace->OnGateCrossed(nullptr, PortalType::START_LINE, FORWARD, -1, 3000);
}

// An end line counts only along its direction.
TEST_F(RcRaceTest, AnEndLineCountsOnlyAlongItsDirection)
{
    RcVehicleRaceStats& oRacer = *AddRacer("Truck", -5.0f)->m_pRaceStats;
    oRacer.m_iLapTarget = 1;
    m_pRace->OnGateCrossed(&oRacer, PortalType::END_LINE, BACKWARD, 2, 5000);
    EXPECT_FALSE(oRacer.m_bFinished);
    m_pRace->OnGateCrossed(&oRacer, PortalType::END_LINE, FORWARD, 2, 6000);
    EXPECT_TRUE(oRacer.m_bFinished);
    EXPECT_EQ(oRacer.m_iRaceTime, 6000);
}

// A passage from a peer counts only for a racer that peer drives: the one of its owner slot (racer slot
// mod 4), or, with that slot empty, the host.
TEST_F(RcRaceTest, APeersPassageCountsOnlyForARacerThatPeerDrives)
{
    SessionEngine oEngine;
    RecordingSession& oSession = oEngine.GetSession();
    for (int iSlot : {0, 1, 2}) // peers in slots 0 (here, the host), 1 and 2
    {
        oSession.AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                               static_cast<std::uint8_t>(iSlot));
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
        {"a reverse passage", 1, PortalType::START_LINE, BACKWARD, 1, true},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(m_pRace->OnPeerGateCrossed(oCase.uSender, oCase.uType, oCase.uCode, 0xFFFFFFFFu,
                                             oCase.uRacer, 1500),
                  oCase.bApplied)
            << oCase.szName;
    }
    EXPECT_EQ(pLocal->m_pRaceStats->m_iLaps, 0);
    EXPECT_EQ(m_vRacers[1]->m_iLaps, 0) << "once forward, once back";
    EXPECT_EQ(m_vRacers[2]->m_iLaps, 0);
    EXPECT_EQ(m_vRacers[3]->m_iLaps, 1);
}

// The peers' starts differ by a frame or more: a peer's passages that come before this race released its
// racers count, in order, once it does.
TEST_F(RcRaceTest, APeersPassagesBeforeTheStartHereCountOnceTheRacersAreReleased)
{
    SessionEngine oEngine;
    for (int iSlot : {0, 1})
    {
        oEngine.GetSession().AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                                           static_cast<std::uint8_t>(iSlot));
    }
    AddRacer("Local", -5.0f);
    RcVehicle* pRemote = AddRacer("Remote", -20.0f);
    pRemote->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    m_pRace->SetState(E_RACE_STATE_COUNTDOWN);
    EXPECT_TRUE(m_pRace->OnPeerGateCrossed(1, PortalType::START_LINE, FORWARD, 0, 1, 150));
    EXPECT_TRUE(m_pRace->OnPeerGateCrossed(1, PortalType::CHECK_POINT, FORWARD, 0, 1, 9000));
    EXPECT_FALSE(m_pRace->OnPeerGateCrossed(0, PortalType::START_LINE, FORWARD, 0, 1, 9500))
        << "not its driver";
    EXPECT_EQ(pRemote->m_pRaceStats->m_iLaps, 0);
    m_pRace->StartRacing();
    EXPECT_EQ(pRemote->m_pRaceStats->m_iLaps, 1);
    EXPECT_EQ(pRemote->m_pRaceStats->m_iCurrentCheckpoint, 1);
    m_pRace->StartRacing();
    EXPECT_EQ(pRemote->m_pRaceStats->m_iLaps, 1) << "applied once";
}

// Once the race is over every truck is the computer's here, but a passage its driver sent before may still
// come in: heard only for its time, it shows the host's result to be the racer's finish. The host's passages
// for a truck this peer still sees driven by another player count only the same way.
TEST_F(RcRaceTest, APassageHeardAfterTheRaceOrFromTheHostEarlyOnlyTimesTheHostsResult)
{
    SessionEngine oEngine;
    RecordingSession& oSession = oEngine.GetSession();
    for (int iSlot : {0, 1, 2})
    {
        oSession.AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                               static_cast<std::uint8_t>(iSlot));
    }
    AddRacer("Local", -5.0f);
    RcVehicleRaceStats& oRemote = *AddRacer("Remote", -20.0f)->m_pRaceStats;
    m_pRace->SetState(E_RACE_STATE_RACE_OVER);
    oRemote.TakeHostResult(70000);
    EXPECT_FALSE(m_pRace->OnPeerGateCrossed(2, PortalType::START_LINE, FORWARD, 0, 1, 70000))
        << "not its driver";
    EXPECT_EQ(oRemote.GetResult(), RcVehicleRaceStats::E_RESULT_ESTIMATED);
    EXPECT_TRUE(m_pRace->OnPeerGateCrossed(1, PortalType::START_LINE, FORWARD, 0, 1, 70000));
    EXPECT_EQ(oRemote.GetResult(), RcVehicleRaceStats::E_RESULT_FINISHED);
    EXPECT_EQ(oRemote.m_iLaps, 0);

    const struct Case
    {
        const char* szName;
        std::uint8_t uType;
        std::uint8_t uCode;
        std::uint32_t uRacer;
        bool bFinish;
    } aCases[] = {
        {"a start line", PortalType::START_LINE, FORWARD, 1, true},
        {"an end line", PortalType::END_LINE, FORWARD, 1, true},
        {"a start line backwards", PortalType::START_LINE, BACKWARD, 1, false},
        {"a checkpoint", PortalType::CHECK_POINT, FORWARD, 1, false},
        {"another racer", PortalType::START_LINE, FORWARD, 0, false},
        {"a racer slot past the table", PortalType::START_LINE, FORWARD, 17, false},
    };
    for (const Case& oCase : aCases)
    {
        oRemote.Reset();
        m_pRace->SetState(E_RACE_STATE_RACING);
        m_pRace->NoteHostPassage(oCase.uType, oCase.uCode, oCase.uRacer, 70000);
        oRemote.TakeHostResult(70000);
        EXPECT_EQ(oRemote.GetResult(), oCase.bFinish ? RcVehicleRaceStats::E_RESULT_FINISHED
                                                     : RcVehicleRaceStats::E_RESULT_ESTIMATED)
            << oCase.szName;
        EXPECT_EQ(oRemote.m_iLaps, 0) << oCase.szName;
    }
}

// The host's results and the passages of another peer's racers travel apart: an estimate here for such a
// racer may still turn out its finish, whichever comes first, and is awaited until its passage at the host's
// time is heard. One for a racer driven here is final.
TEST_F(RcRaceTest, AnEstimateHereAwaitsOnlyAPassageStillToComeFromAnotherPeer)
{
    SessionEngine oEngine;
    RecordingSession& oSession = oEngine.GetSession();
    for (int iSlot : {0, 1, 2}) // this peer in slot 0, the host in slot 1
    {
        oSession.AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                               static_cast<std::uint8_t>(iSlot));
    }
    oSession.SetHostSlot(1, RakNet::RakNetGUID(2));
    for (int i = 0; i < 4; ++i)
    {
        AddRacer(("Truck" + std::to_string(i)).c_str(), -5.0f - 15.0f * static_cast<float>(i));
    }
    constexpr int NONE = -1;
    const struct Case
    {
        const char* szName;
        std::uint32_t uRacer;
        int iClockBefore; // a line passage of the racer's driver before the host's result, NONE for none
        int iClockAfter;  // and after it
        bool bAwaits;
    } aCases[] = {
        {"a racer driven here", 0, NONE, NONE, false},
        {"another peer's racer", 2, NONE, NONE, true},
        {"its finish heard first", 2, 70000, NONE, false},
        {"its finish heard after the result", 2, NONE, 70000, false},
        {"a passage at another time", 2, 69000, 71000, true},
        {"the host's racer (an empty owner slot)", 3, NONE, NONE, true},
        {"the host's racer, its finish heard after the result", 3, NONE, 70000, false},
    };
    for (const Case& oCase : aCases)
    {
        RcVehicleRaceStats& oRacer = *m_vRacers[oCase.uRacer];
        const std::uint8_t uDriver = oCase.uRacer == 3 ? 1 : static_cast<std::uint8_t>(oCase.uRacer);
        for (RcVehicleRaceStats* pRacer : m_vRacers)
        {
            pRacer->Reset();
        }
        m_pRace->SetState(E_RACE_STATE_RACE_OVER);
        EXPECT_FALSE(m_pRace->AwaitsDriverPassages()) << oCase.szName << ": no host result yet";
        const auto fnPassage = [&](int iClock)
        {
            if (iClock == NONE)
            {
                return;
            }
            if (oCase.uRacer == 0)
            {
                m_pRace->OnGateCrossed(&oRacer, PortalType::START_LINE, FORWARD, 0, iClock);
                return;
            }
            EXPECT_TRUE(m_pRace->OnPeerGateCrossed(uDriver, PortalType::START_LINE, FORWARD, 0, oCase.uRacer,
                                                   static_cast<std::uint32_t>(iClock)))
                << oCase.szName;
        };
        fnPassage(oCase.iClockBefore);
        oRacer.TakeHostResult(70000);
        fnPassage(oCase.iClockAfter);
        EXPECT_EQ(m_pRace->AwaitsDriverPassages(), oCase.bAwaits) << oCase.szName;
        EXPECT_EQ(oRacer.GetResult() == RcVehicleRaceStats::E_RESULT_ESTIMATED,
                  oCase.bAwaits || oCase.uRacer == 0)
            << oCase.szName;
    }
}

namespace
{

template <class T> T* AddTo(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

RcVehicle* AddPlayerVehicle(GameServices::Actor& oActor)
{
    AddTo<RcHumanController>(oActor);
    return AddTo<RcVehicle>(oActor);
}

// The loop with a grid of four start positions behind the line, met in the order of their Ids 2, 1, 3, 1,
// and the race's countdown beep and start signal in its sound bank. Vehicles join the race's list as the
// race manager's spawning would put them there; the test prepares the race.
class RcRaceGridTest : public RaceTrack
{
protected:
    static constexpr int IDS[] = {2, 1, 3, 1};

    void SetUp() override
    {
        m_pDriver = &Audio::AudioDriver::CreateInstance();
        RaceTrack::SetUp();
        m_iBeep = m_pDriver->RegisterEvent("DATA:/SOUNDS/BEEP.CAF");
        m_iStart = m_pDriver->RegisterEvent("DATA:/SOUNDS/START.CAF");
    }
    void TearDown() override
    {
        RaceTrack::TearDown();
        Input::InputManager::GetInstance().Reset();
        QelGuiManager::GetInstance().Reset();
        Audio::AudioDriver::DestroyInstance();
    }
    void AddStartPositions(GameServices::Actor& oGrid) override
    {
        for (std::size_t i = 0; i < std::size(IDS); ++i)
        {
            GameServices::Actor* pPosition =
                m_pLevel->CreateActor(("StartPos_" + std::to_string(i)).c_str(), &oGrid);
            pPosition->SetPos(Math::Vector3(-10.0f - 8.0f * static_cast<float>(i), 0.0f, TRACK_HEIGHT));
            pPosition->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, -1.5707963f));
            PathTesting::SetProperty(*AddTo<RcStartPos>(*pPosition), "Id", IDS[i]);
        }
    }
    void DressRace(GameServices::Actor& oRaceActor) override
    {
        AddTo<GameServices::BankSound>(oRaceActor)->m_vSounds = {"DATA:/SOUNDS/BEEP.CAF",
                                                                 "DATA:/SOUNDS/START.CAF"};
    }

    // A vehicle in the race's list, well away from the grid; a local player's carries the player's
    // controller.
    RcVehicle* Join(const char* szName, bool bPlayer)
    {
        VehicleRecipe oRecipe;
        oRecipe.iControl = bPlayer ? VehicleControl::E_CONTROL_HUMAN : VehicleControl::E_CONTROL_AI;
        oRecipe.pfnAddVehicle = bPlayer ? &AddPlayerVehicle : nullptr;
        const float fX = 200.0f + 20.0f * static_cast<float>(m_pRaceManager->m_lRaceVehicles.size());
        RcVehicle* pVehicle = AddVehicle(szName, Math::Vector3(fX, 200.0f, TRACK_HEIGHT), oRecipe);
        pVehicle->m_iVehicleId = static_cast<int>(m_pRaceManager->m_lRaceVehicles.size());
        m_pRaceManager->m_lRaceVehicles.push_back(pVehicle);
        return pVehicle;
    }
    Math::Vector3 BodyPosition(const RcVehicle& oVehicle) const
    {
        return oVehicle.m_pRigidBody->GetPhysicActor(0)->GetGlobalPose().GetTranslation();
    }
    // The countdown sounds played so far, as "beep" and "start".
    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> vSounds;
        for (const auto& oPlay : m_pDriver->GetPositionalPlays())
        {
            vSounds.push_back(oPlay.m_iEvent == m_iBeep    ? "beep"
                              : oPlay.m_iEvent == m_iStart ? "start"
                                                           : "?");
        }
        return vSounds;
    }

    Audio::AudioDriver* m_pDriver = nullptr;
    int m_iBeep = -1;
    int m_iStart = -1;
};

} // namespace

// The grid is sorted by Id (of equal Ids the one met last first); the last vehicle of the list takes the
// first place, and a vehicle past the last place stays where it is. Everyone waits for the start.
TEST_F(RcRaceGridTest, TheRacersStandOnTheGridLastOfTheListFirst)
{
    ASSERT_EQ(m_pRace->GetStartPositionCount(), 4);
    const int aiMetOrder[] = {3, 1, 0, 2}; // the positions as met, in sorted order
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_pRace->GetStartPosition(i)->GetOwner().GetName().GetString(),
                  "StartPos_" + std::to_string(aiMetOrder[i]))
            << i;
    }
    EXPECT_EQ(m_pRace->GetRacerCount(), 0u) << "the race's own first preparation placed nobody";

    std::vector<RcVehicle*> vVehicles;
    for (const char* szName : {"Player", "AI1", "AI2", "AI3", "AI4"})
    {
        vVehicles.push_back(Join(szName, vVehicles.empty()));
    }
    const Math::Vector3 vBeforeFirst = BodyPosition(*vVehicles[0]);
    ASSERT_TRUE(m_pRace->PrepareRace());
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_INTRO);
    EXPECT_FLOAT_EQ(m_pRace->GetStateTimer(), RcRace::s_fIntroValue);
    EXPECT_EQ(m_pRace->GetRacerCount(), 5u);
    EXPECT_EQ(m_pRace->GetCheckPointCount(), 3);
    for (int i = 0; i < 4; ++i)
    {
        const RcVehicle& oVehicle = *vVehicles[static_cast<std::size_t>(4 - i)];
        EXPECT_EQ(oVehicle.m_iGridIndex, i) << oVehicle.GetOwner().GetName().c_str();
        EXPECT_LT((BodyPosition(oVehicle) - m_pRace->GetStartPosition(i)->GetOwner().GetWorldPos()).Length(),
                  1e-3f)
            << oVehicle.GetOwner().GetName().c_str();
    }
    EXPECT_LT((BodyPosition(*vVehicles[0]) - vBeforeFirst).Length(), 1e-3f) << "no place left for it";
    for (RcVehicle* pVehicle : vVehicles)
    {
        EXPECT_TRUE(pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
            << pVehicle->GetOwner().GetName().c_str();
        EXPECT_LT(pVehicle->m_pRaceStats->m_iRaceTime, 0);
        EXPECT_EQ(pVehicle->m_pRaceStats->m_iLapTarget, LAPS);
        EXPECT_EQ(m_pRace->GetRacer(pVehicle->m_iVehicleId), pVehicle->m_pRaceStats);
    }
}

// A grid place facing straight down -Y is a respawn turn like any other: a truck that falls on its roof
// before its first gate comes back on its wheels, facing along the grid.
TEST_F(RcRaceGridTest, AGridPlaceFacingMinusYTurnsARespawnedTruckBackOntoItsWheels)
{
    for (int i = 0; i < m_pRace->GetStartPositionCount(); ++i)
    {
        m_pRace->GetStartPosition(i)->GetOwner().SetWorldQuaternion(Math::Quaternion());
    }
    RcVehicle& oTruck = *Join("AI1", false);
    ASSERT_TRUE(m_pRace->PrepareRace());
    m_pRace->StartRacing();
    oTruck.GetOwner().SetWorldQuaternion(Math::Quaternion(Math::V_VECTOR3_Y, Math::PI));
    oTruck.RespawnNow();
    const Math::Quaternion qPlaced = oTruck.GetOwner().GetWorldQuaternion();
    EXPECT_NEAR(qPlaced.Rotate(Math::Vector3(0, 0, 1)).z, 1.0f, 1e-5f) << "on its wheels";
    EXPECT_NEAR(qPlaced.Rotate(Math::Vector3(0, -1, 0)).y, -1.0f, 1e-5f) << "facing down -Y";
}

// Offline the intro waits for a local player's Validate, however long; the countdown beeps as it starts
// and as it passes 2 s and 1 s, then the start signal releases the racers.
TEST_F(RcRaceGridTest, AValidateEndsTheIntroAndTheCountdownBeepsThreeTimesBeforeTheStart)
{
    RcVehicle* pPlayer = Join("Player", true);
    RcVehicle* pComputer = Join("AI1", false);
    m_pRace->PrepareRace();
    RunFrames(600);
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_INTRO) << "nothing but Validate ends the intro";
    EXPECT_TRUE(QelGuiManager::GetInstance().IsInGameMenuBlocked());
    EXPECT_TRUE(Sounds().empty());

    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.PressEvent(RcHumanController::s_iValidateEvent, 0);
    RunFrames(1);
    oInput.ReleaseEvent(RcHumanController::s_iValidateEvent, 0);
    ASSERT_EQ(m_pRace->GetState(), E_RACE_STATE_COUNTDOWN);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"beep"}));
    std::vector<int> vSoundFrames;
    std::size_t uSounds = 1;
    for (int iFrame = 1; iFrame <= 200 && m_pRace->GetState() == E_RACE_STATE_COUNTDOWN; ++iFrame)
    {
        RunFrames(1);
        if (Sounds().size() > uSounds)
        {
            vSoundFrames.push_back(iFrame);
            uSounds = Sounds().size();
        }
    }
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"beep", "beep", "beep", "start"}));
    ASSERT_EQ(vSoundFrames.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(vSoundFrames[static_cast<std::size_t>(i)], 60 * (i + 1), 1) << i;
    }
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACING);
    RunFrames(1); // the menu's block follows the state at the start of the race's frame
    EXPECT_FALSE(QelGuiManager::GetInstance().IsInGameMenuBlocked());
    for (const RcVehicle* pVehicle : {pPlayer, pComputer})
    {
        EXPECT_FALSE(pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START]);
        EXPECT_GE(pVehicle->m_pRaceStats->m_iRaceTime, 0);
    }
}

// The countdown by frame: a frame that takes the timer past both marks beeps once; a timer reaching 0
// releases the racers in that frame.
TEST_F(RcRaceGridTest, TheCountdownBeepsOnceAFrameAndStartsAtZero)
{
    Join("Player", true);
    const struct
    {
        float fTimer;
        float fStep;
        std::vector<std::string> vSounds;
        RaceState eState;
    } aCases[] = {
        {2.5f, 1.6f, {"beep"}, E_RACE_STATE_COUNTDOWN},   // past 2 and 1 at once
        {2.25f, 0.25f, {"beep"}, E_RACE_STATE_COUNTDOWN}, // exactly 2 after the step
        {1.5f, 0.25f, {}, E_RACE_STATE_COUNTDOWN},        // between the marks
        {0.25f, 0.25f, {"start"}, E_RACE_STATE_RACING},   // exactly 0
        {0.5f, 1.0f, {"start"}, E_RACE_STATE_RACING},     // past 0
    };
    for (const auto& oCase : aCases)
    {
        m_pRace->PrepareRace();
        m_pRace->SetState(E_RACE_STATE_COUNTDOWN);
        m_pRace->SetStateTimer(oCase.fTimer);
        const std::size_t uBefore = Sounds().size();
        QelGameContext& oContext = QelGameContext::GetInstance();
        oContext.BeginFrame(oCase.fStep, false);
        m_pRace->Manage(oContext);
        const std::vector<std::string> vSounds = Sounds();
        EXPECT_EQ(
            std::vector<std::string>(vSounds.begin() + static_cast<std::ptrdiff_t>(uBefore), vSounds.end()),
            oCase.vSounds)
            << oCase.fTimer << " " << oCase.fStep;
        EXPECT_EQ(m_pRace->GetState(), oCase.eState) << oCase.fTimer << " " << oCase.fStep;
    }
}

// Computer drivers alone never keep a race going: the first racing frame ends it.
TEST_F(RcRaceGridTest, WithoutALocalPlayerTheFirstRacingFrameEndsTheRace)
{
    Join("AI1", false);
    Join("AI2", false);
    m_pRace->PrepareRace();
    m_pRace->StartRacing();
    RunFrames(1);
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACE_OVER);
    EXPECT_TRUE(m_pRace->AreLocalPlayersDone());
    RunFrames(1);
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACE_OVER);
    EXPECT_TRUE(QelGuiManager::GetInstance().IsInGameMenuBlocked());
}

// Ended in its first racing frame, before any ranking, the race ranks its racers for the results; with no
// time raced there is nothing to estimate, and none of them has a result.
TEST_F(RcRaceGridTest, ARaceEndedBeforeItsFirstRankingRanksEveryRacerWithoutAResult)
{
    Join("Player", true);
    Join("AI1", false);
    Join("AI2", false);
    m_pRace->PrepareRace();
    m_pRace->StartRacing();
    m_pRace->FinishRace();
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACE_OVER);
    ASSERT_EQ(m_pRace->GetRankedCount(), 3);
    for (int iRank = 0; iRank < 3; ++iRank)
    {
        const RcVehicleRaceStats& oRacer = *m_pRace->GetRanked(iRank);
        EXPECT_EQ(oRacer.m_iRank, iRank);
        EXPECT_EQ(oRacer.GetResult(), RcVehicleRaceStats::E_RESULT_NONE) << iRank;
        EXPECT_TRUE(oRacer.IsDone()) << iRank;
    }
}

// The player's finish ends the race in that frame: the racers still on track get estimated results after
// the player's, later the lower their rank.
TEST_F(RcRaceTest, ThePlayersFinishEndsTheRaceWithEstimatesForTheRest)
{
    std::vector<RcVehicle*> vParked;
    for (int i = 0; i < 3; ++i)
    {
        vParked.push_back(
            AddRacer(("Parked" + std::to_string(i)).c_str(), -10.0f - 10.0f * static_cast<float>(i)));
        vParked.back()->m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
    }
    RcVehicle* pPlayer = AddRacer("Player", -5.0f);
    const float fLap = GetLapLength();
    const float fStep = 20.0f / 60.0f;
    int iFrames = 0;
    for (float fAt = -5.0f; m_pRace->GetState() == E_RACE_STATE_RACING && iFrames < 60 * 90; fAt += fStep)
    {
        MoveTo(*pPlayer, fAt);
        RunRaceFrame();
        ++iFrames;
    }
    ASSERT_EQ(m_pRace->GetState(), E_RACE_STATE_RACE_OVER);
    const RcVehicleRaceStats& oPlayer = *pPlayer->m_pRaceStats;
    EXPECT_TRUE(oPlayer.m_bFinished);
    EXPECT_EQ(oPlayer.m_iRank, 0);
    EXPECT_GT(static_cast<float>(iFrames) * fStep, 3.0f * fLap) << "the race ended at the player's finish";
    int iPrevious = oPlayer.m_iRaceTime;
    for (int iRank = 1; iRank < 4; ++iRank)
    {
        const RcVehicleRaceStats& oRacer = *m_pRace->GetRanked(iRank);
        EXPECT_TRUE(oRacer.m_bFinished) << iRank;
        EXPECT_GT(oRacer.m_iRaceTime, iPrevious) << iRank;
        iPrevious = oRacer.m_iRaceTime;
    }
}

// The in-game menu opens while racing, and during a network session's intro.
TEST_F(RcRaceTest, TheInGameMenuOpensOnlyWhileRacingOrInANetworkIntro)
{
    AddRacer("Player", -5.0f);
    const struct
    {
        RaceState eState;
        bool bNetwork;
        bool bBlocked;
    } aCases[] = {{E_RACE_STATE_INTRO, false, true},     {E_RACE_STATE_INTRO, true, false},
                  {E_RACE_STATE_COUNTDOWN, false, true}, {E_RACE_STATE_COUNTDOWN, true, true},
                  {E_RACE_STATE_RACING, false, false},   {E_RACE_STATE_RACE_OVER, false, true},
                  {E_RACE_STATE_RESULTS, true, true}};
    for (const auto& oCase : aCases)
    {
        std::unique_ptr<SessionEngine> pEngine = oCase.bNetwork ? std::make_unique<SessionEngine>() : nullptr;
        m_pRace->SetState(oCase.eState);
        m_pRace->UpdateInGameMenuBlock();
        EXPECT_EQ(QelGuiManager::GetInstance().IsInGameMenuBlocked(), oCase.bBlocked)
            << oCase.eState << " " << oCase.bNetwork;
    }
    QelGuiManager::GetInstance().Reset();
}
