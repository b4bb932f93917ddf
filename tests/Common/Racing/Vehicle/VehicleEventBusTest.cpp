/*
 * Exercises the vehicle event bus through listeners that write into a shared log, so the order and
 * number of entries show which slots a dispatch reached. A listener can also run an action from
 * inside its callback, which lets a dispatch change the very slots it is walking. The bus is
 * handed raw pointers, so the tests own the listeners and keep them alive across the dispatches.
 * The last test turns to the control enumeration and does not use the bus.
 */
#include "Common/Racing/Vehicle/VehicleEventBus.h"

#include "Common/Racing/Vehicle/VehicleControl.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Writes its name into a shared log for each event, then runs an optional action.
class NamedListener : public VehicleListener
{
public:
    NamedListener(std::string sName, std::vector<std::string>& vLog) : m_sName(std::move(sName)), m_rLog(vLog)
    {
    }
    void OnVehicleEvent(const int& iType, void*) override
    {
        // The entry goes in before the action runs, so a listener that removes itself still
        // appears ahead of whatever its action brings about.
        m_rLog.push_back(m_sName + ":" + std::to_string(iType));
        // Calling an empty std::function throws std::bad_function_call, and the action stays empty
        // unless a test assigns one.
        if (m_fnAction)
        {
            m_fnAction();
        }
    }

    std::string m_sName;
    std::vector<std::string>& m_rLog;
    std::function<void()> m_fnAction;
};

const int s_iLap = E_VEHICLE_EVENT_LAP_COMPLETED;

} // namespace

TEST(VehicleEventBusTest, SixteenListenersPerKindTakeTheirSlotsInOrderAndAFreedSlotIsReused)
{
    std::vector<std::string> vLog;
    // Holding the listeners through pointers keeps their addresses fixed while the vector grows;
    // stored by value they would move and leave the bus with dangling pointers.
    std::vector<std::unique_ptr<NamedListener>> vListeners;
    VehicleEventBus oBus;
    for (int i = 0; i < 17; ++i)
    {
        vListeners.push_back(std::make_unique<NamedListener>(std::to_string(i), vLog));
        oBus.AddListener(s_iLap, vListeners.back().get());
    }
    oBus.DispatchEvent(s_iLap, nullptr);
    // An assertion that ends the test, because front() and back() on an empty log would be
    // undefined.
    ASSERT_EQ(vLog.size(), 16u) << "the seventeenth is ignored";
    EXPECT_EQ(vLog.front(), "0:5");
    EXPECT_EQ(vLog.back(), "15:5");

    // Listener 3 leaves the fourth slot, and listener 16, turned away in the loop above, now fits
    // there. The count stays 16 and entry 3 of the log changes from "3:5" to "16:5".
    oBus.RemoveListener(s_iLap, vListeners[3].get());
    oBus.AddListener(s_iLap, vListeners[16].get());
    vLog.clear();
    oBus.DispatchEvent(s_iLap, nullptr);
    ASSERT_EQ(vLog.size(), 16u);
    EXPECT_EQ(vLog[3], "16:5") << "the new listener is told in the freed slot's place";

    vLog.clear();
    oBus.DispatchEvent(E_VEHICLE_EVENT_TELEPORTED, nullptr);
    EXPECT_TRUE(vLog.empty()) << "kinds have their own slots";
}

TEST(VehicleEventBusTest, ATwiceAddedListenerHearsTwiceUntilRemovedTwice)
{
    std::vector<std::string> vLog;
    NamedListener oListener("a", vLog);
    VehicleEventBus oBus;
    oBus.AddListener(s_iLap, &oListener);
    oBus.AddListener(s_iLap, &oListener);
    oBus.DispatchEvent(s_iLap, nullptr);
    EXPECT_EQ(vLog.size(), 2u);
    oBus.RemoveListener(s_iLap, &oListener);
    vLog.clear();
    oBus.DispatchEvent(s_iLap, nullptr);
    EXPECT_EQ(vLog.size(), 1u);
    oBus.RemoveListener(s_iLap, &oListener);
    oBus.RemoveListener(s_iLap, &oListener); // not there any more: harmless
    vLog.clear();
    oBus.DispatchEvent(s_iLap, nullptr);
    EXPECT_TRUE(vLog.empty());
}

TEST(VehicleEventBusTest, ListenersChangingTheSlotsDuringADispatchTakeEffectAtOnce)
{
    std::vector<std::string> vLog;
    NamedListener oFirst("first", vLog);
    NamedListener oSecond("second", vLog);
    NamedListener oThird("third", vLog);
    NamedListener oLate("late", vLog);
    VehicleEventBus oBus;
    oBus.AddListener(s_iLap, &oFirst);
    oBus.AddListener(s_iLap, &oSecond);
    oBus.AddListener(s_iLap, &oThird);
    // The second takes the third out and adds a late listener, which lands in the third's later slot.
    oSecond.m_fnAction = [&]()
    {
        oBus.RemoveListener(s_iLap, &oThird);
        oBus.AddListener(s_iLap, &oLate);
    };
    oBus.DispatchEvent(s_iLap, nullptr);
    EXPECT_EQ(vLog, (std::vector<std::string>{"first:5", "second:5", "late:5"}));

    // A listener that removes itself is not told again; the later ones still are.
    oSecond.m_fnAction = [&]() { oBus.RemoveListener(s_iLap, &oSecond); };
    vLog.clear();
    oBus.DispatchEvent(s_iLap, nullptr);
    oBus.DispatchEvent(s_iLap, nullptr);
    EXPECT_EQ(vLog, (std::vector<std::string>{"first:5", "second:5", "late:5", "first:5", "late:5"}));
}

TEST(VehicleEventBusTest, AKindOutOfRangeIsReportedAndReachesNoOne)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    std::vector<std::string> vLog;
    NamedListener oListener("a", vLog);
    VehicleEventBus oBus;
    oBus.AddListener(E_VEHICLE_EVENT_COUNT, &oListener);
    oBus.DispatchEvent(-1, nullptr);
    EXPECT_TRUE(vLog.empty());
    // One report comes from adding at the upper bound and one from dispatching -1, so both ends of
    // the range are covered.
    EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 2u);
}

TEST(VehicleEventBusTest, AControlBuiltFromItsValueHasItsName)
{
    struct Case
    {
        int iValue;
        const char* szName;
    };
    for (const Case& oCase : {Case{0, "Human"}, Case{1, "AI"}, Case{2, "Network"}})
    {
        const VehicleControl eControl = VehicleControlEnum(oCase.iValue);
        EXPECT_EQ(eControl.GetName(), Corvane::Core::StringId(oCase.szName));
        // Casting back to int closes the round trip from value to control to value.
        EXPECT_EQ(static_cast<int>(eControl), oCase.iValue);
    }
    EXPECT_EQ(VehicleControl().SizeOf(), 4u);
}
