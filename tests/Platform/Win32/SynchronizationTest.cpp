/*
 * Checks that a mutex counts how often its owner took it, keeps other threads out until the last
 * release, and that null handles are refused.
 */
#include "Platform/Win32/Synchronization.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SynchronizationTest, AMutexIsOwnedByItsThreadAsOftenAsItWasTaken)
{
    HANDLE hMutex = CreateMutexA(nullptr, 0, nullptr);
    ASSERT_NE(hMutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(hMutex, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(hMutex, 0), WAIT_OBJECT_0); // taken again by its owner
    // Both start values differ from the expected results, so the checks notice if the thread never
    // set them.
    DWORD uOtherWait = WAIT_FAILED;
    BOOL bOtherRelease = 1;
    std::thread oOther(
        [&]
        {
            // The owner releases only after the join, so an INFINITE wait here would hang the
            // test.
            uOtherWait = WaitForSingleObject(hMutex, 10);
            bOtherRelease = ReleaseMutex(hMutex);
        });
    oOther.join();
    EXPECT_EQ(uOtherWait, WAIT_TIMEOUT);
    EXPECT_EQ(bOtherRelease, 0); // not its owner
    EXPECT_NE(ReleaseMutex(hMutex), 0);
    EXPECT_NE(ReleaseMutex(hMutex), 0);
    EXPECT_EQ(ReleaseMutex(hMutex), 0); // released as often as taken
    std::thread oNext(
        [&]
        {
            uOtherWait = WaitForSingleObject(hMutex, 10);
            ReleaseMutex(hMutex);
        });
    oNext.join();
    EXPECT_EQ(uOtherWait, WAIT_OBJECT_0);
    EXPECT_NE(CloseHandle(hMutex), 0);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(CloseHandle(nullptr), 0);
}
