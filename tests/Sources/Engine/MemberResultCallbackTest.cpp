/*
 * Checks that a MemberResultCallback passes on its operation's result unchanged, and answers
 * CV_E_FAILED when object or operation is null.
 */
#include "Sources/Engine/MemberResultCallback.h"
#include "Corvane/Core/ResultCode.h"

#include <gtest/gtest.h>

namespace
{

struct Answerer
{
    // Gives the chosen result once and 0 afterwards, so a callback that kept its first answer
    // would be caught.
    int Answer() { return ++m_iCalls == 1 ? m_iFirstResult : 0; }
    int m_iFirstResult = 0;
    int m_iCalls = 0;
};

} // namespace

TEST(MemberResultCallbackTest, TheCallAnswersWhatTheOperationReturns)
{
    for (const int iResult : {0, CV_E_FAILED, CV_E_MISSING, -1})
    {
        // Sets m_iFirstResult by position, so it must stay the first member.
        Answerer oAnswerer{iResult};
        MemberResultCallback<Answerer> oCallback(&oAnswerer, &Answerer::Answer);
        EXPECT_EQ(oCallback.Call(), iResult);
        EXPECT_EQ(oCallback.Call(), 0);
        EXPECT_EQ(oAnswerer.m_iCalls, 2);
    }
}

TEST(MemberResultCallbackTest, WithoutAnObjectOrOperationTheCallFails)
{
    Answerer oAnswerer;
    EXPECT_EQ(MemberResultCallback<Answerer>(nullptr, &Answerer::Answer).Call(), CV_E_FAILED);
    EXPECT_EQ(MemberResultCallback<Answerer>(&oAnswerer, nullptr).Call(), CV_E_FAILED);
    EXPECT_EQ(oAnswerer.m_iCalls, 0);
}
