#include "Common/Racing/Race/RcVehicleRaceStats.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Race/CheckpointPassage.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Corvane;

namespace
{

// Segments at either end of the progress path within which a cursor's jump counts as a wrap.
constexpr int WRAP_SEGMENTS = 4;

int LapRow(int iLap)
{
    return std::clamp(iLap, 0, RcVehicleRaceStats::s_iMaxLaps - 1);
}

// A float truncated toward zero to an int, limited to the int range.
int TruncateToInt(float fValue)
{
    if (std::isnan(fValue))
    {
        return 0;
    }
    if (fValue <= static_cast<float>(INT_MIN))
    {
        return INT_MIN;
    }
    return fValue < static_cast<float>(INT_MAX) ? static_cast<int>(fValue) : INT_MAX;
}

bool IsAlive(const RcVehicleRaceStats& oRacer)
{
    return oRacer.m_pVehicle && oRacer.m_pVehicle->IsMotorAlive();
}

// The straight-line distance from the racer's vehicle to the last point of its section's path.
float DistanceToSectionEnd(const RcVehicleRaceStats& oRacer)
{
    const FastPath* pPath = oRacer.m_oCursor.m_pSection->GetPath();
    if (!pPath || pPath->GetPointCount() == 0 || !oRacer.m_pVehicle)
    {
        return 0.0f;
    }
    const Math::Vector3& vLast = pPath->GetPoint(pPath->GetPointCount() - 1);
    return (oRacer.m_pVehicle->GetOwner().GetWorldPos() - vLast).Length();
}

// A racer without a section is behind every racer on one.
float SectionProgress(const SectionCursor& oCursor)
{
    return oCursor.m_pSection ? oCursor.m_pSection->GetProgress(oCursor) : -1e30f;
}

// Behind the start line, at the end of its lap or on the grid: the cursor has gone on past the path's last
// point onto the way to the first.
bool IsBehindStartLine(const SectionCursor& oCursor)
{
    const RcMultiPath* pMultiPath = oCursor.m_pSection->GetMultiPath();
    return pMultiPath && pMultiPath->IsBehindStartLine(oCursor);
}

// Behind the start line with the line still to pass (every checkpoint of the lap passed, or none yet): the
// lap's end is the line. A racer whose passage the line has just counted may still have its cursor there
// for a frame: its lap has begun.
bool IsAtLapEnd(const RcVehicleRaceStats& oRacer)
{
    return oRacer.m_iCurrentCheckpoint == oRacer.m_iStartCheckpoint && IsBehindStartLine(oRacer.m_oCursor);
}

float LapDistanceLeft(const SectionCursor& oCursor)
{
    const RcMultiPath* pMultiPath = oCursor.m_pSection->GetMultiPath();
    return pMultiPath ? pMultiPath->GetLapDistanceLeft(oCursor)
                      : oCursor.m_pSection->GetDistanceToLapEnd(oCursor);
}

int CompareLapDistanceLeft(const SectionCursor& oA, const SectionCursor& oB)
{
    const float fLeftA = LapDistanceLeft(oA);
    const float fLeftB = LapDistanceLeft(oB);
    return fLeftA < fLeftB ? -1 : (fLeftA > fLeftB ? 1 : 0);
}

// The order along the path of two racers on the same lap. A racer behind the start line at the end of its
// lap is nearly done with it: on segment 0 of the first section its cursor would put it behind everyone on
// its lap, so the lap's distance left orders it. So it does before the first passage, where the distance to
// the section's last point would rank those past that point (between it and the line) in reverse, and
// those beside each other on the grid by how far they stand from the path; that distance is left to tell
// apart racers the distance left cannot.
int CompareOnPath(const RcVehicleRaceStats& oA, const RcVehicleRaceStats& oB)
{
    const SectionCursor& oCursorA = oA.m_oCursor;
    const SectionCursor& oCursorB = oB.m_oCursor;
    const bool bBothOnPath = oCursorA.m_pSection && oCursorB.m_pSection;
    if (bBothOnPath && (IsAtLapEnd(oA) || IsAtLapEnd(oB)))
    {
        return CompareLapDistanceLeft(oCursorA, oCursorB);
    }
    if (oCursorA.m_pSection != oCursorB.m_pSection)
    {
        return TruncateToInt((SectionProgress(oCursorB) - SectionProgress(oCursorA)) * 100000.0f);
    }
    if (oA.m_iLaps == 0 && oCursorA.m_pSection)
    {
        const int iByDistanceLeft = CompareLapDistanceLeft(oCursorA, oCursorB);
        return iByDistanceLeft != 0 ? iByDistanceLeft
                                    : TruncateToInt(DistanceToSectionEnd(oA) - DistanceToSectionEnd(oB));
    }
    if (oCursorA.m_iIndex != oCursorB.m_iIndex)
    {
        return oCursorB.m_iIndex - oCursorA.m_iIndex;
    }
    return TruncateToInt((oCursorB.m_fFraction - oCursorA.m_fFraction) * 100000.0f);
}

} // namespace

