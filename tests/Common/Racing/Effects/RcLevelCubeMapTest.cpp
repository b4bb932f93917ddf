/*
 * Checks that cube maps enter a shared list when constructed and leave it when destroyed, the rest
 * keeping their order.
 */
#include "Common/Racing/Effects/RcLevelCubeMap.h"

#include "Corvane/GameServices/Actor.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Corvane;

using RcLevelCubeMapTest = Core::Testing::EngineFixture;

TEST_F(RcLevelCubeMapTest, EveryCubeMapIsListedWhileItExistsInTheOrderMade)
{
    // The list is shared by the whole process, so positions are counted from the size found here.
    const std::size_t uBefore = RcLevelCubeMap::GetCubeMaps().size();
    GameServices::Actor oActor("Sky", 3, nullptr);
    auto pFirst = std::make_unique<RcLevelCubeMap>(oActor, GameServices::CreationDesc());
    auto pSecond = std::make_unique<RcLevelCubeMap>(oActor, GameServices::CreationDesc());
    const auto& vCubeMaps = RcLevelCubeMap::GetCubeMaps();
    ASSERT_EQ(vCubeMaps.size(), uBefore + 2);
    EXPECT_EQ(vCubeMaps[uBefore], pFirst.get());
    EXPECT_EQ(vCubeMaps[uBefore + 1], pSecond.get());
    EXPECT_TRUE(pFirst->GetCubeMap().GetPath().IsEmpty());
    // Destroying the first moves the second down into its place.
    pFirst.reset();
    EXPECT_EQ(RcLevelCubeMap::GetCubeMaps().size(), uBefore + 1);
    EXPECT_EQ(RcLevelCubeMap::GetCubeMaps()[uBefore], pSecond.get());
}
