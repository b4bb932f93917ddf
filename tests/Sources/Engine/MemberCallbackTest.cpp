#include "Sources/Engine/MemberCallback.h"

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Qel/QelScriptEventManager.h"

#include <gtest/gtest.h>

namespace
{

struct Counter
{
    void Bump() { ++m_iCalls; }
    int m_iCalls = 0;
};

} // namespace

// Shared by a holder and its caller, the callback runs its operation on each call and answers 0.
TEST(MemberCallbackTest, EachCallRunsTheOperationOnItsObject)
{
    Counter oCounter;
    Counter oOther;
    Corvane::Core::StrongPtr<Corvane::Core::CallbackBase> pCallback(
        new MemberCallback<Counter>(&oCounter, &Counter::Bump));
    Corvane::QelScriptEventManager::GetInstance().AddTimedEvent(0.0f, pCallback, true, false);
    EXPECT_EQ(pCallback->GetRefCount(), 2);
    Corvane::QelScriptEventManager::GetInstance().Update(0.0f);
    EXPECT_EQ(pCallback->GetRefCount(), 1); // the event let go of it once it ran
    EXPECT_EQ(pCallback->Call(), 0);
    EXPECT_EQ(oCounter.m_iCalls, 2);
    EXPECT_EQ(oOther.m_iCalls, 0);
}

TEST(MemberCallbackTest, WithoutAnObjectNothingRuns)
{
    MemberCallback<Counter> oCallback(nullptr, &Counter::Bump);
    EXPECT_EQ(oCallback.Call(), 0);
}
