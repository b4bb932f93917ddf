/*
 * Tests how the input manager turns presses, releases, axis values and pointer moves into states
 * per event and player. BeginFrame starts a frame and ends what lasts one frame only, such as a
 * press or a pointer motion; the feeding calls then change the state, and GetEventState reads it
 * in the way the event is bound. A button reads 0 or 1000, an axis a signed value. The tests work
 * on one shared instance and count on finding it in its start-up state.
 */
#include "Corvane/Input/InputManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputEvent.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using namespace Corvane;
using Input::InputManager;

namespace
{

constexpr int s_iValidate = Input::E_INPUT_EVENT_VALIDATE; // reads as a button press
constexpr int s_iBoost = 108;                              // not bound: reads as a button down
constexpr int s_iSteering = 104;                           // an axis

class InputManagerTest : public Core::Testing::EngineFixture
{
protected:
    InputManager& m_rInput = InputManager::GetInstance();
};

} // namespace

TEST_F(InputManagerTest, PressesHoldsAndReleasesLastTheirFrames)
{
    enum Action
    {
        NONE,
        PRESS,
        RELEASE,
        PRESS_AND_RELEASE
    };
    // What is fed in one frame and what must be seen after it. The three flags are the same for
    // both events; the state read depends on the binding.
    struct Frame
    {
        Action m_eAction;
        bool m_bDown, m_bPressed, m_bReleased;
        int m_iPressState; // GetEventState of a button-press event
        int m_iDownState;  // GetEventState of a button-down event
    };
    // The rows are successive frames and not separate cases: the press in the fourth row is no new
    // one only because the second row pressed and nothing has released since. In the last row the
    // button goes down and up within a frame; the press is still read, so a short tap is not lost,
    // while the button-down event reads 0.
    const Frame aFrames[] = {
        {NONE, false, false, false, 0, 0},
        {PRESS, true, true, false, 1000, 1000},
        {NONE, true, false, false, 0, 1000},
        {PRESS, true, false, false, 0, 1000}, // held: no new press
        {RELEASE, false, false, true, 0, 0},
        {NONE, false, false, false, 0, 0},
        {RELEASE, false, false, false, 0, 0}, // up already: no new release
        {PRESS_AND_RELEASE, false, true, true, 1000, 0},
    };
    for (std::size_t i = 0; i < std::size(aFrames); ++i)
    {
        SCOPED_TRACE(i);
        const Frame& oFrame = aFrames[i];
        m_rInput.BeginFrame();
        for (const int iEvent : {s_iValidate, s_iBoost})
        {
            // For PRESS_AND_RELEASE both branches run, and the press must come first; the other
            // way round the button would stay down.
            if (oFrame.m_eAction == PRESS || oFrame.m_eAction == PRESS_AND_RELEASE)
            {
                // The result tells that the input was accepted, not that something changed: it is
                // true for a button already held, as it is below for releasing one that is up.
                EXPECT_TRUE(m_rInput.PressEvent(iEvent, 1));
            }
            if (oFrame.m_eAction == RELEASE || oFrame.m_eAction == PRESS_AND_RELEASE)
            {
                EXPECT_TRUE(m_rInput.ReleaseEvent(iEvent, 1));
            }
            const InputManager::EventState& oState = m_rInput.GetEvent(iEvent, 1);
            EXPECT_EQ(oState.m_bDown, oFrame.m_bDown);
            EXPECT_EQ(oState.m_bPressed, oFrame.m_bPressed);
            EXPECT_EQ(oState.m_bReleased, oFrame.m_bReleased);
        }
        EXPECT_EQ(m_rInput.GetEventState(s_iValidate, 1), oFrame.m_iPressState);
        EXPECT_EQ(m_rInput.GetEventState(s_iBoost, 1), oFrame.m_iDownState);
        EXPECT_EQ(m_rInput.GetEventState(s_iBoost, 0), 0); // other players are not touched
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(InputManagerTest, AnAxisReadsItsSignedValueWhileHeld)
{
    // Bound to a stick, the event reads its value times 1000: -0.5 gives -500 and 0.25 gives 250.
    m_rInput.BindEvent(s_iSteering, Input::g_oTriggerStickMove, 4, 0, 0);
    m_rInput.BeginFrame();
    m_rInput.PressEvent(s_iSteering, 2, -0.5f);
    EXPECT_EQ(m_rInput.GetEventState(s_iSteering, 2), -500);
    m_rInput.BeginFrame();
    m_rInput.PressEvent(s_iSteering, 2, 0.25f);
    EXPECT_EQ(m_rInput.GetEventState(s_iSteering, 2), 250);
    // The axis was already held in the frame before, so a change of its value is not a new press.
    EXPECT_FALSE(m_rInput.GetEvent(s_iSteering, 2).m_bPressed);
    m_rInput.PressEvent(s_iSteering, 2, 0.0f); // centred
    EXPECT_EQ(m_rInput.GetEventState(s_iSteering, 2), 0);
    m_rInput.PressEvent(s_iSteering, 2, 1.0f);
    m_rInput.ReleaseEvent(s_iSteering, 2);
    EXPECT_EQ(m_rInput.GetEventState(s_iSteering, 2), 0);
    // A release brings the state to 0 but leaves the last value in place, so m_fValue alone does
    // not tell whether the axis is held.
    EXPECT_EQ(m_rInput.GetEvent(s_iSteering, 2).m_fValue, 1.0f);
}

TEST_F(InputManagerTest, AnAnalogEventReadsItsAxisOnTheFullAnalogScaleForAnyPlayer)
{
    // An analog event is a flag combined with the number of an event: the input is fed to 0x22 and
    // read through the combined number.
    const int iAnalog = static_cast<int>(InputManager::s_uAnalogEvent | 0x22u);
    EXPECT_EQ(m_rInput.GetEventState(iAnalog, InputManager::s_iAnyPlayer), 0);
    m_rInput.PressEvent(0x22, 1, -1.0f);
    EXPECT_EQ(m_rInput.GetEventState(iAnalog, InputManager::s_iAnyPlayer), -InputManager::s_iAnalogFullState);
    m_rInput.PressEvent(0x22, 1, 0.5f);
    // Half of full scale is 16384 here, where an event bound to a stick would read 500.
    EXPECT_EQ(m_rInput.GetEventState(iAnalog, 1), 16384);
    m_rInput.ReleaseEvent(0x22, 1);
    EXPECT_EQ(m_rInput.GetEventState(iAnalog, 1), 0);
}

// The pointer's motion in a frame: the events bound to its axes read it on the analog scale, player 0 only,
// full scale at s_fPointerFullMove pixels and beyond, for that frame alone.
TEST_F(InputManagerTest, APointerMoveReadsItsMotionOnTheAnalogScaleForItsFrame)
{
    // The fourth argument tells the axes apart: 0 reads the horizontal motion and 1 the vertical
    // one.
    m_rInput.BindEvent(163, Input::g_oTriggerPointerMove, 2, 0, 0);
    m_rInput.BindEvent(164, Input::g_oTriggerPointerMove, 2, 1, 0);
    struct Case
    {
        float m_fDx, m_fDy;
        int m_iX, m_iY;
    };
    const float fFull = InputManager::s_fPointerFullMove;
    const int iFull = InputManager::s_iAnalogFullState;
    // The motion is divided by the full move and scaled, so a quarter up gives -8192. In the last
    // row only the axis without a number is dropped; the other still reads full scale.
    const Case aCases[] = {
        {0.5f * fFull, -0.25f * fFull, 16384, -8192}, // half right, a quarter up
        {3.0f * fFull, -fFull, iFull, -iFull},        // beyond full scale: clamped
        {0.0f, 0.0f, 0, 0},                           // no motion
        {-fFull, std::nanf(""), -iFull, 0},           // a motion that is no number moves nothing
    };
    for (const Case& oCase : aCases)
    {
        m_rInput.BeginFrame();
        m_rInput.MovePointer(oCase.m_fDx, oCase.m_fDy);
        EXPECT_EQ(m_rInput.GetEventState(163, 0), oCase.m_iX) << oCase.m_fDx;
        EXPECT_EQ(m_rInput.GetEventState(164, 0), oCase.m_iY) << oCase.m_fDy;
        EXPECT_EQ(m_rInput.GetEventState(163, 1), 0) << "player 0's mouse";
        m_rInput.BeginFrame();
        EXPECT_EQ(m_rInput.GetEventState(163, 0), 0) << "the motion lasts its frame";
        EXPECT_EQ(m_rInput.GetEventState(164, 0), 0);
    }
    // Motion past full scale, or that is no number, is dealt with quietly here, whereas PressEvent
    // refuses such values and reports them.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerStickMove, 4, 0, 0);
    m_rInput.MovePointer(fFull, fFull);
    EXPECT_EQ(m_rInput.GetEventState(s_iBoost, 0), 0) << "a stick is no pointer";
}

TEST_F(InputManagerTest, ABindingDecidesHowAnEventReads)
{
    // The two events swap their start-up readings: the boost now reads as a press and validate as
    // a button down.
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerButtonPress, 4, 18, 0);
    m_rInput.BindEvent(s_iValidate, Input::g_oTriggerButtonDown, 1, 28, 1);
    m_rInput.BeginFrame();
    m_rInput.PressEvent(s_iBoost, 0);
    m_rInput.PressEvent(s_iValidate, 0);
    // The second frame is what tells the readings apart: in the frame of the press both would read
    // 1000, but one frame later only the held button does.
    m_rInput.BeginFrame();
    EXPECT_EQ(m_rInput.GetEventState(s_iBoost, 0), 0);
    EXPECT_EQ(m_rInput.GetEventState(s_iValidate, 0), 1000);

    // Event numbers end below s_iMaxEvents, so this one is just out of range and the binding is
    // reported.
    m_rInput.BindEvent(InputManager::s_iMaxEvents, Input::g_oTriggerButtonPress, 4, 0, 0);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST_F(InputManagerTest, TheKeyboardKeyOfAnEventIsTheOneBoundLastOnTheKeyboard)
{
    EXPECT_EQ(m_rInput.GetKeyboardCode(s_iBoost), 0);
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerButtonDown, InputManager::s_iKeyboardDevice, 42, 1);
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerButtonDown, 4, 18, 0);
    EXPECT_EQ(m_rInput.GetKeyboardCode(s_iBoost), 42) << "the pad's binding leaves the key alone";
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerButtonDown, InputManager::s_iKeyboardDevice, 54, 1);
    EXPECT_EQ(m_rInput.GetKeyboardCode(s_iBoost), 54);
    // An event out of range gives the same 0 as an event without a key, so a caller needs no check
    // of its own.
    EXPECT_EQ(m_rInput.GetKeyboardCode(-1), 0);
    EXPECT_EQ(m_rInput.GetKeyboardCode(InputManager::s_iMaxEvents), 0);
    m_rInput.Reset();
    EXPECT_EQ(m_rInput.GetKeyboardCode(s_iBoost), 0);
}

