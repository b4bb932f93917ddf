/*
 * Samples the vehicle's position and three orientation axes into parallel tracks while a lap is
 * recorded, and keeps a copy of the fastest lap. Manage gathers frame time and takes a sample for
 * each full period; EndLap adds the closing sample and the leftover time, then compares the lap
 * with the best. EvaluateBestLap reads the copy, so it is unaffected by the lap in progress. Reset
 * must empty the lap tracks before a new lap.
 */
#include "Common/Racing/Effects/RcGhostRecord.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Vector3;

namespace
{

// The part of the frame time that the fixed physics steps have not simulated yet, s: the engine steps
// the physics once per frame, so the body is always up to date with the frame.
constexpr float UNSIMULATED_TIME = 0.0f;

// Both sets of tracks start from this, so neither is closed; the copy in EndLap brings the flag
// along.
RcGhostRecord::LapTracks OpenTracks()
{
    RcGhostRecord::LapTracks aTracks;
    for (SampledTrack& oTrack : aTracks)
    {
        oTrack.m_bClosed = false;
    }
    return aTracks;
}

} // namespace

RcGhostRecord::RcGhostRecord(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_aLapTracks(OpenTracks()), m_aBestTracks(OpenTracks())
{
}

void RcGhostRecord::AddMembers(Core::MemberMap* pMap)
{
    using C = RcGhostRecord;
    pMap->Add(new Core::GenericMember<float>(
        "Sampling (seconds)", [](Core::MemberRegistry* p) { return static_cast<C*>(p)->m_fSamplingPeriod; },
        [](Core::MemberRegistry* p, const float& fPeriod)
        {
            // A period of 0 or less took a sample every frame and counted the lap's time down.
            if (CV_TEST(std::isfinite(fPeriod) && fPeriod > 0.0f))
            {
                // A value that fails the test leaves the earlier period in place.
                static_cast<C*>(p)->m_fSamplingPeriod = fPeriod;
            }
        }));
}

int RcGhostRecord::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int RcGhostRecord::Start(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    }
    return 0;
}

// Time beyond one period stays in the clock and gives samples on the following frames.
int RcGhostRecord::Manage(Game::GameContext& oContext)
{
    const float fFrameTime = oContext.GetFrameTime();
    // A frame time of 0 must stop here, or time still waiting in the clock could give samples
    // while nothing moves.
    if (oContext.IsEditorMode() || !m_bRecording || fFrameTime == 0.0f)
    {
        return 0;
    }
    m_fSampleClock += fFrameTime;
    if (m_fSampleClock > m_fSamplingPeriod)
    {
        m_fSampleClock -= m_fSamplingPeriod;
        // The clock's remainder is how long ago the period ended, so poses stay evenly spaced at
        // uneven frame rates. With a period of 0.2 s, a clock reaching 0.223 s leaves 0.023 s, and
        // the pose is moved back by that much.
        Sample(m_fSampleClock - UNSIMULATED_TIME);
        // Adds whole milliseconds, 200 for a period of 0.2 s.
        m_nLapTime += static_cast<int>(static_cast<double>(m_fSamplingPeriod) * 1000.0);
    }
    return 0;
}

void RcGhostRecord::Reset()
{
    m_nLapTime = 0;
    for (SampledTrack& oTrack : m_aLapTracks)
    {
        oTrack.Clear();
    }
}

// To first order: the body moved back along its velocity and turned back by its spin.
void RcGhostRecord::Sample(float fAge)
{
    if (!m_pVehicle)
    {
        return;
    }
    const GameServices::Actor& oActor = m_pVehicle->GetOwner();
    Vector3 vPosition = oActor.GetWorldPos();
    Math::Matrix34 oAxes(oActor.GetWorldQuaternion(), Vector3());
    const GameServices::RigidBody* pBody =
        m_pVehicle->m_pVehiclePhysic ? m_pVehicle->m_pVehiclePhysic->m_pRigidBody : nullptr;
    // Without a physics body the actor's current pose is stored and fAge has no effect.
    if (const Physics::Actor* pPhysicActor = pBody ? pBody->GetPhysicActor(0) : nullptr)
    {
        vPosition -= pPhysicActor->GetLinearVelocity() * fAge;
        const Vector3 vTurn = -pPhysicActor->GetAngularVelocity() * fAge;
        const float fAngle = vTurn.Length();
        // A body without spin, or an age of 0 as in EndLap, gives no axis to turn around; dividing
        // by the angle would fail. A spin of 2 rad/s over 0.023 s turns back 0.046 rad.
        if (fAngle != 0.0f)
        {
            oAxes.Rotate(Math::Quaternion(vTurn / fAngle, fAngle));
        }
    }
    // The four tracks grow together, so one index means the same moment in each.
    m_aLapTracks[0].Append(vPosition);
    m_aLapTracks[1].Append(oAxes.GetAxisX());
    m_aLapTracks[2].Append(oAxes.GetAxisY());
    m_aLapTracks[3].Append(oAxes.GetAxisZ());
}

void RcGhostRecord::EndLap()
{
    Sample(0.0f);
    // The time since the last full period completes the lap: five periods of 0.2 s and 0.125 s
    // left make 1125 ms.
    m_nLapTime += static_cast<int>(static_cast<double>(m_fSampleClock) * 1000.0);
    m_fSampleClock = 0.0f;
    m_bRecording = false;
    // The initial best is the largest int, so a first lap normally beats it; an equal time keeps
    // the older lap.
    if (m_nLapTime < m_nBestLapTime)
    {
        m_nBestLapTime = m_nLapTime;
        m_aBestTracks = m_aLapTracks;
    }
}

bool RcGhostRecord::HasBestLap() const
{
    // The initial best time is positive too, so the time alone cannot show that a lap exists.
    return m_nBestLapTime > 0 && m_aBestTracks[0].m_iCount > 2;
}

void RcGhostRecord::EvaluateBestLap(float fTime, Vector3& vPosition, Vector3& vAxisX, Vector3& vAxisY,
                                    Vector3& vAxisZ) const
{
    if (!HasBestLap())
    {
        vPosition = vAxisX = vAxisY = vAxisZ = Vector3();
        return;
    }
    // HasBestLap ensures a length of at least 1 ms, which keeps the upper bound from falling below
    // 0. For a lap of 60000 ms, a time of 70000 becomes 59999 and -5 becomes 0.
    const int iTime = static_cast<int>(std::clamp(fTime, 0.0f, static_cast<float>(m_nBestLapTime) - 1.0f));
    SampledTrack::Evaluate(m_aBestTracks[0], m_nBestLapTime, iTime, vPosition);
    SampledTrack::Evaluate(m_aBestTracks[1], m_nBestLapTime, iTime, vAxisX);
    SampledTrack::Evaluate(m_aBestTracks[2], m_nBestLapTime, iTime, vAxisY);
    SampledTrack::Evaluate(m_aBestTracks[3], m_nBestLapTime, iTime, vAxisZ);
}
