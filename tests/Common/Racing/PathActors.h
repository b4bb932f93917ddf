#pragma once
// Path actors for the path tests: an actor with an RcFastPathComp whose children are the points, each
// with an RcFastValuePathComp when values are given. The actors belong to no level.

#include "Common/Racing/RcFastPathComp.h"
#include "Common/Racing/RcFastValuePathComp.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Vector3.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace PathTesting
{

// Sets a property as a level file would.
template <class T>
void SetProperty(Corvane::GameServices::Component& oComponent, const char* szName, const T& oValue)
{
    oComponent.RegisterMyStaticMember();
    const auto* pMember = dynamic_cast<const Corvane::Core::MemberTraits<T>*>(
        Corvane::Core::MemberMap::FindInHierarchy(oComponent.GetTypeInfo(), Corvane::Core::StringId(szName)));
    ASSERT_NE(pMember, nullptr) << szName;
    pMember->SetValue(&oComponent, oValue);
}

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

} // namespace PathTesting