TEST_F(InputManagerTest, TheAnyPlayerIndexReadsEveryLocalPlayer)
{
    const int iTuningUpHeld = 206;
    m_rInput.BeginFrame();
    EXPECT_EQ(m_rInput.GetEventState(iTuningUpHeld, InputManager::s_iAnyPlayer), 0);
    // Player 3 is the last one, so the read for any player has to look at all of them to find this
    // press.
    m_rInput.PressEvent(iTuningUpHeld, 3);
    EXPECT_EQ(m_rInput.GetEventState(iTuningUpHeld, InputManager::s_iAnyPlayer), 1000);
    // None of these is the any-player index, so they read as players who are not there and do not
    // fall back to player 3.
    for (const int iPlayer : {-1, 5, 1000})
    {
        EXPECT_EQ(m_rInput.GetEventState(iTuningUpHeld, iPlayer), 0) << iPlayer;
    }
}

TEST_F(InputManagerTest, FeedingOutOfRangeIsReportedAndChangesNothing)
{
    struct Case
    {
        int m_iEvent;
        int m_iPlayer;
        float m_fValue;
    };
    // The rows go past one limit each: an event of -1 or 256, a player of -1 or 4, a value beyond
    // 1 in either direction or one that is not finite. A value of 1.01 is refused and not clamped.
    const Case aCases[] = {{-1, 0, 1.0f},  {256, 0, 1.0f},  {38, -1, 1.0f},         {38, 4, 1.0f},
                           {38, 0, 1.01f}, {38, 0, -1.01f}, {38, 0, std::nanf("")}, {38, 0, INFINITY}};
    m_rInput.BeginFrame();
    for (const Case& oCase : aCases)
    {
        EXPECT_FALSE(m_rInput.PressEvent(oCase.m_iEvent, oCase.m_iPlayer, oCase.m_fValue));
    }
    EXPECT_FALSE(m_rInput.ReleaseEvent(256, 0));
    EXPECT_FALSE(m_rInput.ReleaseEvent(38, 4));
    // One report for each refused call: eight presses and two releases make 10.
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aCases) + 2);
    EXPECT_FALSE(m_rInput.GetEvent(38, 0).m_bDown);
    EXPECT_EQ(m_rInput.GetEventState(38, InputManager::s_iAnyPlayer), 0);
    // Reading an event that is out of range gives a state that is up.
    EXPECT_FALSE(m_rInput.GetEvent(256, 0).m_bDown);
}

