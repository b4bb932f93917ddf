#pragma once
// Path actors for the path tests: an actor with an RcFastPathComp whose children are the points, each
// with an RcFastValuePathComp when values are given. The actors belong to no level. Tests that load their
// paths from a level file of their own take the PathLevelTest fixture.

#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace PathTesting
{

using Corvane::Core::Testing::SetProperty;

struct PathSpec
{
    PathSpec() = default;
    PathSpec(std::vector<Corvane::Math::Vector3> vPointsIn, bool bLoopIn = false,
             std::vector<float> vValuesIn = {})
        : vPoints(std::move(vPointsIn)), bLoop(bLoopIn), vValues(std::move(vValuesIn))
    {
    }

    std::vector<Corvane::Math::Vector3> vPoints; // local positions of the point actors
    bool bLoop = false;
    std::vector<float> vValues; // the values of the first points; points beyond carry no value component
    bool bPathComponent = true;
};

// The path actor with its point children, in the order given.
std::unique_ptr<Corvane::GameServices::Actor> MakePath(const PathSpec& oSpec, const char* szName = "Path");

// The engine fixture with both path classes known to the object factory, as a level file of paths needs.
class PathLevelTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override;
};

} // namespace PathTesting
