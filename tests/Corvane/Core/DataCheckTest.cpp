/*
 * Checks what a failing CV_TEST leaves behind: a report with the expression, function, file and
 * context, and an assert count kept apart from the reports. RaceData offers two check sites, which
 * the tests drive with good and bad values before they read the static DataCheck state. The assert
 * answer and the counting of repeats outlast a test, so the fixture resets them in TearDown. The
 * last test stands apart and checks how a function signature is cut down to its qualified name.
 */
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using Corvane::Core::DataCheck;

namespace
{

struct RaceData
{
    static bool Build(int iValue)
    {
        // The report quotes this expression as written and names the function around it, so
        // renaming iValue, RaceData or Build breaks the test that compares them.
        if (!CV_TEST(iValue > 0))
        {
            return false;
        }
        return true;
    }
    // A check site of its own for the silencing test: a silenced site stays silent until the process ends.
    static bool Load(int iValue) { return CV_TEST(iValue > 0); }
};

class DataCheckTest : public testing::Test
{
protected:
    void TearDown() override
    {
        DataCheck::SetAssertAnswer(0);
        DataCheck::SetRepeatsCounted(false);
    }

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(DataCheckTest, FailedCheckReportsExpressionAndQualifiedFunction)
{
    EXPECT_FALSE(RaceData::Build(0));
    auto oReports = DataCheck::GetReports();
    ASSERT_EQ(oReports.size(), 1u);
    EXPECT_EQ(oReports[0].m_sExpression, "iValue > 0");
    // "{anonymous}" is how GCC spells an unnamed namespace in a function signature.
    EXPECT_EQ(oReports[0].m_sFunction, "{anonymous}::RaceData::Build");
    EXPECT_EQ(oReports[0].m_sMessage, "CV_TEST() FAILURE");
    // The file as the repository names it, whichever folder the program was built in.
    EXPECT_EQ(oReports[0].m_sFile, "tests/Corvane/Core/DataCheckTest.cpp");
    EXPECT_EQ(DataCheck::GetAssertCount(), 1);
}

TEST_F(DataCheckTest, PassingCheckReportsNothing)
{
    EXPECT_TRUE(RaceData::Build(3));
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(DataCheckTest, AnswerTwoSilencesTheAssertButNotTheError)
{
    DataCheck::SetAssertAnswer(2);
    RaceData::Load(-1); // asserts, unless an earlier run of this test in the process silenced the site
    // Either 1 or 0, depending on whether the site was already silenced, so the later check
    // compares with this value and not with a fixed number.
    const int iAsserts = DataCheck::GetAssertCount();
    EXPECT_LE(iAsserts, 1);
    RaceData::Load(-1);
    RaceData::Load(-1);
    EXPECT_EQ(DataCheck::GetAssertCount(), iAsserts);
    // Silencing stops the assert alone: all three failures still arrive as reports.
    EXPECT_EQ(DataCheck::GetReports().size(), 3u);
}

// A check made every frame would fill stderr: a site reports once per object (the open scopes), then counts.
TEST_F(DataCheckTest, ASiteFailingAgainForTheSameObjectIsReportedOnceThenCounted)
{
    DataCheck::SetRepeatsCounted(true);
    // Six failures for two objects. The first of Truck_1 and the first of Truck_2 are reported;
    // the other three of Truck_1 and one of Truck_2 make the 4 repeats.
    for (const char* szActor : {"Truck_1", "Truck_1", "Truck_2", "Truck_1", "Truck_2", "Truck_1"})
    {
        // Needs a name so that it lives until the end of the pass; an unnamed temporary would be
        // gone before the check runs.
        const Corvane::Core::DataCheckScope oActor("actor", szActor);
        EXPECT_FALSE(RaceData::Build(0));
    }
    const auto oReports = DataCheck::GetReports();
    ASSERT_EQ(oReports.size(), 2u);
    EXPECT_EQ(oReports[0].m_sContext, "actor Truck_1");
    EXPECT_EQ(oReports[1].m_sContext, "actor Truck_2");
    EXPECT_EQ(DataCheck::GetAssertCount(), 2);
    EXPECT_EQ(DataCheck::GetRepeatCount(), 4);
    EXPECT_EQ(DataCheck::DescribeRepeats(),
              "data checks: 4 repeated reports left out, each check reported once per object");
    // Load tests the same expression as Build, yet counts as a site of its own and adds a third
    // report.
    EXPECT_FALSE(RaceData::Load(0)) << "another site";
    EXPECT_EQ(DataCheck::GetReports().size(), 3u);
    DataCheck::ClearReports();
    EXPECT_EQ(DataCheck::GetRepeatCount(), 0);
    EXPECT_EQ(DataCheck::DescribeRepeats(), "");
    EXPECT_FALSE(RaceData::Build(0));
    EXPECT_EQ(DataCheck::GetReports().size(), 1u) << "reported again once cleared";
    DataCheck::SetRepeatsCounted(false);
    // The same site fails again with no scope open, just as above, but with counting off it is
    // reported a second time.
    EXPECT_FALSE(RaceData::Build(0));
    EXPECT_EQ(DataCheck::GetReports().size(), 2u) << "every failure reported outside the frames";
}

TEST(DataCheckNameTest, QualifiedFunctionNameStripsReturnTypeAndParameters)
{
    struct Case
    {
        const char* szPretty;
        const char* szName;
    };
    // Template parameters are replaced by the types listed after "with": T = RaceData gives "class
    // RaceData", while a built-in type such as int stays bare. The return type std::map<int, int>
    // holds a space between its brackets, so the name cannot simply start after the first space.
    const Case aCases[] = {
        {"static bool RaceData::Build(LuaPlus::LuaObject&)", "RaceData::Build"},
        {"virtual int GwGameEngine::ConfigurePhysics(Corvane::Physics::PhysicsManagerDesc*)",
         "GwGameEngine::ConfigurePhysics"},
        {"bool QelFactory<T>::MorphLoadFromFile(const char*) [with T = RaceData]",
         "QelFactory<class RaceData>::MorphLoadFromFile"},
        {"void Pair<A, B>::Swap() [with A = int; B = Game::Truck]", "Pair<int, class Game::Truck>::Swap"},
        {"std::map<int, int> Foo::Bar() const", "Foo::Bar"},
        {"int main()", "main"},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(DataCheck::QualifiedFunctionName(oCase.szPretty), oCase.szName) << oCase.szPretty;
    }
}
