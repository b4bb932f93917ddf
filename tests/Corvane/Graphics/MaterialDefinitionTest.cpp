#include "Corvane/Graphics/MaterialDefinition.h"

#include "Corvane/Graphics/Material.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Graphics::MaterialDefinition;
using Math::Vector4;

TEST(MaterialDefinitionTest, VectorsAreKeptByNameAndASetReplacesTheValue)
{
    MaterialDefinition oDefinition;
    EXPECT_FALSE(oDefinition.HasVector("ColorStart"));
    EXPECT_EQ(oDefinition.GetVector("ColorStart"), Vector4());

    oDefinition.SetVector("ColorStart", {1.0f, 2.0f, 3.0f, 4.0f});
    oDefinition.SetVector("ColorEnd", {5.0f, 6.0f, 7.0f, 8.0f});
    oDefinition.SetVector("ColorStart", {0.5f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(oDefinition.HasVector("ColorStart"));
    EXPECT_EQ(oDefinition.GetVector("ColorStart"), Vector4(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oDefinition.GetVector("ColorEnd"), Vector4(5.0f, 6.0f, 7.0f, 8.0f));
}

// Many materials read one owner's vectors: the owner's later sets show in each of them, in copies made of
// them, over their own values of the same name, and not once they stop sharing.
TEST(MaterialDefinitionTest, SharedVectorsShowLiveInEverySharerAndItsCopies)
{
    const auto pShared = std::make_shared<MaterialDefinition>();
    Graphics::Material oFirst;
    Graphics::Material oSecond;
    oFirst.GetDefinition().SetVector("ColorStart", {1.0f, 0.0f, 0.0f, 1.0f});
    oFirst.GetDefinition().SetVector("ReflectionScrollI", {9.0f, 9.0f, 9.0f, 9.0f});
    oFirst.GetDefinition().ShareVectors(pShared);
    oSecond.GetDefinition().ShareVectors(pShared);
    Graphics::Material oCopy;
    oCopy.CopyFrom(oSecond);
    EXPECT_FALSE(oSecond.GetDefinition().HasVector("ReflectionScrollI")) << "nothing shared is set yet";

    pShared->SetVector("ReflectionScrollI", {0.0f, 1.0f, 0.0f, 0.0f});
    for (const Graphics::Material* pMaterial : {&oFirst, &oSecond, &oCopy})
    {
        EXPECT_TRUE(pMaterial->GetDefinition().HasVector("ReflectionScrollI"));
        EXPECT_EQ(pMaterial->GetDefinition().GetVector("ReflectionScrollI"), Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(oFirst.GetDefinition().GetVector("ColorStart"), Vector4(1.0f, 0.0f, 0.0f, 1.0f))
        << "its own vectors stay readable";

    oFirst.GetDefinition().ShareVectors(nullptr);
    EXPECT_EQ(oFirst.GetDefinition().GetVector("ReflectionScrollI"), Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(oSecond.GetDefinition().HasVector("ColorStart"));
}
