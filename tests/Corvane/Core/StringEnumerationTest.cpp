/*
 * Checks an enumeration whose choices are rows of a table, here Low 0, Medium 1 and High 7, closed
 * by an end mark at index 3. Value and index are separate: value 7 sits at index 2. The generic
 * form refers to the same table instead of the concrete type.
 */
#include "Corvane/Core/StringEnumeration.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

TEST(StringEnumerationTest, AValueGivesItsTableIndexAndUnknownValuesTheEndMark)
{
    struct Case
    {
        int iValue;
        int iIndex;
        const char* szName;
    };
    const Case aCases[] = {
        {0, 0, "Low"}, {1, 1, "Medium"}, {7, 2, "High"}, {3, 3, ""}, {2, 3, ""}, {-1, 3, ""},
    };
    for (const Case& oCase : aCases)
    {
        const TestGear oGear(oCase.iValue);
        EXPECT_EQ(oGear.GetEntryIndex(), oCase.iIndex) << oCase.iValue;
        EXPECT_EQ(oGear.GetName().GetString(), oCase.szName) << oCase.iValue;
        // An unknown value is not kept: built from 3, the object has the end mark's index, an
        // empty name and the number 0.
        EXPECT_EQ(static_cast<int>(oGear), oCase.iIndex == 3 ? 0 : oCase.iValue) << oCase.iValue;
    }
}

TEST(StringEnumerationTest, TheEndMarkIsNoChoice)
{
    TestGear oGear(7);
    EXPECT_EQ(oGear.FindElement("High"), &TestGear::s_aTable[2]);
    EXPECT_EQ(oGear.FindElement("The end"), nullptr);
    EXPECT_EQ(oGear.FindElement("Nope"), nullptr);
    EXPECT_FALSE(oGear.SetEntryIndex(3));
    EXPECT_FALSE(oGear.SetEntryIndex(-1));
    // The refused indices 3 and -1 left the earlier choice in place.
    EXPECT_EQ(oGear.GetEntryIndex(), 2);
    EXPECT_TRUE(oGear.SetEntryIndex(0));
    EXPECT_EQ(static_cast<int>(oGear), 0);
}

TEST(StringEnumerationTest, TheGenericCopyKeepsTableCountAndChoice)
{
    const Core::GenericStringEnum oGeneric = TestGear(1);
    EXPECT_EQ(oGeneric.GetTable(), TestGear::s_aTable);
    // The count takes in the end mark: three choices and one more.
    EXPECT_EQ(oGeneric.SizeOf(), 4u);
    EXPECT_EQ(oGeneric.GetName(), Core::StringId("Medium"));
    EXPECT_EQ(oGeneric.GetIndex(7), 2);

    const Core::GenericStringEnum oEmpty;
    EXPECT_EQ(oEmpty.GetEntry(), nullptr);
    EXPECT_EQ(oEmpty.FindElement("Low"), nullptr);
    EXPECT_EQ(static_cast<int>(oEmpty), 0);
}
