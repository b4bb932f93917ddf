/*
 * Checks events whose argument slots are laid down by a definition's format, one letter for each.
 * An event refers to its definition and does not copy it, so the definition must outlive the
 * event.
 */
#include "Corvane/Game/Event.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/EventDef.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class EventTest : public testing::Test
{
protected:
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(EventTest, ArgumentsFollowTheDefinitionsFormat)
{
    const Game::EventDef oChanged("VehicleStateChanged", "ii");
    EXPECT_EQ(oChanged.GetName(), Core::StringId("VehicleStateChanged"));
    EXPECT_EQ(oChanged.GetArgumentCount(), 2);
    Game::Event oEvent(oChanged);
    EXPECT_EQ(&oEvent.GetDef(), &oChanged);
    oEvent.SetInt(0, 3);
    oEvent.SetInt(1, 1);
    EXPECT_EQ(oEvent.GetInt(0), 3);
    EXPECT_EQ(oEvent.GetInt(1), 1);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());

    // Only slots 0 and 1 exist: this write and the two reads below add one report each, and the
    // reads give 0.
    oEvent.SetInt(2, 7);
    EXPECT_EQ(oEvent.GetInt(2), 0);
    EXPECT_EQ(oEvent.GetInt(-1), 0);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 3u);
}

TEST_F(EventTest, AFormatTheEngineCannotCarryIsCutAndReported)
{
    struct Case
    {
        const char* szFormat;
        int iArguments;
        std::size_t uReports;
    };
    // "iif" keeps the two slots before the "f", and "iiiii" is cut to four.
    const Case aCases[] = {{"", 0, 0}, {"i", 1, 0}, {"iif", 2, 1}, {"iiiii", 4, 1}};
    for (const Case& oCase : aCases)
    {
        // Cleared before the definition is built, as building it makes the report and the counts
        // would otherwise add up over the rows.
        Core::DataCheck::ClearReports();
        const Game::EventDef oDef("Probe", oCase.szFormat);
        EXPECT_EQ(oDef.GetArgumentCount(), oCase.iArguments) << oCase.szFormat;
        EXPECT_EQ(Core::DataCheck::GetReports().size(), oCase.uReports) << oCase.szFormat;
    }
}
