#pragma once
// The race's progress path: a graph of sections (the child actors with an RcMultiPathSection) that leaves
// the start/finish line at "FirstSection" and comes back to it, from which every racer's place, distance
// left to the end of the lap and of the race and, on value paths, respawn point are worked out. One per
// race level, owned by its actor; Start builds the sections, the race calls UpdateRacerProgress for each
// racer every racing frame, Stop lets the sections go. Distances are metres.

#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentRef.h"
#include "Corvane/Math/Vector3.h"

#include <array>

class RcMultiPathSection;
class RcVehicleRaceStats;
struct SectionCursor;

class RcMultiPath : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMultiPath, Corvane::GameServices::Component);

public:
    static constexpr int s_iMaxSections = 64;
    // A value path point's value where no respawn point is wanted, on the segment from that point.
    static constexpr float s_fNoRespawnPoint = -1.0f;

    RcMultiPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The sections' snapshots, the table of the sections reachable from the first, their tails and the lap
    // length. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // "DebugDraw" acts as a button: it is off again every frame. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Deletes the sections' snapshots and empties the table. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // The racer's cursor follows its vehicle; on a value path its respawn point follows the cursor while it
    // is on the ground; then its race distance left. Allocation-free.
    void UpdateRacerProgress(RcVehicleRaceStats& oRacer) const;
    // From the cursor to the end of the current lap; behind the start line, the distance to the line; 0 for
    // a cursor without a section.
    float GetLapDistanceLeft(const SectionCursor& oCursor) const;
    // The cursor lies before the first point of the first section, on the way of its first segment: the
    // racer is behind the start line, at the end of its lap (or on the grid before its first passage).
    bool IsBehindStartLine(const SectionCursor& oCursor) const;

    float GetLapLength() const { return m_fLapLength; }
    int GetSectionCount() const { return m_iSectionCount; }
    // i below GetSectionCount(); section 0 is the first section.
    RcMultiPathSection* GetSection(int i) const { return m_apSections[static_cast<std::size_t>(i)]; }

private:
    void BuildSections();
    // Enters the section and, depth first, those after it that are not in the table yet.
    void AddReachable(RcMultiPathSection& oSection);
    bool HasSection(const RcMultiPathSection& oSection) const;
    void InitialiseTails(RcMultiPathSection& oFirst);
    void FindNearestSection(const Corvane::Math::Vector3& vPosition, SectionCursor& oCursor) const;
    void UpdateRespawnPoint(RcVehicleRaceStats& oRacer, float fFraction) const;

    Corvane::GameServices::ComponentRef<RcMultiPathSection>
        m_oFirstSection;       // the section whose first point is on the start/finish line
    bool m_bValuePath = false; // the sections are value paths: respawn points follow the racers
    bool m_bDebugDraw = false; // editor button; draws nothing
    std::array<RcMultiPathSection*, s_iMaxSections> m_apSections{}; // reachable from the first; not owned
    int m_iSectionCount = 0;
    float m_fLapLength = 0.0f; // 0 until Start finds the first section
};
