/*
 * Moves its actor along the best lap held by a lap record and writes the racer's time gap to that
 * lap into the race stats. Two vehicle events drive it: a race start restarts the recording, and a
 * completed lap closes the recording, starts playback from zero and records afresh. From then on
 * the physics callback advances the playback clock, poses the ghost and updates the gap. Stats and
 * record are looked up at each use and may be absent, whereas the vehicle listened to is a raw
 * pointer kept from Listen to StopListening.
 */
#include "Common/Racing/Effects/RcVehicleGhost.h"

#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Effects/SampledTrack.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"

#include <algorithm>

using namespace Corvane;
using Math::Vector3;

RcVehicleGhost::RcVehicleGhost(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

RcVehicleGhost::~RcVehicleGhost()
{
    StopListening();
}

void RcVehicleGhost::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("VehicleStats", &RcVehicleGhost::m_oVehicleStats));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Record", &RcVehicleGhost::m_oRecord));
}

int RcVehicleGhost::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP);
    return 0;
}

int RcVehicleGhost::Start(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        Listen();
    }
    return 0;
}

int RcVehicleGhost::Stop(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        StopListening();
    }
    return 0;
}

void RcVehicleGhost::Listen()
{
    // Dropping the earlier registration first lets Start and Follow both call this without
    // registering twice. Removal goes through m_pListened, so it reaches the old vehicle even
    // after m_oVehicleStats names another.
    StopListening();
    const RcVehicleRaceStats* pStats = m_oVehicleStats.Get();
    m_pListened = pStats ? pStats->GetVehicle() : nullptr;
    if (m_pListened)
    {
        m_pListened->AddListener(E_VEHICLE_EVENT_RACE_STARTED, this);
        m_pListened->AddListener(E_VEHICLE_EVENT_LAP_COMPLETED, this);
    }
}

void RcVehicleGhost::StopListening()
{
    if (m_pListened)
    {
        m_pListened->RemoveListener(E_VEHICLE_EVENT_RACE_STARTED, this);
        m_pListened->RemoveListener(E_VEHICLE_EVENT_LAP_COMPLETED, this);
        m_pListened = nullptr;
    }
}

void RcVehicleGhost::Follow(RcVehicleRaceStats& oStats, RcGhostRecord& oRecord)
{
    m_oVehicleStats.SetUID(oStats.GetOwner().GetUID());
    m_oVehicleStats.Update();
    m_oRecord.SetUID(oRecord.GetOwner().GetUID());
    m_oRecord.Update();
    // The ghost stays still for the new racer until a completed lap starts playback again.
    m_bPlaying = false;
    m_fPlaybackTime = 0.0f;
    Listen();
}

// A lap too short to replay (fewer than 3 samples) is no lap for the ghost: the recording runs on.
void RcVehicleGhost::OnVehicleEvent(const int& iType, void*)
{
    RcGhostRecord* pRecord = m_oRecord.Get();
    if (!pRecord)
    {
        return;
    }
    if (iType == E_VEHICLE_EVENT_RACE_STARTED)
    {
        RestartRecord(*pRecord);
    }
    else if (iType == E_VEHICLE_EVENT_LAP_COMPLETED && pRecord->m_nLapTime > 0 &&
             pRecord->GetLapTracks()[0].m_iCount > 2)
    {
        // The order matters: the lap is ended before StartPlayback reads the best lap time, and
        // the record is reset only after both.
        pRecord->EndLap();
        StartPlayback();
        RestartRecord(*pRecord);
    }
}

void RcVehicleGhost::RestartRecord(RcGhostRecord& oRecord) const
{
    oRecord.Reset();
    oRecord.m_fSampleClock = 0.0f;
    oRecord.m_bRecording = true;
    oRecord.Sample(0.0f);
}

// The racer's best lap is the one the ghost replays, so that the gap to it reads against the same lap.
void RcVehicleGhost::StartPlayback()
{
    m_fPlaybackTime = 0.0f;
    m_bPlaying = true;
    RcVehicleRaceStats* pStats = m_oVehicleStats.Get();
    const RcGhostRecord* pRecord = m_oRecord.Get();
    if (pStats && pRecord && pRecord->HasBestLap())
    {
        pStats->m_iBestLap = pRecord->m_nBestLapTime;
    }
}

// The gap compares the racer's lap time with the best lap's at the start of the segment nearest to the
// racer: positive when the racer is slower.
int RcVehicleGhost::AfterPhysicsStep(Game::GameContext&, float fStep)
{
    RcVehicleRaceStats* pStats = m_oVehicleStats.Get();
    const RcGhostRecord* pRecord = m_oRecord.Get();
    if (!pStats || !pRecord || !pRecord->HasBestLap() || !m_bPlaying)
    {
        return 0;
    }
    // The step is in seconds and the playback clock in milliseconds: a step of 0.25 adds 250.
    m_fPlaybackTime += fStep * 1000.0f;
    Vector3 vPosition;
    Vector3 vAxisX;
    Vector3 vAxisY;
    Vector3 vAxisZ;
    pRecord->EvaluateBestLap(m_fPlaybackTime, vPosition, vAxisX, vAxisY, vAxisZ);
    GameServices::Actor& oGhost = GetOwner();
    // Only the rotation is taken from this matrix, hence the zero translation; the position is set
    // further down.
    oGhost.SetWorldQuaternion(Math::Matrix34(vAxisX, vAxisY, vAxisZ, Vector3()).GetQuaternion());
    const SampledTrack& oPositions = pRecord->GetBestTracks()[0];
    const int iSegment =
        SampledTrack::FindNearestSegment(pRecord->GetOwner().GetWorldPos(), oPositions, oPositions.m_iCount);
    const float fSegmentStart = pRecord->m_fSamplingPeriod * static_cast<float>(iSegment);
    // With a period of 0.25 s, segment 10 starts at 2.5 s, or 2500 ms; a lap time of 2700 gives a
    // gap of 200. A negative lap time counts as 0.
    pStats->m_iGhostGap = std::max(pStats->m_iCurrentLapTime, 0) - static_cast<int>(fSegmentStart * 1000.0f);
    oGhost.SetWorldPos(vPosition);
    // Runs after both rotation and position are set, since the body is sent the actor's world
    // matrix.
    MoveBody();
    return 0;
}

void RcVehicleGhost::MoveBody() const
{
    const GameServices::RigidBody* pBody = GetOwner().GetComponent<GameServices::RigidBody>();
    Physics::Actor* pPhysicActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    if (pPhysicActor && pPhysicActor->IsKinematic())
    {
        pPhysicActor->MoveGlobalPose(GetOwner().GetWorldMatrix());
    }
}
