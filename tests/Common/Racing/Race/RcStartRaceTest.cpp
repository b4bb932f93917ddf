#include "Common/Racing/Race/RcStartRace.h"

#include "Common/Racing/Race/RcStartPos.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;

namespace
{

class RcStartRaceTest : public Core::Testing::EngineFixture
{
protected:
    void TearDown() override
    {
        m_pOtherLevel.reset();
        m_pLevel.reset();
        EngineFixture::TearDown();
    }

    static RcStartRace* AddGrid(GameServices::Level& oLevel, const char* szName)
    {
        return AddTo<RcStartRace>(*oLevel.CreateActor(szName, nullptr));
    }
    // A start position with that Id under the grid, named after its place among the grid's children.
    void AddPosition(RcStartRace& oGrid, int iId)
    {
        GameServices::Actor* pPosition = m_pLevel->CreateActor(
            ("Place" + std::to_string(oGrid.GetOwner().GetChildren().size())).c_str(), &oGrid.GetOwner());
        SetProperty(*AddTo<RcStartPos>(*pPosition), "Id", iId);
    }

    std::unique_ptr<GameServices::Level> m_pLevel =
        std::make_unique<GameServices::Level>("DATA:/LEVELS/GRID.CLM");
    std::unique_ptr<GameServices::Level> m_pOtherLevel =
        std::make_unique<GameServices::Level>("DATA:/LEVELS/OTHER.CLM");
};

} // namespace

// Only one grid of the race's level runs; a grid of another level and the level's other actors go on.
TEST_F(RcStartRaceTest, TakingTheGridStopsTheLevelsOtherGridsAndStartsThisOne)
{
    RcStartRace* pChosen = AddGrid(*m_pLevel, "Chosen");
    GameServices::Actor& oRival = AddGrid(*m_pLevel, "Rival")->GetOwner();
    GameServices::Actor& oElsewhere = AddGrid(*m_pOtherLevel, "Elsewhere")->GetOwner();
    GameServices::Actor* pProp = m_pLevel->CreateActor("Prop", nullptr);
    for (GameServices::Actor* pActor : {&oRival, &oElsewhere, pProp})
    {
        ASSERT_EQ(pActor->Start(), 0);
    }

    EXPECT_EQ(pChosen->TakeLevelGrid(m_pLevel.get()), 0);

    EXPECT_TRUE(pChosen->GetOwner().IsRunning());
    EXPECT_FALSE(oRival.IsRunning());
    EXPECT_TRUE(oElsewhere.IsRunning());
    EXPECT_TRUE(pProp->IsRunning());
}

// The children are taken in order until the places are full, then sorted by Id: of the two 3s the one met
// last comes first, and the 0 past the last place is left out. A child without a position is skipped.
TEST_F(RcStartRaceTest, ThePositionsThatFitAreSortedByIdTheLastOfEqualIdsFirst)
{
    RcStartRace* pGrid = AddGrid(*m_pLevel, "Grid");
    m_pLevel->CreateActor("Marker", &pGrid->GetOwner());
    const std::vector<int> vIds = {5, 3, 3, 10, 11, 12, 0};
    for (const int iId : vIds)
    {
        AddPosition(*pGrid, iId);
    }
    std::array<RcStartPos*, 7> aPlaces{};
    aPlaces.fill(nullptr);

    ASSERT_EQ(pGrid->CollectStartPositions(std::span(aPlaces).first(6)), 6);

    const std::vector<std::string> vExpected = {"Place3", "Place2", "Place1", "Place4", "Place5", "Place6"};
    for (std::size_t i = 0; i < vExpected.size(); ++i)
    {
        ASSERT_NE(aPlaces[i], nullptr);
        EXPECT_EQ(aPlaces[i]->GetOwner().GetName().GetString(), vExpected[i]) << "place " << i;
    }
    EXPECT_EQ(aPlaces[6], nullptr);
}
