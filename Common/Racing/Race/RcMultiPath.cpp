#include "Common/Racing/Race/RcMultiPath.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Matrix34.h"

#include <algorithm>
#include <cfloat>

using namespace Corvane;
using Corvane::Math::Vector3;

namespace
{

constexpr float NO_DISTANCE = 1e38f;
constexpr float LOST_SQUARED_DISTANCE = 2500.0f; // 50 m from the path: the racer has lost it
constexpr int MAX_SEARCHED_SECTIONS = 8;
// The window of a cursor's search on its section: segments behind and ahead of it.
constexpr int WINDOW_BEHIND = 1;
constexpr int WINDOW_AHEAD = 2;

// At most N sections in the order they were added: those one incremental search has looked at (which
// bounds the search), or those of one backward route (so that a route never runs round a loop of the
// graph).
template <int N> class SectionList
{
public:
    bool IsFull() const { return m_iCount == N; }
    bool Contains(const RcMultiPathSection* pSection) const
    {
        return std::find(m_apSections.begin(), m_apSections.begin() + m_iCount, pSection) !=
               m_apSections.begin() + m_iCount;
    }
    void Push(const RcMultiPathSection* pSection)
    {
        m_apSections[static_cast<std::size_t>(m_iCount++)] = pSection;
    }
    void Pop() { --m_iCount; }

private:
    std::array<const RcMultiPathSection*, N> m_apSections{};
    int m_iCount = 0;
};
using SearchedSections = SectionList<MAX_SEARCHED_SECTIONS>;
using Route = SectionList<RcMultiPath::s_iMaxSections>;

SectionCursor TrialCursor(int iIndex, RcMultiPathSection* pSection)
{
    SectionCursor oTrial;
    oTrial.m_iIndex = iIndex;
    oTrial.m_fSquaredDistance = NO_DISTANCE;
    oTrial.m_pSection = pSection;
    return oTrial;
}

void SearchSection(const Vector3& vP, SectionCursor& oTrial, const RcMultiPathSection& oFrom, int iAhead,
                   int iBehind, SearchedSections& oSearched);

// The sections after oSection, entered at their first segment, with the windows that are left of one
// entered at iIndex on oSection; the nearest (the later on a tie) replaces oBest.
void SearchNextSections(const Vector3& vP, const RcMultiPathSection& oSection, int iIndex, int iAhead,
                        int iBehind, SectionCursor& oBest, SearchedSections& oSearched)
{
    const int iLeft = oSection.GetPointCount() - iIndex;
    const RcMultiPathSection::SectionList& oNext = oSection.GetSectionsAfter();
    for (std::size_t k = 0; k < oNext.GetCount(); ++k)
    {
        RcMultiPathSection* pNext = oNext.Get(k);
        if (!pNext)
        {
            continue;
        }
        SectionCursor oNextTrial = TrialCursor(0, pNext);
        SearchSection(vP, oNextTrial, oSection, pNext == &oSection ? 0 : iAhead - iLeft, iLeft + iBehind,
                      oSearched);
        if (oNextTrial.m_fSquaredDistance <= oBest.m_fSquaredDistance)
        {
            oBest = oNextTrial;
        }
    }
}

// The sections before oSection, entered at their last segment, likewise.
void SearchPreviousSections(const Vector3& vP, const RcMultiPathSection& oSection, int iIndex, int iAhead,
                            int iBehind, SectionCursor& oBest, SearchedSections& oSearched)
{
    const RcMultiPathSection::SectionList& oPrevious = oSection.GetSectionsBefore();
    for (std::size_t k = 0; k < oPrevious.GetCount(); ++k)
    {
        RcMultiPathSection* pPrevious = oPrevious.Get(k);
        if (!pPrevious)
        {
            continue;
        }
        SectionCursor oPreviousTrial = TrialCursor(pPrevious->GetPointCount() - 2, pPrevious);
        SearchSection(vP, oPreviousTrial, oSection, iIndex + iAhead,
                      pPrevious == &oSection ? 0 : iBehind - iIndex, oSearched);
        if (oPreviousTrial.m_fSquaredDistance <= oBest.m_fSquaredDistance)
        {
            oBest = oPreviousTrial;
        }
    }
}

// A window of iBehind segments behind the trial's index and iAhead ahead on its section; where the window
// runs past an end of the section it goes on into the neighbours. A section is searched once per update
// (a section that is its own neighbour may be searched again from itself), and at most eight in all.
void SearchSection(const Vector3& vP, SectionCursor& oTrial, const RcMultiPathSection& oFrom, int iAhead,
                   int iBehind, SearchedSections& oSearched)
{
    const RcMultiPathSection& oSection = *oTrial.m_pSection;
    const FastPath* pPath = oSection.GetPath();
    if (oSearched.IsFull() || (&oSection != &oFrom && oSearched.Contains(&oSection)) || !pPath)
    {
        return;
    }
    const int iCount = pPath->GetPointCount();
    const int iIndex = oTrial.m_iIndex;
    const bool bPrevious = iBehind > iIndex;
    const bool bNext = iIndex + iAhead >= iCount;
    const int iWindowBehind = bPrevious ? iIndex : iBehind;
    const int iWindowAhead = bNext ? iCount - iIndex - 1 : iAhead;
    oTrial.m_fSquaredDistance = NO_DISTANCE;
    pPath->UpdateCursor(oTrial, vP, std::max(iWindowAhead, 0), std::max(iWindowBehind, 0), false);
    oSearched.Push(&oSection);
    // The neighbours' windows are what this one leaves of the window asked for at the index it was entered
    // with, both ways from this section, whichever cursor is the nearest so far.
    if (bNext)
    {
        SearchNextSections(vP, oSection, iIndex, iAhead, iBehind, oTrial, oSearched);
    }
    if (bPrevious)
    {
        SearchPreviousSections(vP, oSection, iIndex, iAhead, iBehind, oTrial, oSearched);
    }
}

float Gap(const FastPath& oFrom, const FastPath& oTo)
{
    return (oTo.GetPoint(0) - oFrom.GetPoint(oFrom.GetPointCount() - 1)).Length();
}

bool HasPoints(const RcMultiPathSection* pSection)
{
    return pSection && pSection->GetPointCount() > 0;
}

// Gives each section before oSection the longest way from its last point to the end of the lap, through
// oSection. The first section ends every route: its tail is the lap's, and going on through it would count
// the lap again.
void PropagateTails(const RcMultiPathSection& oSection, const RcMultiPathSection& oStop,
                    const RcMultiPathSection& oFirst, Route& oRoute)
{
    const RcMultiPathSection::SectionList& oPrevious = oSection.GetSectionsBefore();
    for (std::size_t k = 0; k < oPrevious.GetCount(); ++k)
    {
        RcMultiPathSection* pPrevious = oPrevious.Get(k);
        if (!HasPoints(pPrevious) || pPrevious == &oStop || oRoute.Contains(pPrevious))
        {
            continue;
        }
        const float fCandidate = oSection.GetTailLength() + Gap(*pPrevious->GetPath(), *oSection.GetPath()) +
                                 oSection.GetPath()->GetTotalLength();
        if (fCandidate <= pPrevious->GetTailLength())
        {
            continue;
        }
        pPrevious->SetTailLength(fCandidate);
        if (pPrevious == &oFirst || !CV_TEST(!oRoute.IsFull()))
        {
            continue;
        }
        oRoute.Push(pPrevious);
        PropagateTails(*pPrevious, oStop, oFirst, oRoute);
        oRoute.Pop();
    }
}

} // namespace