RcVehicleRaceStats::RcVehicleRaceStats(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

int RcVehicleRaceStats::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int RcVehicleRaceStats::Start(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        Reset();
    }
    return 0;
}

void RcVehicleRaceStats::Reset()
{
    m_oCursor = SectionCursor();
    m_iRaceTime = -1;
    m_iLastLapIndex = -1;
    m_iRank = 0;
    m_bWrongWay = false;
    m_iLapsCounted = 0;
    m_iLaps = 0;
    m_iLapStart = 0;
    m_iBestLap = s_iNoBestLap;
    m_iCurrentCheckpoint = m_iStartCheckpoint;
    m_uFlags = 0;
    m_bFinished = false;
    m_iFirstEstimatedLap = -1;
    m_iGhostGap = 0;
    m_aiLapTimes.fill(0);
    for (auto& aiRow : m_aaiLapTable)
    {
        aiRow.fill(0);
    }
    m_aiCheckpointSplits.fill(0);
    m_iPreviousSegment = 0;
    m_iPathPasses = 1;
    m_bBehindLine = true;
    m_iRespawnLap = 0;
    m_iLapRespawns = 0;
    m_bRespawnsPassedBound = false;
    m_iLinePassages = 0;
    m_bHostResult = false;
}

bool RcVehicleRaceStats::CountRespawn()
{
    if (m_iRespawnLap != m_iLapsCounted)
    {
        m_iRespawnLap = m_iLapsCounted;
        m_iLapRespawns = 0;
    }
    if (++m_iLapRespawns <= s_iRespawnsPerLapBound || m_bRespawnsPassedBound)
    {
        return false;
    }
    m_bRespawnsPassedBound = true;
    return true;
}

void RcVehicleRaceStats::OnStartLine(bool bReverse, int iClock)
{
    if (m_bFinished)
    {
        Dispatch(E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH);
        return;
    }
    const int iLapTime = iClock - m_iLapStart;
    const bool bWasBehind = m_bBehindLine;
    m_bBehindLine = bReverse;
    if (bReverse)
    {
        if (!bWasBehind)
        {
            --m_iLaps;
        }
        m_iCurrentCheckpoint = m_iStartCheckpoint;
    }
    else if (m_iCurrentCheckpoint == m_iStartCheckpoint)
    {
        ++m_iLaps;
        m_aiCheckpointSplits[0] = iLapTime;
        m_iCurrentCheckpoint = 0;
    }
    Dispatch(E_VEHICLE_EVENT_LAP_COUNT_CHANGED);
    if (m_iLapTarget == 0)
    {
        CountLapWithoutTarget(iClock, iLapTime);
    }
    else
    {
        CountLapToTarget(iClock, iLapTime);
    }
}

// Such a race never finishes at the start line; its lap times share entry 0.
void RcVehicleRaceStats::CountLapWithoutTarget(int iClock, int iLapTime)
{
    const bool bNewLap = m_iLapsCounted < m_iLaps;
    if (bNewLap)
    {
        ++m_iLapsCounted;
    }
    if (m_iRaceTime >= 0 && m_iLaps > 1 && bNewLap)
    {
        m_iLastLapIndex = 0;
        m_iCurrentLapTime = 0;
        RecordLap(0, iClock, iLapTime);
    }
}

