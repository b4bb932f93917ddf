#pragma once
// Progress paths for the tests: a multi-section path actor built in a level from sections given as point
// lists and the indices of the sections before and after each, then started as the level starts it.

#include "Corvane/Math/Vector3.h"

#include <vector>

class RcMultiPath;
class RcMultiPathSection;

namespace Corvane::GameServices
{
class Level;
}

namespace PathTesting
{

struct SectionSpec
{
    std::vector<Corvane::Math::Vector3> vPoints; // world positions, in driving order
    std::vector<int> viBefore;                   // indices of the sections that lead into this one
    std::vector<int> viAfter;                    // and of those that follow it
    std::vector<float> vValues;                  // point values of a value path; 0 for points beyond
};

struct SectionGraph
{
    RcMultiPath* pMultiPath = nullptr;
    std::vector<RcMultiPathSection*> vSections; // in the order given
};

// Points along a straight line from vFrom, iCount of them fStep metres apart in direction vDirection (unit).
std::vector<Corvane::Math::Vector3> Straight(const Corvane::Math::Vector3& vFrom,
                                             const Corvane::Math::Vector3& vDirection, int iCount,
                                             float fStep);

// The multi-section path with its sections as children of its actor, "FirstSection" the section of index
// iFirst (-1: none), started in the level.
SectionGraph BuildSectionGraph(Corvane::GameServices::Level& oLevel,
                               const std::vector<SectionSpec>& vSections, int iFirst,
                               bool bValuePath = false);

} // namespace PathTesting