RcMultiPath::RcMultiPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcMultiPath::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("FirstSection", &RcMultiPath::m_oFirstSection));
    pMap->Add(new Core::FieldMember<bool>("ValuePath", &RcMultiPath::m_bValuePath));
    pMap->Add(new Core::FieldMember<bool>("DebugDraw", &RcMultiPath::m_bDebugDraw));
}

int RcMultiPath::Start(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    BuildSections();
    RcMultiPathSection* pFirst = m_oFirstSection.Get();
    if (!pFirst)
    {
        return 0;
    }
    m_iSectionCount = 0;
    AddReachable(*pFirst);
    InitialiseTails(*pFirst);
    const FastPath* pFirstPath = pFirst->GetPath();
    m_fLapLength = (pFirstPath ? pFirstPath->GetTotalLength() : 0.0f) + pFirst->GetTailLength();
    return 0;
}

int RcMultiPath::Manage(Game::GameContext& /*oContext*/)
{
    m_bDebugDraw = false;
    return 0;
}

int RcMultiPath::Stop(Game::GameContext& /*oContext*/)
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (RcMultiPathSection* pSection = pChild->GetComponent<RcMultiPathSection>())
        {
            pSection->DeletePath();
        }
    }
    m_apSections.fill(nullptr);
    m_iSectionCount = 0;
    return 0;
}

