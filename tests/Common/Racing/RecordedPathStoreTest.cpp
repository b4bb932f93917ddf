/*
 * Checks that a second Create fails and leaves the first store in place, and that Destroy clears
 * the global pointer, may be repeated and makes room for a new store.
 */
#include "Common/Racing/RecordedPathStore.h"
#include "Corvane/Core/ResultCode.h"

#include <gtest/gtest.h>

TEST(RecordedPathStoreTest, OneStoreExistsAtATime)
{
    EXPECT_EQ(RecordedPathStore::Create(), 0);
    RecordedPathStore* pStore = g_pRecordedPathStore;
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(RecordedPathStore::Create(), CV_E_FAILED);
    EXPECT_EQ(g_pRecordedPathStore, pStore);
    RecordedPathStore::Destroy();
    EXPECT_EQ(g_pRecordedPathStore, nullptr);
    RecordedPathStore::Destroy(); // nothing to destroy
    EXPECT_EQ(RecordedPathStore::Create(), 0);
    RecordedPathStore::Destroy();
}