// What a run or a test left behind is gone after a reset, bindings included.
TEST_F(InputManagerTest, AResetBringsBackTheStartUpState)
{
    // The settings are first moved off their start-up values; otherwise the checks below would
    // pass even if Reset did nothing.
    m_rInput.BindEvent(s_iValidate, Input::g_oTriggerButtonDown, 1, 28, 1);
    m_rInput.BindEvent(s_iBoost, Input::g_oTriggerButtonPress, 4, 18, 0);
    m_rInput.PressEvent(s_iSteering, 1, -0.5f);
    m_rInput.SetLastFamilyUsed(2, Input::E_FAMILY_PAD);
    m_rInput.SetPlayerPad(0, 3);
    m_rInput.SetPadType(1, Input::E_PAD_WHEEL);
    m_rInput.SetVibrationScale(2, 0.25f);
    m_rInput.SetCurrentInputPlayer(3);
    m_rInput.BindDevice(0, 1);
    m_rInput.SetSecondPlayerConfigured(true);

    m_rInput.Reset();
    EXPECT_FALSE(m_rInput.HasDevice(0));
    EXPECT_FALSE(m_rInput.IsSecondPlayerConfigured());
    EXPECT_FALSE(m_rInput.GetEvent(s_iSteering, 1).m_bDown);
    // Unlike a release, a reset clears the value as well.
    EXPECT_EQ(m_rInput.GetEvent(s_iSteering, 1).m_fValue, 0.0f);
    for (int i = 0; i < InputManager::s_iMaxPlayers; ++i)
    {
        EXPECT_EQ(m_rInput.GetLastFamilyUsed(i), Input::E_FAMILY_NONE) << i;
        // At start-up each player has the pad of the same number, so player 0 goes from pad 3 back
        // to pad 0.
        EXPECT_EQ(m_rInput.GetPlayerPad(i), i) << i;
        EXPECT_EQ(m_rInput.GetPadType(i), Input::E_PAD_NONE) << i;
        EXPECT_EQ(m_rInput.GetVibrationScale(i), 1.0f) << i;
    }
    EXPECT_EQ(m_rInput.GetCurrentInputPlayer(), 0);
    // Validate reads as a button press again, and the boost as a button down.
    m_rInput.PressEvent(s_iValidate, 0);
    m_rInput.PressEvent(s_iBoost, 0);
    // A new frame is needed here, since both events would read 1000 in the frame of the press
    // whichever way they were bound.
    m_rInput.BeginFrame();
    EXPECT_EQ(m_rInput.GetEventState(s_iValidate, 0), 0);
    EXPECT_EQ(m_rInput.GetEventState(s_iBoost, 0), 1000);
}