// Only the children get a snapshot: a section elsewhere takes part in the graph without points.
void RcMultiPath::BuildSections()
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (RcMultiPathSection* pSection = pChild->GetComponent<RcMultiPathSection>())
        {
            pSection->BuildPath(*this, m_bValuePath);
        }
    }
}

// A list entry that does not resolve ends that section's list.
void RcMultiPath::AddReachable(RcMultiPathSection& oSection)
{
    if (HasSection(oSection))
    {
        return;
    }
    if (!CV_TEST(m_iSectionCount < s_iMaxSections))
    {
        return;
    }
    m_apSections[static_cast<std::size_t>(m_iSectionCount++)] = &oSection;
    const RcMultiPathSection::SectionList& oNext = oSection.GetSectionsAfter();
    for (std::size_t k = 0; k < oNext.GetCount(); ++k)
    {
        RcMultiPathSection* pNext = oNext.Get(k);
        if (!pNext)
        {
            break;
        }
        AddReachable(*pNext);
    }
}

bool RcMultiPath::HasSection(const RcMultiPathSection& oSection) const
{
    const auto itEnd = m_apSections.begin() + m_iSectionCount;
    return std::find(m_apSections.begin(), itEnd, &oSection) != itEnd;
}

// Each section leading into the first gets the gap to the line as its tail, then the sections before it
// the longest way on from there. An entry of the first section's list that does not resolve ends the list.
void RcMultiPath::InitialiseTails(RcMultiPathSection& oFirst)
{
    const RcMultiPathSection::SectionList& oPrevious = oFirst.GetSectionsBefore();
    for (std::size_t k = 0; k < oPrevious.GetCount(); ++k)
    {
        RcMultiPathSection* pPrevious = oPrevious.Get(k);
        if (!pPrevious)
        {
            break;
        }
        if (!HasPoints(pPrevious) || !HasPoints(&oFirst))
        {
            continue;
        }
        pPrevious->SetTailLength(Gap(*pPrevious->GetPath(), *oFirst.GetPath()));
        if (pPrevious != &oFirst)
        {
            Route oRoute;
            oRoute.Push(pPrevious);
            PropagateTails(*pPrevious, *pPrevious, oFirst, oRoute);
        }
    }
}

void RcMultiPath::UpdateRacerProgress(RcVehicleRaceStats& oRacer) const
{
    const RcVehicle* pVehicle = oRacer.m_pVehicle;
    if (!pVehicle)
    {
        return;
    }
    const Vector3 vPosition = pVehicle->GetOwner().GetWorldPos();
    SectionCursor& oCursor = oRacer.m_oCursor;
    if (oCursor.m_iIndex == -1 || !oCursor.m_pSection || oCursor.m_fSquaredDistance >= LOST_SQUARED_DISTANCE)
    {
        FindNearestSection(vPosition, oCursor);
    }
    else
    {
        SearchedSections oSearched;
        SearchSection(vPosition, oCursor, *oCursor.m_pSection, WINDOW_AHEAD, WINDOW_BEHIND, oSearched);
    }
    if (m_bValuePath)
    {
        UpdateRespawnPoint(oRacer, std::clamp(oCursor.m_fFraction, 0.0f, 1.0f));
    }
    oRacer.m_fRemainingDistance =
        static_cast<float>(oRacer.m_iLapTarget - oRacer.m_iLaps) * m_fLapLength + GetLapDistanceLeft(oCursor);
}

