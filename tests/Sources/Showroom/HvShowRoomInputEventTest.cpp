// The showroom's input bindings: the list the input manager takes, and how the events read.

#include "Sources/Showroom/HvShowRoomInputEvent.h"

#include "Corvane/Input/InputManager.h"
#include "tests/Support/Game/GoldenFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Corvane;

namespace
{

class HvShowRoomInputEventTest : public testing::Test
{
protected:
    void SetUp() override { Input::InputManager::GetInstance().Reset(); }
    void TearDown() override { Input::InputManager::GetInstance().Reset(); }
};

} // namespace

// The bindings in their order, one a line: event, trigger kind, device, code, last argument.
TEST_F(HvShowRoomInputEventTest, TheBindingsMatchTheirList)
{
    BindShowroomInputEvents();
    static const char* const s_aszKinds[] = {"stick_move", "press",          "down",          "axis_press",
                                             "axis_down",  "axis_press_neg", "axis_down_neg", "pointer_move",
                                             "wheel_pos",  "wheel_neg"};
    std::string sList;
    for (const Input::InputManager::Binding& oBinding : Input::InputManager::GetInstance().GetBindings())
    {
        sList += std::to_string(oBinding.m_iEvent) + " " + s_aszKinds[oBinding.m_eTrigger] + " " +
                 std::to_string(oBinding.m_iDevice) + " " + std::to_string(oBinding.m_iCode) + " " +
                 std::to_string(oBinding.m_iLast) + "\n";
    }
    ExpectGolden(sList, "Showroom/ShowroomInputBindings.golden");
    EXPECT_NE(sList.find("\n171 press 1 57 0\n"), std::string::npos) << "the space bar";
    EXPECT_NE(sList.find("\n165 press 2 2 0\n"), std::string::npos) << "the click";
}

// Events 150 to 157 come from a pad button and from a pad axis direction alike, and read as their
// button's trigger says: the even ones as a press, the odd ones as held.
TEST_F(HvShowRoomInputEventTest, TheDirectionEventsComeFromButtonsAndAxesAlike)
{
    BindShowroomInputEvents();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (int iEvent = 150; iEvent <= 157; ++iEvent)
    {
        std::set<int> oLasts;
        for (const Input::InputManager::Binding& oBinding : oInput.GetBindings())
        {
            if (oBinding.m_iEvent == iEvent)
            {
                EXPECT_EQ(oBinding.m_iDevice, 4) << iEvent;
                oLasts.insert(oBinding.m_iLast);
            }
        }
        EXPECT_EQ(oLasts, (std::set<int>{0, 1})) << iEvent << ": a button and an axis";
        oInput.BeginFrame();
        oInput.PressEvent(iEvent, 0);
        EXPECT_NE(oInput.GetEventState(iEvent, 0), 0) << iEvent;
        oInput.BeginFrame();
        EXPECT_EQ(oInput.GetEventState(iEvent, 0) != 0, iEvent % 2 == 1) << iEvent << " in the next frame";
        oInput.ReleaseEvent(iEvent, 0);
    }
}

// The mouse's motion reaches the orbit camera as events 163 (x) and 164 (y) on the analog scale, for the
// frame it moved in.
TEST_F(HvShowRoomInputEventTest, ThePointersMotionReadsAsEvents163And164)
{
    BindShowroomInputEvents();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.BeginFrame();
    oInput.MovePointer(Input::InputManager::s_fPointerFullMove,
                       -0.5f * Input::InputManager::s_fPointerFullMove);
    EXPECT_EQ(oInput.GetEventState(163, 0), Input::InputManager::s_iAnalogFullState);
    EXPECT_EQ(oInput.GetEventState(164, 0), -16384);
    oInput.BeginFrame();
    EXPECT_EQ(oInput.GetEventState(163, 0), 0);
    EXPECT_EQ(oInput.GetEventState(164, 0), 0);
}
