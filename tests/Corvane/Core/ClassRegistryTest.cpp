#include "Corvane/Core/ClassRegistry.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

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
};

class GameThing : public BaseThing
{
public:
    int Kind() const override { return 2; }
};

void* CreateBaseThing()
{
    return new BaseThing();
}

void* CreateGameThing()
{
    return static_cast<BaseThing*>(new GameThing());
}

// Records of an engine class and of a game class derived from it, new for each run of a test: the registry
// keeps what it registered until the process ends, so a test run again needs records it has not seen. The
// records live as long, as registered records do.
std::pair<const Core::TYPE_INFO*, const Core::TYPE_INFO*> MakeThingRecords()
{
    static std::vector<std::unique_ptr<Core::TYPE_INFO>> s_vRecords;
    s_vRecords.push_back(
        std::make_unique<Core::TYPE_INFO>("BaseThing", nullptr, nullptr, 0, &CreateBaseThing));
    const Core::TYPE_INFO* pBase = s_vRecords.back().get();
    s_vRecords.push_back(std::make_unique<Core::TYPE_INFO>("GameThing", pBase, nullptr, 0));
    return {pBase, s_vRecords.back().get()};
}

} // namespace

TEST(ClassRegistryTest, AnOverloadMakesTheGameClassInPlaceOfTheEngineClass)
{
    const auto [pBase, pGame] = MakeThingRecords();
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
