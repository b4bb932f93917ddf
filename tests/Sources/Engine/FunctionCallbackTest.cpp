/*
 * Checks that a callback object runs its function on each call and hands back the result, and that
 * one holding null answers a failure.
 */
#include "Sources/Engine/FunctionCallback.h"
#include "Corvane/Core/ResultCode.h"

#include <gtest/gtest.h>

namespace
{

int s_iCalls = 0;

int CountAndFail()
{
    ++s_iCalls;
    return CV_E_MISSING;
}

} // namespace

TEST(FunctionCallbackTest, TheCallRunsTheFunctionAndAnswersItsResult)
{
    s_iCalls = 0;
    FunctionCallback oCallback(&CountAndFail);
    EXPECT_EQ(oCallback.Call(), CV_E_MISSING);
    EXPECT_EQ(oCallback.Call(), CV_E_MISSING);
    EXPECT_EQ(s_iCalls, 2);
    EXPECT_EQ(FunctionCallback(nullptr).Call(), CV_E_FAILED);
}
