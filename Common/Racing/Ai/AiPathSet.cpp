#include "Common/Racing/Ai/AiPathSet.h"

#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <algorithm>
#include <cfloat>
#include <string>

using Corvane::GameServices::Actor;
using Corvane::GameServices::ObjectFactory;
using Corvane::Math::Vector3;

namespace
{

// The level's own racing lines, used when the race gives no list.
std::vector<RcFastPathComp*> FindNumberedPaths()
{
    std::vector<RcFastPathComp*> vPaths;
    for (int i = 1; i <= AiPathSet::MAX_PATHS; ++i)
    {
        const Actor* pActor =
            ObjectFactory::GetActorByName(Corvane::Core::StringId("AIPath" + std::to_string(i)));
        RcFastPathComp* pPath = pActor ? pActor->GetComponent<RcFastPathComp>() : nullptr;
        if (pPath)
        {
            vPaths.push_back(pPath);
        }
    }
    return vPaths;
}

// The border of that name, closed when its line is, or null when the level has no actor of that name.
std::unique_ptr<FastPath> MakeBorder(const std::string& sName, bool bLoop)
{
    const Actor* pActor = ObjectFactory::GetActorByName(Corvane::Core::StringId(sName));
    if (!pActor)
    {
        return nullptr;
    }
    auto pBorder = std::make_unique<FastPath>(*pActor);
    pBorder->SetLoop(bLoop);
    return pBorder;
}

} // namespace

AiPathSet::AiPathSet() = default;

AiPathSet::~AiPathSet() = default;

void AiPathSet::Build(const std::vector<RcFastPathComp*>& vPathList)
{
    Clear();
    const std::vector<RcFastPathComp*> vSource = vPathList.empty() ? FindNumberedPaths() : vPathList;
    for (const RcFastPathComp* pPath : vSource)
    {
        if (m_iCount == MAX_PATHS)
        {
            break;
        }
        if (pPath)
        {
            Add(*pPath);
        }
    }
}

// With every path taken, the nearest of those shared by the fewest pilots: a field larger than the set then
// spreads over all its lines instead of lining up on the one nearest the back of the grid, where six trucks
// on one line met in a scrum at the start and pushed each other off the road.
int AiPathSet::AssignNearestPath(const Vector3& vPosition, const FastValuePath*& rpPath)
{
    int iSlot = -1;
    float fBest = FLT_MAX;
    for (int i = 0; i < m_iCount; ++i)
    {
        const float fDistance = SquaredDistanceTo(i, vPosition);
        const bool bLessShared = iSlot >= 0 && m_aiPilots[i] < m_aiPilots[iSlot];
        const bool bAsShared = iSlot < 0 || m_aiPilots[i] == m_aiPilots[iSlot];
        if (bLessShared || (bAsShared && fDistance < fBest))
        {
            iSlot = i;
            fBest = fDistance;
        }
    }
    rpPath = GetCentrePath(iSlot);
    if (iSlot >= 0)
    {
        m_abFree[iSlot] = false;
        ++m_aiPilots[iSlot];
    }
    return iSlot;
}

const FastValuePath* AiPathSet::GetCentrePath(int iSlot) const
{
    return IsSlot(iSlot) ? m_apCentrePaths[iSlot].get() : nullptr;
}

const FastPath* AiPathSet::GetLeftBorder(int iSlot) const
{
    return IsSlot(iSlot) ? m_apLeftBorders[iSlot].get() : nullptr;
}

const FastPath* AiPathSet::GetRightBorder(int iSlot) const
{
    return IsSlot(iSlot) ? m_apRightBorders[iSlot].get() : nullptr;
}

void AiPathSet::Clear()
{
    m_iCount = 0;
    m_abFree.fill(false);
    m_aiPilots.fill(0);
    for (int i = 0; i < MAX_PATHS; ++i)
    {
        m_apCentrePaths[i].reset();
        m_apLeftBorders[i].reset();
        m_apRightBorders[i].reset();
    }
}

void AiPathSet::Add(const RcFastPathComp& oPath)
{
    const Actor& oActor = oPath.GetOwner();
    const std::string& sName = oActor.GetName().GetString();
    // A line keeps its own Loop: closing an open road's line and borders adds a chord from the end back to
    // the start that lies on the border itself but runs the other way, and a driver whose border place
    // fell on it took the road for the far side of that border and was pushed off the road.
    m_apCentrePaths[m_iCount] = std::make_unique<FastValuePath>(oActor);
    const bool bLoop = oPath.IsLoop();
    m_apCentrePaths[m_iCount]->SetLoop(bLoop);
    m_abFree[m_iCount] = true;
    m_apLeftBorders[m_iCount] = MakeBorder(sName + "_Left", bLoop);
    m_apRightBorders[m_iCount] = MakeBorder(sName + "_Right", bLoop);
    ++m_iCount;
}

float AiPathSet::SquaredDistanceTo(int iSlot, const Vector3& vPosition) const
{
    const FastValuePath& oPath = *m_apCentrePaths[iSlot];
    const int iCount = oPath.GetPointCount();
    if (iCount == 0)
    {
        return 0.0f;
    }
    // A looped line's last segment closes it back to its first point; an open line's chord is no road.
    const int iSegments = oPath.IsLoop() ? iCount : std::max(iCount - 1, 1);
    float fNearest = FLT_MAX;
    for (int k = 0; k < iSegments; ++k)
    {
        const Vector3& vNext = oPath.GetPoint(k + 1 < iCount ? k + 1 : 0);
        const float fDistance = PointSegmentDistanceSquared(oPath.GetPoint(k), vNext, vPosition);
        if (fDistance < fNearest)
        {
            fNearest = fDistance;
        }
    }
    return fNearest;
}
