/*
 * Checks that a FunctionCallback runs its function on each call and passes on the result, and that
 * one without a function answers 0x10000.
 */
#include "Sources/FunctionCallback.h"

#include <gtest/gtest.h>

namespace
{

int s_iCalls = 0;

int CountAndFail()
{
    ++s_iCalls;
    return 0x10003;
}

} // namespace

TEST(FunctionCallbackTest, TheCallRunsTheFunctionAndAnswersItsResult)
{
    s_iCalls = 0;
    FunctionCallback oCallback(&CountAndFail);
    EXPECT_EQ(oCallback.Call(), 0x10003);
    EXPECT_EQ(oCallback.Call(), 0x10003);
    EXPECT_EQ(s_iCalls, 2);
    EXPECT_EQ(FunctionCallback(nullptr).Call(), 0x10000);
}
