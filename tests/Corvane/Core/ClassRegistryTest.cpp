#include "Corvane/Core/ClassRegistry.h"

#include "Corvane/Core/ResultCode.h"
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

namespace
{

class BaseThing
{
public:
    virtual ~BaseThing() = default;
    virtual int Kind() const { return 1; }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        static const Core::TYPE_INFO s_oRecord("BaseThing", nullptr, nullptr, 0,
                                               [] { return (void*)new BaseThing(); });
        return &s_oRecord;
    }
};

class GameThing : public BaseThing
{
public:
    int Kind() const override { return 2; }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        static const Core::TYPE_INFO s_oRecord("GameThing", BaseThing::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
};

void* CreateGameThing()
{
    return static_cast<BaseThing*>(new GameThing());
}

} // namespace

TEST(ClassRegistryTest, AnOverloadMakesTheGameClassInPlaceOfTheEngineClass)
{
    const Core::TYPE_INFO* pBase = BaseThing::GetStaticTypeInfo();
    const Core::TYPE_INFO* pGame = GameThing::GetStaticTypeInfo();
    // Neither class registered yet: no overload.
    EXPECT_EQ(Core::ClassRegistry::Overload(pBase->GetId(), pGame->GetId()), CV_E_FAILED);
    EXPECT_EQ(Core::ClassRegistry::Register(pBase), 0);
    EXPECT_EQ(Core::ClassRegistry::Register(pBase), Core::ClassRegistry::s_iAlreadyDone);
    EXPECT_EQ(Core::ClassRegistry::Register(pGame), 0);
    EXPECT_EQ(Core::ClassRegistry::Register(nullptr), CV_E_FAILED);
    EXPECT_EQ(Core::ClassRegistry::Find(pGame->GetId()), pGame);
    // The base does not descend from the game class.
    EXPECT_EQ(Core::ClassRegistry::Overload(pGame->GetId(), pBase->GetId()), CV_E_FAILED);

    pGame->SetCreateFunction(&CreateGameThing);
    EXPECT_EQ(Core::ClassRegistry::Overload(pBase->GetId(), pGame->GetId()), 0);
    EXPECT_EQ(Core::ClassRegistry::Overload(pBase->GetId(), pGame->GetId()),
              Core::ClassRegistry::s_iAlreadyDone);
    EXPECT_EQ(Core::ClassRegistry::GetOverload(pBase), pGame);
    const std::unique_ptr<BaseThing> pThing(static_cast<BaseThing*>(Core::ClassRegistry::New(pBase)));
    ASSERT_NE(pThing, nullptr);
    EXPECT_EQ(pThing->Kind(), 2);
}
