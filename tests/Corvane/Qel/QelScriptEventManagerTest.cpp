/*
 * Drives the one shared event manager with callbacks that write their name into a log, so the
 * order of running can be compared as a string such as "DBAC". Events are added with a delay,
 * Update moves the time on and runs what is due, and the log is taken after each update. Reference
 * counts and a destruction flag show when the manager lets go of a callback. The manager outlives
 * each test, so the fixture empties it before and after.
 */
#include "Corvane/Qel/QelScriptEventManager.h"
#include "tests/Support/RecordingCallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Corvane::QelScriptEventManager;
using Corvane::Core::CallbackBase;
using Corvane::Core::StrongPtr;
using Corvane::Core::Testing::RecordingCallback;

namespace
{

// Sets the caller's flag when it is destroyed, which shows the release of a callback to which the
// test keeps no pointer. The flag is held by reference and must outlive the probe.
class DestructionProbe : public CallbackBase
{
public:
    explicit DestructionProbe(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
    ~DestructionProbe() override { m_bDestroyed = true; }
    int Call() override { return 0; }

private:
    bool& m_bDestroyed;
};

class QelScriptEventManagerTest : public testing::Test
{
protected:
    void SetUp() override { m_rManager.Clear(); }
    // Some tests end with events still waiting, and their callbacks log into this fixture's
    // string. They must be dropped before the fixture goes.
    void TearDown() override { m_rManager.Clear(); }

    // The new callback is handed straight to the manager and the test keeps only the handle. The
    // optional action runs inside the callback, so during Update.
    int Add(float fSeconds, const char* szName, std::function<void()> oAction = {})
    {
        return m_rManager.AddTimedEvent(fSeconds, new RecordingCallback(m_sLog, szName, std::move(oAction)),
                                        false, false);
    }
    // What one Update ran, in order.
    std::string UpdateAndTake(float fElapsedSeconds)
    {
        m_rManager.Update(fElapsedSeconds);
        // Takes the log and leaves it empty, so the next call sees only its own update.
        return std::exchange(m_sLog, std::string());
    }

