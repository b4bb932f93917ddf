#include "Platform/RakNet/ReadyEvent.h"

#include <gtest/gtest.h>

using RakNet::ReadyEvent;

TEST(ReadyEventTest, AnEventLivesFromItsFirstSetUntilItIsDeleted)
{
    ReadyEvent* pEvents = ReadyEvent::GetInstance();
    EXPECT_FALSE(pEvents->IsEventSet(0));
    EXPECT_FALSE(pEvents->DeleteEvent(0));
    EXPECT_TRUE(pEvents->SetEvent(3, true));
    EXPECT_TRUE(pEvents->SetEvent(0, false));
    EXPECT_TRUE(pEvents->IsEventSet(3));
    EXPECT_FALSE(pEvents->IsEventSet(0));
    EXPECT_TRUE(pEvents->HasEvent(0));
    ASSERT_EQ(pEvents->GetEventListSize(), 2u);
    EXPECT_EQ(pEvents->GetEventAtIndex(0), 0);
    EXPECT_EQ(pEvents->GetEventAtIndex(1), 3);
    EXPECT_EQ(pEvents->GetEventAtIndex(2), -1);
    EXPECT_TRUE(pEvents->DeleteEvent(3));
    EXPECT_FALSE(pEvents->IsEventSet(3));
    EXPECT_EQ(pEvents->GetEventListSize(), 1u);
    ReadyEvent::DestroyInstance(pEvents);
}