// The first passage starts lap 1 without a time; the (target + 1)-th counted one finishes the race.
void RcVehicleRaceStats::CountLapToTarget(int iClock, int iLapTime)
{
    const bool bNewLap = m_iLapsCounted <= m_iLapTarget && m_iLapsCounted < m_iLaps;
    if (bNewLap)
    {
        m_iLapsCounted = std::min(m_iLapsCounted + 1, m_iLapTarget);
    }
    const bool bFinishing = m_iLaps >= m_iLapTarget + 1 && !m_bFinished;
    if (bFinishing)
    {
        m_bFinished = true;
        m_iRaceTime = iClock;
    }
    if (m_iRaceTime >= 0 && m_iLaps > 1 && bNewLap)
    {
        m_iLastLapIndex = LapRow(m_iLastLapIndex + 1);
        m_aaiLapTable[m_iLastLapIndex][0] = iLapTime;
        if (!m_bFinished)
        {
            m_iCurrentLapTime = 0;
        }
        RecordLap(m_iLastLapIndex, iClock, iLapTime);
    }
    if (bFinishing)
    {
        Finish(true);
    }
}

void RcVehicleRaceStats::RecordLap(int iIndex, int iClock, int iLapTime)
{
    m_aiLapTimes[LapRow(iIndex)] = iLapTime;
    if (iLapTime != 0 && iLapTime < m_iBestLap)
    {
        m_iBestLap = iLapTime;
    }
    m_iLapStart = iClock;
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
}

// A racer that has already counted a lap at a start line never finishes at an end line.
void RcVehicleRaceStats::OnEndLine(int iClock)
{
    if (m_bFinished)
    {
        return;
    }
    const int iLapTime = iClock - m_iLapStart;
    if (m_iCurrentCheckpoint == m_iStartCheckpoint)
    {
        ++m_iLaps;
        m_aiCheckpointSplits[0] = iLapTime;
        m_iCurrentCheckpoint = 0;
    }
    if (m_iLapsCounted != 0)
    {
        return;
    }
    const bool bLapRecorded = m_iLapTarget >= 0 && m_iLaps > 0;
    if (bLapRecorded && m_iLapTarget > 0)
    {
        m_iLapsCounted = 1;
    }
    m_bFinished = true;
    m_iRaceTime = iClock;
    if (iClock >= 0 && bLapRecorded)
    {
        m_iLastLapIndex = m_iLapTarget == 0 ? 0 : LapRow(m_iLastLapIndex + 1);
        RecordLap(m_iLastLapIndex, iClock, iLapTime);
    }
    Finish(true);
}

void RcVehicleRaceStats::OnCheckPoint(int iClock, int iCheckpoint)
{
    if (iCheckpoint != m_iCurrentCheckpoint)
    {
        return;
    }
    const int iSplit = iClock - m_iLapStart;
    if (m_iCurrentCheckpoint >= 0 && m_iCurrentCheckpoint < s_iMaxCheckpoints)
    {
        m_aiCheckpointSplits[m_iCurrentCheckpoint] = iSplit;
        const int iRow = LapRow(m_iLapTarget != 0 ? m_iLapsCounted - 1 : 0);
        m_aaiLapTable[iRow][m_iCurrentCheckpoint + 1] = iClock;
    }
    ++m_iCurrentCheckpoint;
    CheckpointPassage oPassage{m_pVehicle, iCheckpoint, iSplit};
    if (m_pVehicle)
    {
        m_pVehicle->DispatchEvent(E_VEHICLE_EVENT_CHECKPOINT_PASSED, &oPassage);
    }
}

void RcVehicleRaceStats::Finish(bool bNotify)
{
    RakNetNetworkManager* pNetwork = bNotify ? RakNetNetworkManager::GetSession() : nullptr;
    if (pNetwork)
    {
        m_uFlags |= static_cast<std::uint8_t>(1u << pNetwork->GetLocalPlayerSlot());
        pNetwork->SendVehicleFinished(m_pVehicle ? static_cast<std::uint32_t>(m_pVehicle->m_iVehicleId) : 0u);
    }
    else
    {
        m_uFlags |= s_uFlagDone;
    }
    Dispatch(E_VEHICLE_EVENT_RACE_FINISHED);
    if (m_pVehicle)
    {
        m_pVehicle->SetFinished(true);
    }
}