// Every section searched whole, closing chord included; a section without points never wins.
void RcMultiPath::FindNearestSection(const Vector3& vPosition, SectionCursor& oCursor) const
{
    float fBest = oCursor.m_pSection ? oCursor.m_fSquaredDistance : FLT_MAX;
    for (int i = 0; i < m_iSectionCount; ++i)
    {
        RcMultiPathSection* pSection = m_apSections[static_cast<std::size_t>(i)];
        const FastPath* pPath = pSection->GetPath();
        if (!pPath)
        {
            continue;
        }
        const PathCursor oFound = pPath->FindNearestInWindow(vPosition, 0, pPath->GetPointCount() - 1, true);
        if (oFound.m_iIndex != -1 && oFound.m_fSquaredDistance < fBest)
        {
            fBest = oFound.m_fSquaredDistance;
            static_cast<PathCursor&>(oCursor) = oFound;
            oCursor.m_pSection = pSection;
        }
    }
}

// While the vehicle stands on ground, the point of the path beside it, facing along the path, except on
// the segment of a point that wants no respawn point. Once its respawn has begun the point stays: a truck
// that sank drives on the sea floor meanwhile, far enough from the road that its cursor may be found again
// on a later stretch of the lap, which would put it back past gates it has not crossed.
void RcMultiPath::UpdateRespawnPoint(RcVehicleRaceStats& oRacer, float fFraction) const
{
    RcVehicle& oVehicle = *oRacer.m_pVehicle;
    const SectionCursor& oCursor = oRacer.m_oCursor;
    const FastValuePath* pPath = oCursor.m_pSection ? oCursor.m_pSection->GetValuePath() : nullptr;
    const int i = oCursor.m_iIndex;
    if (!oVehicle.m_pVehiclePhysic || oVehicle.m_pVehiclePhysic->m_uGroundSurfaceFlags == 0 ||
        oVehicle.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] || !pPath || i < 0 ||
        i >= pPath->GetPointCount() || pPath->GetValue(i) == s_fNoRespawnPoint)
    {
        return;
    }
    Vector3 vForward = pPath->GetSegmentVector(i);
    vForward.z = 0.0f;
    if (vForward.Normalize() <= 0.0f)
    {
        return;
    }
    const Vector3 vRight = Math::V_VECTOR3_Z.Cross(vForward).GetNormalized();
    const Vector3 vUp = vForward.Cross(vRight);
    oVehicle.SetRespawnPoint(pPath->GetPointOnSegment(i, fFraction),
                             Math::Matrix34(vRight, -vForward, vUp, Vector3()).GetQuaternion());
}

float RcMultiPath::GetLapDistanceLeft(const SectionCursor& oCursor) const
{
    if (IsBehindStartLine(oCursor))
    {
        const RcMultiPathSection& oFirst = *m_apSections[0];
        const float fFirstSegment = oFirst.GetPointCount() > 0 ? oFirst.GetPath()->GetSegmentLength(0) : 0.0f;
        return -1.0f * oCursor.m_fFraction * fFirstSegment;
    }
    return oCursor.m_pSection ? oCursor.m_pSection->GetDistanceToLapEnd(oCursor) : 0.0f;
}

bool RcMultiPath::IsBehindStartLine(const SectionCursor& oCursor) const
{
    return m_iSectionCount > 0 && oCursor.m_pSection == m_apSections[0] && oCursor.m_iIndex == 0 &&
           oCursor.m_fFraction < 0.0f;
}
