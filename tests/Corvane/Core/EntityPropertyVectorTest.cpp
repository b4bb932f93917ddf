/*
 * Checks who deletes the links held by an EntityPropertyVector. A CountedLink raises a shared
 * counter when built and lowers it when destroyed, so a test can let a list go out of scope and
 * read from the counter which links went with it. The counter is shared by the tests, and each
 * sets it to zero before making its first link.
 */
#include "Corvane/Core/EntityPropertyVector.h"

#include <gtest/gtest.h>

#include <memory>

using Corvane::Core::EntityProperty;
using Corvane::Core::EntityPropertyVector;

namespace
{

int s_iLiveLinks = 0;

// A typed link that counts the live ones.
class CountedLink : public EntityProperty
{
public:
    CountedLink() { ++s_iLiveLinks; }
    // Has to count as well: the implicit copy constructor would not, while the destructor would
    // still subtract the copy.
    CountedLink(const CountedLink& oOther) : EntityProperty(oOther) { ++s_iLiveLinks; }
    ~CountedLink() override { --s_iLiveLinks; }
    EntityProperty* Clone() const override { return new CountedLink(*this); }
    static EntityProperty* Make() { return new CountedLink(); }
};

} // namespace

TEST(EntityPropertyVectorTest, AnOwningListDeletesItsLinksAndABorrowingOneDoesNot)
{
    s_iLiveLinks = 0;
    auto pKept = std::make_unique<CountedLink>();
    {
        EntityPropertyVector oOwning(true, &CountedLink::Make);
        oOwning.Add(new CountedLink());
        EntityPropertyVector oBorrowing(false, &CountedLink::Make);
        oBorrowing.Add(pKept.get());
        EXPECT_EQ(s_iLiveLinks, 2);
    }
    // Just pKept is left: the owning list deleted its link, the borrowing one spared the link that
    // the unique_ptr holds.
    EXPECT_EQ(s_iLiveLinks, 1);
}

TEST(EntityPropertyVectorTest, CopiesOfAnOwningListOwnCopiesOfItsTypedLinks)
{
    s_iLiveLinks = 0;
    EntityPropertyVector oList(true, &CountedLink::Make);
    oList.Rebuild({5, 6});
    {
        const EntityPropertyVector oCopy = oList;
        ASSERT_EQ(oCopy.GetCount(), 2u);
        EXPECT_NE(oCopy.GetLink(0), oList.GetLink(0));
        EXPECT_EQ(oCopy.GetLink(1)->GetUID(), 6u);
        EXPECT_NE(dynamic_cast<CountedLink*>(oCopy.GetLink(0)), nullptr);
        EXPECT_EQ(s_iLiveLinks, 4);
    }
    EXPECT_EQ(s_iLiveLinks, 2);
}

TEST(EntityPropertyVectorTest, RebuildingMakesLinksTheListOwns)
{
    s_iLiveLinks = 0;
    CountedLink oOutside;
    {
        EntityPropertyVector oList(false, &CountedLink::Make);
        oList.Add(&oOutside);
        // Switches the list from borrowing to owning. Three new links and oOutside make 4;
        // oOutside lives on the stack, so the list must let go of it without deleting it.
        oList.Rebuild({1, 2, 3});
        EXPECT_TRUE(oList.OwnsLinks());
        EXPECT_EQ(oList.GetCount(), 3u);
        EXPECT_EQ(s_iLiveLinks, 4);
    }
    EXPECT_EQ(s_iLiveLinks, 1);
    EXPECT_EQ(oOutside.GetUID(), 0u);
}