int RcVehicleRaceStats::EstimateResult(int iSlowestLap, int iLatestFinish)
{
    const int iFallbackLap = (m_iRank + 10) * iSlowestLap / 10;
    int iOwnSlowest = 0;
    for (int i = 0; i < std::min(m_iLapsCounted, s_iMaxLaps); ++i)
    {
        iOwnSlowest = std::max(iOwnSlowest, m_aiLapTimes[i]);
    }
    const int iCurrentLap = EstimateCurrentLap(iOwnSlowest > 0 ? iOwnSlowest : iFallbackLap);
    iOwnSlowest = std::max(iOwnSlowest, iCurrentLap);
    if (iOwnSlowest == 0)
    {
        iOwnSlowest = iFallbackLap;
    }
    // Every lap would take no time (the race ends before anybody has raced): no result is better than one.
    if (iOwnSlowest == 0)
    {
        EndRace();
        return iLatestFinish;
    }
    m_bFinished = true;
    m_iRaceTime = 0;
    if (m_iLapTarget != 0)
    {
        m_iLastLapIndex = LapRow(m_iLastLapIndex + 1);
    }
    const int iRow = m_iLapTarget != 0 ? m_iLastLapIndex : 1;
    m_aiLapTimes[iRow] = iCurrentLap;
    m_aaiLapTable[iRow][0] = iCurrentLap;
    m_iFirstEstimatedLap = iRow;
    EstimateRemainingLaps(iOwnSlowest, iLatestFinish);
    EndRace();
    return m_iRaceTime;
}

void RcVehicleRaceStats::MarkEstimated()
{
    if (m_iFirstEstimatedLap < 0)
    {
        m_iFirstEstimatedLap = m_iLapTarget != 0 ? LapRow(m_iLastLapIndex + 1) : 1;
    }
}

void RcVehicleRaceStats::NoteLinePassage(int iClock)
{
    m_aiLinePassages[static_cast<std::size_t>(m_iLinePassages % s_iMaxLaps)] = iClock;
    ++m_iLinePassages;
    if (m_bHostResult && iClock == m_iRaceTime && m_iFirstEstimatedLap >= 0)
    {
        TimeFinishingLap(iClock);
    }
}

// The lap the results ended here turns out to be the racer's finish: it is timed from the lap's start as this
// peer saw it, as its finishing passage would have timed it before the results.
void RcVehicleRaceStats::TimeFinishingLap(int iClock)
{
    const int iRow = m_iFirstEstimatedLap;
    const int iLapTime = iClock - m_iLapStart;
    m_iFirstEstimatedLap = -1;
    m_iLastLapIndex = iRow;
    m_aiLapTimes[static_cast<std::size_t>(iRow)] = iLapTime;
    m_aaiLapTable[static_cast<std::size_t>(iRow)][0] = iLapTime;
    if (iLapTime > 0 && iLapTime < m_iBestLap)
    {
        m_iBestLap = iLapTime;
    }
}

bool RcVehicleRaceStats::HasLinePassageAt(int iClock) const
{
    const auto itEnd = m_aiLinePassages.begin() + std::min(m_iLinePassages, s_iMaxLaps);
    return std::find(m_aiLinePassages.begin(), itEnd, iClock) != itEnd;
}

void RcVehicleRaceStats::TakeHostResult(int iRaceTime)
{
    if (!m_bFinished || m_iRaceTime != iRaceTime)
    {
        MarkEstimated();
        if (HasLinePassageAt(iRaceTime))
        {
            TimeFinishingLap(iRaceTime);
        }
    }
    m_iRaceTime = iRaceTime;
    m_bFinished = true;
    m_bHostResult = true;
}

void RcVehicleRaceStats::EstimateRemainingLaps(int iLap, int iLatestFinish)
{
    const int iLaps = std::min(m_iLapTarget, s_iMaxLaps);
    for (int i = 0; i < iLaps; ++i)
    {
        if (m_aiLapTimes[i] == 0)
        {
            m_aiLapTimes[i] = iLap;
            m_aaiLapTable[i][0] = iLap;
            m_iLastLapIndex = LapRow(m_iLastLapIndex + 1);
        }
        m_iRaceTime += m_aiLapTimes[i];
        if (i == iLaps - 1 && m_iRaceTime <= iLatestFinish)
        {
            // After the result estimated before it, by 500 to 1499 ms.
            const int iGap = iLatestFinish - m_iRaceTime + 500 + static_cast<int>(Math::gen_rand32() % 1000u);
            m_aiLapTimes[i] += iGap;
            m_iRaceTime += iGap;
        }
    }
}

void RcVehicleRaceStats::EndRace()
{
    m_uFlags |= s_uFlagDone;
    Dispatch(E_VEHICLE_EVENT_RACE_FINISHED);
    if (m_pVehicle)
    {
        m_pVehicle->SetFinished(true);
    }
}

RcVehicleRaceStats::Result RcVehicleRaceStats::GetResult() const
{
    if (!m_bFinished)
    {
        return E_RESULT_NONE;
    }
    return m_iFirstEstimatedLap >= 0 ? E_RESULT_ESTIMATED : E_RESULT_FINISHED;
}

