/*
 * Builds path actors directly in memory, and registers the path components for tests that load a
 * level instead. The actor MakePath returns owns its points and their components, so the caller
 * keeps the whole tree alive through one pointer.
 */
#include "tests/Support/Racing/PathActors.h"

#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <string>

using Corvane::Core::StringId;
using Corvane::GameServices::Actor;
using Corvane::GameServices::CreationDesc;

namespace PathTesting
{

std::unique_ptr<Actor> MakePath(const PathSpec& oSpec, const char* szName)
{
    // The path has id 1 and point i has id i + 2, so three points get 2, 3 and 4. Two paths made
    // here share the same ids.
    auto pPath = std::make_unique<Actor>(StringId(szName), 1, nullptr);
    if (oSpec.bPathComponent)
    {
        auto* pComponent = pPath->AddComponent(std::make_unique<RcFastPathComp>(*pPath, CreationDesc()));
        SetProperty<bool>(*pComponent, "Loop", oSpec.bLoop);
    }
    for (std::size_t i = 0; i < oSpec.vPoints.size(); ++i)
    {
        const std::string sName = std::string(szName) + "_" + std::to_string(i);
        auto* pPoint = pPath->AddChild(
            std::make_unique<Actor>(StringId(sName), static_cast<std::uint32_t>(i + 2), nullptr));
        pPoint->SetPos(oSpec.vPoints[i]);
        // With three points and one value, just the first point gets a value component; surplus
        // values are ignored.
        if (i < oSpec.vValues.size())
        {
            auto* pValue =
                pPoint->AddComponent(std::make_unique<RcFastValuePathComp>(*pPoint, CreationDesc()));
            SetProperty<float>(*pValue, "Value", oSpec.vValues[i]);
        }
    }
    return pPath;
}

// Has to run before a test loads its level.
void PathLevelTest::SetUp()
{
    EngineFixture::SetUp();
    Corvane::GameServices::ObjectFactory& oFactory = Corvane::GameServices::ObjectFactory::GetInstance();
    oFactory.RegisterComponentIntern(new Corvane::GameServices::ComponentCreator<RcFastPathComp>(),
                                     "RcFastPathComp");
    oFactory.RegisterComponentIntern(new Corvane::GameServices::ComponentCreator<RcFastValuePathComp>(),
                                     "RcFastValuePathComp");
}

} // namespace PathTesting
