/*
 * Pushes numbered entries through a log with a fixed limit and reads back what it kept, then
 * watches shared_ptr use counts to see when the log lets go of what it held.
 */
#include "Corvane/Core/RingLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Corvane::Core::RingLog;

namespace
{

// Reads by index, where 0 is the oldest entry, so one comparison checks both order and size.
std::vector<int> Entries(const RingLog<int>& oLog)
{
    std::vector<int> vEntries;
    for (std::size_t u = 0; u < oLog.size(); ++u)
    {
        vEntries.push_back(oLog[u]);
    }
    return vEntries;
}

} // namespace

TEST(RingLogTest, KeepsTheLatestEntriesOldestFirst)
{
    struct Case
    {
        std::size_t uLimit;
        int iAdded;
        std::vector<int> vKept;
    };
    // With limit 3 and 8 added, entries 1 to 5 have been dropped; with limit 0 nothing is ever
    // kept.
    const Case aCases[] = {
        {3, 0, {}},        {3, 2, {1, 2}}, {3, 3, {1, 2, 3}}, {3, 4, {2, 3, 4}},
        {3, 8, {6, 7, 8}}, {1, 5, {5}},    {0, 4, {}},
    };
    for (const Case& oCase : aCases)
    {
        RingLog<int> oLog(oCase.uLimit);
        for (int i = 1; i <= oCase.iAdded; ++i)
        {
            oLog.push_back(i);
        }
        EXPECT_EQ(Entries(oLog), oCase.vKept) << oCase.uLimit << " " << oCase.iAdded;
        EXPECT_EQ(oLog.empty(), oCase.vKept.empty());
    }
}

TEST(RingLogTest, AClearedLogLetsGoOfItsEntriesAndStartsAgain)
{
    RingLog<std::shared_ptr<int>> oLog(2);
    const auto pFirst = std::make_shared<int>(1);
    const auto pSecond = std::make_shared<int>(2);
    oLog.push_back(pFirst);
    oLog.push_back(pSecond);
    oLog.push_back(pSecond); // past the count: the first goes
    EXPECT_EQ(pFirst.use_count(), 1);
    // The local pointer and two entries, as pSecond was pushed twice.
    EXPECT_EQ(pSecond.use_count(), 3);

    oLog.clear();
    EXPECT_TRUE(oLog.empty());
    EXPECT_EQ(pSecond.use_count(), 1);
    oLog.push_back(pFirst);
    ASSERT_EQ(oLog.size(), 1u);
    EXPECT_EQ(oLog[0], pFirst);
}