// The lap's time so far scaled by the share of the lap covered; a racer that has covered none of it (or a
// lap of no length) has no sound estimate and takes the fallback. The distance left runs to the end of the
// lap, over the gap back to the line: the lap it is taken from is measured to the same end.
int RcVehicleRaceStats::EstimateCurrentLap(int iFallback) const
{
    const RcMultiPathSection* pSection = m_oCursor.m_pSection;
    const RcMultiPath* pMultiPath = pSection ? pSection->GetMultiPath() : nullptr;
    if (!pSection || !pSection->GetPath() || !pMultiPath)
    {
        return iFallback;
    }
    const float fLeft = pMultiPath->GetLapDistanceLeft(m_oCursor);
    const float fLength = pMultiPath->GetLapLength();
    const float fCovered = fLength - fLeft;
    if (!(fCovered > 0.0f))
    {
        return iFallback;
    }
    return TruncateToInt(fLength / fCovered * static_cast<float>(m_iCurrentLapTime));
}

int RcVehicleRaceStats::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const RcMultiPathSection* pSection = m_oCursor.m_pSection;
    const FastPath* pPath = pSection ? pSection->GetPath() : nullptr;
    const int iSegment = m_oCursor.m_iIndex;
    if (iSegment == -1 || !pPath || iSegment >= pPath->GetPointCount())
    {
        return 0;
    }
    UpdateWrongWay(*pPath, iSegment);
    if (!m_pVehicle || !m_pVehicle->m_bGhost)
    {
        UpdatePathPasses(iSegment, pPath->GetPointCount());
    }
    m_iPreviousSegment = iSegment;
    return 0;
}

// The racer faces against the path when its heading and the segment's direction are more than a right
// angle apart; a dot product rounded below -1 gives no angle and counts as not wrong.
void RcVehicleRaceStats::UpdateWrongWay(const FastPath& oPath, int iSegment)
{
    const Math::Vector3 vDirection = oPath.GetSegmentVector(iSegment).GetNormalized();
    const Math::Vector3 vHeading = GetOwner().GetWorldQuaternion().Rotate(Math::Vector3(0.0f, -1.0f, 0.0f));
    const float fDot = vDirection.Dot(vHeading);
    m_bWrongWay = fDot < 0.0f && std::acos(fDot) > Math::HALF_PI;
}

void RcVehicleRaceStats::UpdatePathPasses(int iSegment, int iPointCount)
{
    const bool bRacing = m_iLaps > 1 || (m_iLaps == 1 && m_iCurrentCheckpoint > 0);
    if (!bRacing)
    {
        return;
    }
    const int iLastWindow = iPointCount - 1 - WRAP_SEGMENTS;
    if (iSegment <= WRAP_SEGMENTS && m_iPreviousSegment >= iLastWindow)
    {
        ++m_iPathPasses;
    }
    else if (m_iPreviousSegment <= WRAP_SEGMENTS && iSegment >= iLastWindow)
    {
        --m_iPathPasses;
    }
}

void RcVehicleRaceStats::Dispatch(int iEvent)
{
    if (m_pVehicle)
    {
        m_pVehicle->DispatchEvent(iEvent, m_pVehicle);
    }
}

// Dead motors last, then finished racers, then laps; finished racers by their time, the others by their
// place on the progress path.
int CompareRacers(const void* pA, const void* pB)
{
    const RcVehicleRaceStats& oA = **static_cast<RcVehicleRaceStats* const*>(pA);
    const RcVehicleRaceStats& oB = **static_cast<RcVehicleRaceStats* const*>(pB);
    const bool bAliveA = IsAlive(oA);
    if (bAliveA != IsAlive(oB))
    {
        return bAliveA ? -1 : 1;
    }
    if (oA.m_bFinished != oB.m_bFinished)
    {
        return oA.m_bFinished ? -1 : 1;
    }
    if (oA.m_iLaps != oB.m_iLaps)
    {
        return oB.m_iLaps - oA.m_iLaps;
    }
    if (oA.m_bFinished)
    {
        const int iTimeA = std::max(oA.m_iRaceTime, 0);
        const int iTimeB = std::max(oB.m_iRaceTime, 0);
        return iTimeA < iTimeB ? -1 : (iTimeA > iTimeB ? 1 : 0);
    }
    return CompareOnPath(oA, oB);
}
