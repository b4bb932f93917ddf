/*
 * Formats wide and narrow text from a list of arguments that know their own types, so a directive
 * can be checked against its argument. Mismatches go to the DataCheck reports, which the tests
 * count.
 */
#include "Corvane/Core/WSprintf.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Corvane;

namespace
{

class WSprintfTest : public testing::Test
{
protected:
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(WSprintfTest, NumbersAndTextsTakeTheirDirectivesWidthsAndPadding)
{
    // Holds percent signs to show that inserted text is copied and not read as a format.
    const std::u16string sName = u"%1 %%Cancel%%";
    EXPECT_EQ(WSprintf(u"%2d'%02d''%02d", {2, 3, 45}), u" 2'03''45");
    EXPECT_EQ(WSprintf(u"%2d'%02d''%02d", {12, 0, 5}), u"12'00''05");
    EXPECT_EQ(WSprintf(u"/%d", {4}), u"/4");
    EXPECT_EQ(WSprintf(u"%i", {-7}), u"-7");
    // The sign counts towards the width: -5 in three places is "-05" or " -5".
    EXPECT_EQ(WSprintf(u"%03d|%3d|%u", {-5, -5, 7u}), u"-05| -5|7");
    // The lowest value has no positive counterpart in its type, so it cannot simply be negated.
    EXPECT_EQ(WSprintf(u"%d", {LLONG_MIN}), u"-9223372036854775808");
    EXPECT_EQ(WSprintf(u"100%% %s!", {sName}), u"100% %1 %%Cancel%%!");
    EXPECT_EQ(Sprintf("Line%d", {10}), "Line10");
    EXPECT_EQ(Sprintf("pos%d|%s", {3, "idle"}), "pos3|idle");
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// A format the arguments do not fit is written as it stands where it does not fit, and reported; an
// argument never changes what the format does.
TEST_F(WSprintfTest, AMismatchIsReportedAndLeavesTheDirectiveAsItStands)
{
    struct Case
    {
        std::u16string sOut;
        const char16_t* szExpected;
    };
    // A mismatched argument is used up, so in the third row 2 goes to the second directive; the
    // unknown %x uses none, so 3 is left for %d.
    const Case aCases[] = {
        {WSprintf(u"%d and %d", {1}), u"1 and %d"},
        {WSprintf(u"%s", {5}), u"%s"},
        {WSprintf(u"%d|%d", {u"x", 2}), u"%d|2"},
        {WSprintf(u"%x %d", {3}), u"%x 3"},
        {WSprintf(u"%", {}), u"%"},
        {WSprintf(u"%s", {"bytes"}), u"%s"},
        {WSprintf(u"none", {1}), u"none"},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oCase.sOut, oCase.szExpected);
    }
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 7u);
}