    QelScriptEventManager& m_rManager = QelScriptEventManager::GetInstance();
    std::string m_sLog;
};

} // namespace

// In the first case D is due at 0, B at 0.25, and A and C both at 0.5, where the order of adding
// decides: DBAC. In frames of 0.25 the same events give DB, then AC, then nothing.
TEST_F(QelScriptEventManagerTest, RunsEachDueEventOnceByDueTimeThenByOrderOfAdding)
{
    struct Event
    {
        float fSeconds;
        const char* szName;
    };
    struct Case
    {
        const char* szTitle;
        std::vector<Event> vEvents;
        std::vector<float> vFrames;
        // One string for each entry of vFrames; the whole vectors are compared, so the lengths
        // must match.
        std::vector<std::string> vRunPerFrame;
    };
    // Steps are powers of two, so due times fall exactly on frames.
    const std::vector<Case> vCases = {
        {"all due in one update", {{0.5f, "A"}, {0.25f, "B"}, {0.5f, "C"}, {0.0f, "D"}}, {1.0f}, {"DBAC"}},
        {"spread over frames",
         {{0.5f, "A"}, {0.25f, "B"}, {0.5f, "C"}, {0.0f, "D"}},
         {0.25f, 0.25f, 0.25f},
         {"DB", "AC", ""}},
        {"zero delay runs at the next update, even a zero-length one",
         {{0.0f, "A"}},
         {0.0f, 0.0f},
         {"A", ""}},
        {"nothing before the due time", {{0.75f, "A"}}, {0.25f, 0.25f, 0.25f, 0.25f}, {"", "", "A", ""}},
        {"negative and NaN delays act as zero", {{-1.0f, "A"}, {std::nanf(""), "B"}}, {0.0f}, {"AB"}},
    };
    for (const Case& oCase : vCases)
    {
        m_rManager.Clear();
        for (const Event& oEvent : oCase.vEvents)
        {
            Add(oEvent.fSeconds, oEvent.szName);
        }
        // Adding alone runs nothing, even with a delay of zero.
        EXPECT_EQ(m_sLog, "") << oCase.szTitle;
        std::vector<std::string> vRun;
        for (float fFrame : oCase.vFrames)
        {
            vRun.push_back(UpdateAndTake(fFrame));
        }
        EXPECT_EQ(vRun, oCase.vRunPerFrame) << oCase.szTitle;
    }
}

TEST_F(QelScriptEventManagerTest, GivesDistinctPositiveHandlesAndZeroForANullCallback)
{
    const int iFirst = Add(1.0f, "A");
    const int iSecond = Add(1.0f, "B");
    EXPECT_GT(iFirst, 0);
    EXPECT_GT(iSecond, 0);
    EXPECT_NE(iFirst, iSecond);
    // Real handles are positive, so 0 is free to mean that no event was added.
    EXPECT_EQ(m_rManager.AddTimedEvent(0.0f, nullptr, true, true), 0);
}

TEST_F(QelScriptEventManagerTest, KeepsTheCallbackUntilItHasRunOrBeenRemoved)
{
    const StrongPtr<CallbackBase> pRun(new RecordingCallback(m_sLog, "R"));
    const StrongPtr<CallbackBase> pRemoved(new RecordingCallback(m_sLog, "X"));
    m_rManager.AddTimedEvent(0.0f, pRun, true, false);
    const int iRemoved = m_rManager.AddTimedEvent(0.0f, pRemoved, false, true);
    // One reference is the test's own, the other the manager's. The count falls back to 1 as soon
    // as the event is removed, or once it has run.
    EXPECT_EQ(pRun->GetRefCount(), 2);
    EXPECT_EQ(pRemoved->GetRefCount(), 2);

    m_rManager.RemoveTimedEvent(iRemoved);
    EXPECT_EQ(pRemoved->GetRefCount(), 1);
    EXPECT_EQ(UpdateAndTake(0.0f), "R");
    EXPECT_EQ(pRun->GetRefCount(), 1);

    bool bDestroyed = false;
    m_rManager.AddTimedEvent(0.0f, new DestructionProbe(bDestroyed), false, false);
    EXPECT_FALSE(bDestroyed);
    m_rManager.Update(0.0f);
    EXPECT_TRUE(bDestroyed);
}

TEST_F(QelScriptEventManagerTest, RemovingAnUnknownHandleChangesNothing)
{
    const int iHandle = Add(0.0f, "A");
    m_rManager.RemoveTimedEvent(0);
    m_rManager.RemoveTimedEvent(-3);
    m_rManager.RemoveTimedEvent(iHandle + 1000);
    EXPECT_EQ(UpdateAndTake(0.0f), "A");
    // This handle was real but its event has already run, so removing it must be as harmless as
    // removing an unknown one.
    m_rManager.RemoveTimedEvent(iHandle);
    EXPECT_EQ(UpdateAndTake(0.0f), "");
}

TEST_F(QelScriptEventManagerTest, EventAddedByACallbackRunsAtALaterUpdate)
{
    // B is due at once but waits for the next Update, even one of zero length. A callback that
    // adds itself again therefore cannot keep one update running for ever.
    Add(0.0f, "A", [this]() { Add(0.0f, "B"); });
    EXPECT_EQ(UpdateAndTake(1.0f), "A");
    EXPECT_EQ(UpdateAndTake(0.0f), "B");
}

TEST_F(QelScriptEventManagerTest, EventRemovedByACallbackDoesNotRun)
{
    // The action captures both handles by reference because they are known only after Add returns.
    // B's is filled in after A was added but before the update reads it.
    int iVictim = 0;
    int iSelf = 0;
    iSelf = Add(0.0f, "A",
                [&]()
                {
                    m_rManager.RemoveTimedEvent(iVictim);
                    m_rManager.RemoveTimedEvent(iSelf);
                });
    iVictim = Add(0.0f, "B");
    Add(0.0f, "C");
    // B was due in this same update, yet its removal by A holds, and C after it still runs.
    EXPECT_EQ(UpdateAndTake(0.0f), "AC");
    EXPECT_EQ(UpdateAndTake(1.0f), "");
}

TEST_F(QelScriptEventManagerTest, ClearDropsEveryEventAndItsCallback)
{
    bool bDestroyed = false;
    m_rManager.AddTimedEvent(0.0f, new DestructionProbe(bDestroyed), false, false);
    Add(0.0f, "A");
    m_rManager.Clear();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(UpdateAndTake(10.0f), "");

    // Cleared from inside an update, as a shut-down reached from a callback does.
    Add(0.0f, "B", [this]() { m_rManager.Clear(); });
    // C is due in the same update as B, but B's Clear drops it before its turn.
    Add(0.0f, "C");
    EXPECT_EQ(UpdateAndTake(0.0f), "B");
}
