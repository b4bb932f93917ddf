#include "Corvane/Physics/PhysicalMaterialManager.h"

#include <gtest/gtest.h>

#include <cstring>

using Corvane::Physics::PhysicalMaterial;
using Corvane::Physics::PhysicalMaterialManager;

namespace
{

std::uint32_t GroundFlags(const char* szName)
{
    return std::strcmp(szName, "$GROUND") == 0 ? 0x20u : 0x1u;
}

// Each test leaves the manager without a flag function, as the other tests expect it.
class PhysicalMaterialManagerTest : public testing::Test
{
protected:
    void TearDown() override { PhysicalMaterialManager::RegisterGenerateFlagCallback(nullptr); }
};

} // namespace

TEST_F(PhysicalMaterialManagerTest, MaterialsTakeTheirFlagsFromTheRegisteredFunction)
{
    PhysicalMaterialManager& oManager = PhysicalMaterialManager::GetInstance();
    PhysicalMaterial* pGround = oManager.GetMaterial("$GROUND");
    EXPECT_EQ(pGround->GetName(), Corvane::Core::StringId("$GROUND"));
    EXPECT_EQ(pGround->GetFlags(), 0u);
    EXPECT_EQ(oManager.GetMaterial("$GROUND"), pGround);

    PhysicalMaterialManager::RegisterGenerateFlagCallback(&GroundFlags);
    EXPECT_EQ(pGround->GetFlags(), 0x20u);
    EXPECT_EQ(oManager.GetMaterial("$WALL")->GetFlags(), 0x1u);
    EXPECT_EQ(oManager.GenerateFlags("$GROUND"), 0x20u);

    PhysicalMaterialManager::RegisterGenerateFlagCallback(nullptr);
    EXPECT_EQ(pGround->GetFlags(), 0u);
    EXPECT_EQ(oManager.GenerateFlags("$GROUND"), 0u);
}
