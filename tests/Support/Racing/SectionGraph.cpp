/*
 * Turns section specs given as plain index lists into a tree of actors: a root with the path
 * component, one child per section and one grandchild per point. Sections refer to each other by
 * actor UID, so the builder creates all the actors first and translates indices into UIDs in a
 * second pass. The level starts the tree only after the last property is written.
 */
#include "tests/Support/Racing/SectionGraph.h"

#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "tests/Support/Racing/PathActors.h"

#include <memory>
#include <string>

using namespace Corvane;

namespace PathTesting
{

namespace
{

// The static_cast recovers the concrete type from what AddComponent returns, so callers can set
// properties on it; the actor takes the component over through the unique_ptr.
template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

// Every index must lie within vActors, as no range check is made; an empty list gives an empty
// property vector.
Core::EntityPropertyVector Links(const std::vector<int>& viSections,
                                 const std::vector<GameServices::Actor*>& vActors)
{
    Core::EntityPropertyVector oLinks;
    for (int i : viSections)
    {
        oLinks.Add(new Core::EntityProperty(vActors[static_cast<std::size_t>(i)]->GetUID()));
    }
    return oLinks;
}

} // namespace

std::vector<Math::Vector3> Straight(const Math::Vector3& vFrom, const Math::Vector3& vDirection, int iCount,
                                    float fStep)
{
    std::vector<Math::Vector3> vPoints;
    for (int i = 0; i < iCount; ++i)
    {
        // Each point is computed from the start, not from its predecessor, so rounding does not
        // add up: a step of 10 gives offsets 0, 10, 20.
        vPoints.push_back(vFrom + vDirection * (fStep * static_cast<float>(i)));
    }
    return vPoints;
}

SectionGraph BuildSectionGraph(GameServices::Level& oLevel, const std::vector<SectionSpec>& vSections,
                               int iFirst, bool bValuePath)
{
    SectionGraph oGraph;
    GameServices::Actor* pRoot = oLevel.CreateActor("Multipath", nullptr);
    oGraph.pMultiPath = Add<RcMultiPath>(*pRoot);
    std::vector<GameServices::Actor*> vActors;
    for (std::size_t i = 0; i < vSections.size(); ++i)
    {
        GameServices::Actor* pSection = oLevel.CreateActor(("Section" + std::to_string(i)).c_str(), pRoot);
        vActors.push_back(pSection);
        oGraph.vSections.push_back(Add<RcMultiPathSection>(*pSection));
        for (std::size_t k = 0; k < vSections[i].vPoints.size(); ++k)
        {
            GameServices::Actor* pPoint = oLevel.CreateActor(("pt_" + std::to_string(k)).c_str(), pSection);
            pPoint->SetPos(vSections[i].vPoints[k]);
            auto* pValue = Add<RcFastValuePathComp>(*pPoint);
            SetProperty<float>(*pValue, "Value",
                               k < vSections[i].vValues.size() ? vSections[i].vValues[k] : 0.0f);
        }
    }
    // A section may name a later one, such as 0 followed by 1, whose UID exists only once the
    // first loop is done.
    for (std::size_t i = 0; i < vSections.size(); ++i)
    {
        SetProperty(*oGraph.vSections[i], "SectionsBefore", Links(vSections[i].viBefore, vActors));
        SetProperty(*oGraph.vSections[i], "SectionsAfter", Links(vSections[i].viAfter, vActors));
    }
    if (iFirst >= 0)
    {
        SetProperty(*oGraph.pMultiPath, "FirstSection",
                    Core::EntityProperty(vActors[static_cast<std::size_t>(iFirst)]->GetUID()));
    }
    SetProperty(*oGraph.pMultiPath, "ValuePath", bValuePath);
    oLevel.CatchUp(*pRoot);
    return oGraph;
}

} // namespace PathTesting