TEST_F(InputManagerTest, ADeviceIsHeldByThePlayerItWasBoundToUntilItsBindingsAreCleared)
{
    EXPECT_FALSE(m_rInput.HasDevice(0)) << "no device is held at start-up";
    m_rInput.BindDevice(0, 0);
    m_rInput.BindDevice(5, 1);
    EXPECT_TRUE(m_rInput.HasDevice(0));
    EXPECT_EQ(m_rInput.GetDevicePlayer(5), 1);
    // Binding a device that is already held moves it to the new player, without clearing it first.
    m_rInput.BindDevice(5, 0);
    EXPECT_EQ(m_rInput.GetDevicePlayer(5), 0) << "a device has one player at a time";
    m_rInput.ClearDeviceBindings(5);
    EXPECT_FALSE(m_rInput.HasDevice(5));
    // Both devices belonged to player 0 by then, so this shows that clearing goes by device and
    // not by player.
    EXPECT_TRUE(m_rInput.HasDevice(0));
    // Out of range: ignored.
    for (int iDevice : {-1, InputManager::s_iMaxDevices})
    {
        m_rInput.BindDevice(iDevice, 0);
        m_rInput.ClearDeviceBindings(iDevice);
        EXPECT_FALSE(m_rInput.HasDevice(iDevice)) << iDevice;
    }
    // Here the device is valid and the player is one past the last, so the binding is ignored and
    // the device stays free.
    m_rInput.BindDevice(1, InputManager::s_iMaxPlayers);
    EXPECT_FALSE(m_rInput.HasDevice(1));
}
