// The showroom car on the physics in a race: the hours a change of the time of day runs, the boost each car
// type may take, the time of day moved by the player's events, and the commands held after a pause, with
// the debug menu open and for any car but racer 0.

#include "Sources/Showroom/HvVehicle.h"

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelTime.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using CameraTesting::SetProperty;

namespace
{

constexpr int BOOST = 13;

RcVehicle* AddCar(GameServices::Actor& oActor)
{
    return static_cast<RcVehicle*>(
        oActor.AddComponent(std::make_unique<HvVehicle>(oActor, GameServices::CreationDesc())));
}

class HvVehicleTest : public CameraTesting::CameraRig
{
protected:
    void TearDown() override
    {
        Core::MenuDebug::SetEnabled(false);
        CameraRig::TearDown();
    }

    // Player 0's car of that type, racer 0, the race running, the level's clock at 6:00 when asked for; the
    // car shows its own model.
    HvVehicle& StartCar(int iCarType, bool bClock = true)
    {
        if (bClock)
        {
            m_pClock = &Add<QelTime>(MakeActor("Clock"));
        }
        VehicleRecipe oRecipe;
        oRecipe.pfnAddVehicle = &AddCar;
        oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
        HvVehicle& oCar = *static_cast<HvVehicle*>(&MakePhysicalTruck("Car", {}, 0.0f, oRecipe));
        SetProperty<Core::GenericStringEnum>(oCar, "CarType", Core::GenericStringEnum(CarType(iCarType)));
        oCar.m_apModelActors[0] = &oCar.GetOwner();
        oCar.m_uPlayerIndex = 0;
        MakeRace(E_RACE_STATE_RACING, 0.0f);
        StartLevel();
        return oCar;
    }

    // One frame with the event pressed by the player.
    void Press(int iEvent, int iPlayer = 0)
    {
        Input::InputManager::GetInstance().BeginFrame();
        Input::InputManager::GetInstance().PressEvent(iEvent, iPlayer);
        RunFrame();
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, iPlayer);
    }

    QelTime* m_pClock = nullptr;
};

} // namespace

// A change of the time of day runs the clock the short way round between morning, noon and evening,
// except that evening runs back to morning and noon, so the sun never sets twice in one change.
TEST(HvVehicleHoursTest, TheTimeOfDayRunsItsHoursBetweenMorningNoonAndEvening)
{
    struct Case
    {
        int iFrom;
        int iTo;
        int iHours;
    };
    const Case aCases[] = {{12, 6, -6}, {18, 6, -12}, {6, 12, 6}, {18, 12, -6},
                           {6, 18, 12}, {12, 18, 6},  {6, 6, 1},  {9, 12, 1}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iFrom * 100 + oCase.iTo);
        EXPECT_EQ(HvVehicle::GetHoursToRun(oCase.iFrom, oCase.iTo), oCase.iHours);
    }
    // Evening from morning in 1.5 s of play: 28,800 game seconds a second.
    EXPECT_FLOAT_EQ(HvVehicle::GetHoursToRun(6, 18) * 3600.0f / HvVehicle::s_fDayChangeTime, 28800.0f);
}

// The new generations boost, the old ones never; a boost waits for the cooldown.
TEST_F(HvVehicleTest, OnlyTheNewGenerationsBoost)
{
    for (const auto& [iCarType, bBoosts] :
         {std::pair{CarType::CT_NEW_BRISA, true}, std::pair{CarType::CT_OLD_BRISA, false},
          std::pair{CarType::CT_NEW_TORVO, true}, std::pair{CarType::CT_OLD_TORVO, false}})
    {
        SCOPED_TRACE(iCarType);
        HvVehicle& oCar = StartCar(iCarType, false);
        Press(BOOST);
        EXPECT_LE(oCar.m_fBoostTime, 0.0f) << "the cooldown set at the start runs first";
        oCar.m_fBoostCooldown = 0.0f;
        Press(BOOST);
        EXPECT_EQ(oCar.m_fBoostTime > 0.0f, bBoosts);
        EXPECT_EQ(oCar.m_fBoostCooldown, bBoosts ? HvVehicle::s_fBoostCooldown : 0.0f);
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}

// The player's time-of-day events: the hour asked for on every car at once and the clock running toward it
// at hours × 3600 / 1.5 game seconds a second; an hour already there changes nothing.
TEST_F(HvVehicleTest, TheTimeOfDayEventsRunTheClockTowardTheHourAsked)
{
    struct Case
    {
        int iFrom;
        int iEvent;
        int iTo; // the from hour: nothing runs
        float fFactor;
    };
    const Case aCases[] = {{6, 91, 12, 14400.0f},  {6, 92, 18, 28800.0f},   {12, 90, 6, -14400.0f},
                           {18, 90, 6, -28800.0f}, {18, 91, 12, -14400.0f}, {12, 92, 18, 14400.0f},
                           {6, 178, 18, 28800.0f}, {12, 180, 6, -14400.0f}, {18, 179, 6, -28800.0f},
                           {6, 181, 12, 14400.0f}, {6, 90, 6, 0.0f},        {18, 92, 18, 0.0f}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iFrom * 1000 + oCase.iEvent);
        HvVehicle& oCar = StartCar(CarType::CT_NEW_TORVO);
        ASSERT_EQ(oCar.m_pDayClock, m_pClock);
        oCar.m_iClockHour = oCase.iFrom;
        m_pClock->SetClock(oCase.iFrom, 0);
        m_pClock->SetTimeFactor(0.0f);
        Press(oCase.iEvent);
        EXPECT_EQ(oCar.m_iClockHour, oCase.iTo);
        EXPECT_EQ(m_pClock->IsRunning(), oCase.iTo != oCase.iFrom);
        EXPECT_FLOAT_EQ(m_pClock->GetTimeFactor(), oCase.fFactor);
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}

// Evening asked for, nothing happens on the first frame after a pause, with the debug menu open or for a
// car that is not racer 0; a boost the frame after is held only while the debug menu stays open (the pause
// is a frame behind by then, and each car takes its own boost).
TEST_F(HvVehicleTest, NoCommandActsAfterAPauseWithTheDebugMenuOrForAnotherRacer)
{
    struct Case
    {
        const char* szName;
        void (*pfnHold)(HvVehicle& oCar);
        bool bBoostNext;
    };
    const Case aCases[] = {{"after a pause", [](HvVehicle& oCar) { oCar.m_iLastPauseCount = 1; }, true},
                           {"debug menu", [](HvVehicle&) { Core::MenuDebug::SetEnabled(true); }, false},
                           {"racer 1", [](HvVehicle& oCar) { oCar.m_iVehicleId = 1; }, true}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        HvVehicle& oCar = StartCar(CarType::CT_NEW_TORVO);
        oCase.pfnHold(oCar);
        Press(92);
        EXPECT_EQ(oCar.m_iClockHour, 6);
        EXPECT_FALSE(m_pClock->IsRunning());
        oCar.m_fBoostCooldown = 0.0f;
        Press(BOOST);
        EXPECT_EQ(oCar.m_fBoostTime > 0.0f, oCase.bBoostNext);
        Core::MenuDebug::SetEnabled(false);
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}
