#include "Corvane/Core/ClassRegistry.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

TEST(ClassRegistryTest, NewMakesAnObjectOnlyForAClassWithACreationFunction)
{
    const std::unique_ptr<Graphics::Material> pMaterial(
        static_cast<Graphics::Material*>(Core::ClassRegistry::New(Graphics::Material::GetStaticTypeInfo())));
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetTypeInfo(), Graphics::Material::GetStaticTypeInfo());
    EXPECT_EQ(Core::ClassRegistry::New(Graphics::GraphNode::GetStaticTypeInfo()), nullptr);
    EXPECT_EQ(Core::ClassRegistry::New(nullptr), nullptr);
}
