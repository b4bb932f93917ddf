/*
 * Builds an oval track in code, with its gates, grid, race path and race, and places racers on it
 * by their distance in metres from the start line. SetUp follows the links between the parts:
 * gates need the loop and the race, the race path needs the gates and the multipath, and the race
 * is started when its path is known. PlaceOnLoop is the one conversion from distance to pose,
 * shared by gates and vehicles. The component pointers kept in the fixture are borrowed from the
 * level's actors.
 */
#include "tests/Support/Racing/RaceTrack.h"

#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Common/Racing/Race/CheckpointPassage.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "tests/Support/Racing/PathActors.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

using namespace Corvane;
using Corvane::Math::Quaternion;
using Corvane::Math::Vector3;
using PathTesting::SetProperty;

namespace
{

constexpr float STRAIGHT_HALF = 50.0f; // m: the straights run from x = -50 to 50
constexpr float BEND_RADIUS = 30.0f;
constexpr float POINT_STEP = 10.0f; // m between the points of a straight
constexpr int BEND_STEPS = 10;      // segments of a bend
constexpr int CHECKPOINT_COUNT = 3;

template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

Core::EntityPropertyVector Links(std::initializer_list<std::uint32_t> lUIDs)
{
    Core::EntityPropertyVector oLinks;
    for (std::uint32_t uUID : lUIDs)
    {
        oLinks.Add(new Core::EntityProperty(uUID));
    }
    return oLinks;
}

void AddBend(std::vector<Vector3>& vPoints, const Vector3& vCentre, float fFromAngle)
{
    for (int i = 1; i <= BEND_STEPS; ++i)
    {
        const float fAngle = fFromAngle + Math::PI * static_cast<float>(i) / BEND_STEPS;
        vPoints.push_back(vCentre + Vector3(std::cos(fAngle), std::sin(fAngle), 0.0f) * BEND_RADIUS);
    }
}

// The constructor and the destructor both walk this list, so each listener added is removed again.
// A type added here needs its own case in OnVehicleEvent, or it is logged as "after finish".
constexpr int RACE_EVENTS[] = {E_VEHICLE_EVENT_LAP_COUNT_CHANGED, E_VEHICLE_EVENT_LAP_COMPLETED,
                               E_VEHICLE_EVENT_CHECKPOINT_PASSED, E_VEHICLE_EVENT_RACE_FINISHED,
                               E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH};

} // namespace

RaceEventLog::RaceEventLog(RcVehicle& oVehicle) : m_rVehicle(oVehicle)
{
    for (const int& iType : RACE_EVENTS)
    {
        m_rVehicle.AddListener(iType, this);
    }
}

// The log keeps a reference to the vehicle and uses it here, so it has to be destroyed before the
// vehicle.
RaceEventLog::~RaceEventLog()
{
    for (const int& iType : RACE_EVENTS)
    {
        m_rVehicle.RemoveListener(iType, this);
    }
}

void RaceEventLog::OnVehicleEvent(const int& iType, void* pData)
{
    switch (iType)
    {
    case E_VEHICLE_EVENT_LAP_COUNT_CHANGED:
        m_vEvents.push_back("laps");
        break;
    case E_VEHICLE_EVENT_LAP_COMPLETED:
        m_vEvents.push_back("lap");
        break;
    case E_VEHICLE_EVENT_CHECKPOINT_PASSED:
    {
        // This is the one event whose data is read; it has to point to a CheckpointPassage.
        // Checkpoint 2 is logged as "checkpoint 2".
        const auto* pPassage = static_cast<const CheckpointPassage*>(pData);
        m_vEvents.push_back("checkpoint " + std::to_string(pPassage->m_iCheckpoint));
        m_iLastSplit = pPassage->m_iLapTime;
        break;
    }
    case E_VEHICLE_EVENT_RACE_FINISHED:
        m_vEvents.push_back("finished");
        break;
    default:
        m_vEvents.push_back("after finish");
        break;
    }
}

// The race is started once its gates and its race path exist, so that it finds its grid and its progress
// path as in a level; it is prepared again, and released, as racers come.
void RaceTrack::SetUp()
{
    VehicleWorld::SetUp();
    BuildLoop();
    GameServices::Actor* pRaceActor = m_pLevel->CreateActor("Race", nullptr);
    m_pRace = Add<RcRace>(*pRaceActor);
    // The loop is about 387.7 m long, so the checkpoints lie at about 97, 194 and 291 m.
    const float fQuarter = m_fLoopLength / 4.0f;
    AddGate("StartLine", 0.0f, PortalType::START_LINE, PortalSide::BOTH);
    for (int i = 1; i <= CHECKPOINT_COUNT; ++i)
    {
        const std::string sName = "CheckPoint" + std::to_string(i);
        AddGate(sName.c_str(), fQuarter * static_cast<float>(i), PortalType::CHECK_POINT, PortalSide::NORMAL);
    }
    BuildRacePath();
    // Components a derived fixture adds here are started together with the race by the CatchUp
    // below.
    DressRace(*pRaceActor);
    // The gates name the race by its id and the race path lists the gates, so this link can be
    // made only now, when the path exists.
    SetProperty(*m_pRace, "Path", Core::EntityProperty(m_pRacePath->GetOwner().GetUID()));
    m_pRace->SetLapCount(LAPS);
    m_pLevel->CatchUp(*pRaceActor);
}

// The bottom straight from the line to its end, the right bend, the top straight, the left bend and the
// bottom straight back to the last point before the line; the closing chord reaches the line.
void RaceTrack::BuildLoop()
{
    for (float fX = 0.0f; fX <= STRAIGHT_HALF; fX += POINT_STEP)
    {
        m_vLoop.emplace_back(fX, 0.0f, TRACK_HEIGHT);
    }
    AddBend(m_vLoop, Vector3(STRAIGHT_HALF, BEND_RADIUS, TRACK_HEIGHT), -Math::PI / 2.0f);
    // Starts at 40 and not 50, because the bend's last point is already the end of this straight;
    // a doubled point would make a segment of length zero, without a direction. The loop has 6 +
    // 10 + 10 + 10 + 4 = 40 points.
    for (float fX = STRAIGHT_HALF - POINT_STEP; fX >= -STRAIGHT_HALF; fX -= POINT_STEP)
    {
        m_vLoop.emplace_back(fX, 2.0f * BEND_RADIUS, TRACK_HEIGHT);
    }
    AddBend(m_vLoop, Vector3(-STRAIGHT_HALF, BEND_RADIUS, TRACK_HEIGHT), Math::PI / 2.0f);
    for (float fX = -STRAIGHT_HALF + POINT_STEP; fX < 0.0f; fX += POINT_STEP)
    {
        m_vLoop.emplace_back(fX, 0.0f, TRACK_HEIGHT);
    }
    m_vDistances.clear();
    m_fLoopLength = 0.0f;
    // Entry i is the distance from the line to point i: 0, 10, 20 and so on up to 50, then about
    // 59.4 for the first point of the bend. The modulo adds the closing chord from the last point
    // to the first, so the length covers the whole loop.
    for (std::size_t i = 0; i < m_vLoop.size(); ++i)
    {
        m_vDistances.push_back(m_fLoopLength);
        m_fLoopLength += (m_vLoop[(i + 1) % m_vLoop.size()] - m_vLoop[i]).Length();
    }

    GameServices::Actor* pMultiPathActor = m_pLevel->CreateActor("Multipath", nullptr);
    m_pMultiPath = Add<RcMultiPath>(*pMultiPathActor);
    GameServices::Actor* pSectionActor = m_pLevel->CreateActor("Section", pMultiPathActor);
    auto* pSection = Add<RcMultiPathSection>(*pSectionActor);
    const std::uint32_t uSection = pSectionActor->GetUID();
    // The single section comes before and after itself, which closes the path into a loop.
    SetProperty(*pSection, "SectionsBefore", Links({uSection}));
    SetProperty(*pSection, "SectionsAfter", Links({uSection}));
    for (std::size_t i = 0; i < m_vLoop.size(); ++i)
    {
        GameServices::Actor* pPoint =
            m_pLevel->CreateActor(("pt_" + std::to_string(i)).c_str(), pSectionActor);
        pPoint->SetPos(m_vLoop[i]);
        Add<RcFastValuePathComp>(*pPoint);
    }
    // The links are set once the section and its points exist, and before CatchUp, so that the
    // multipath starts with all of them in place.
    SetProperty(*m_pMultiPath, "FirstSection", Core::EntityProperty(uSection));
    SetProperty(*m_pMultiPath, "ValuePath", true);
    m_pLevel->CatchUp(*pMultiPathActor);
}

// The grid is made and caught up first, since the race path refers to it. Gates are listed in the
// order AddGate stored them, the start line first and then the checkpoints in driving order.
// PrepareCheckPoints comes last because it works on these links; its result is kept for the tests.
void RaceTrack::BuildRacePath()
{
    GameServices::Actor* pGrid = m_pLevel->CreateActor("Grid", nullptr);
    Add<RcStartRace>(*pGrid);
    AddStartPositions(*pGrid);
    m_pLevel->CatchUp(*pGrid);
    GameServices::Actor* pPathActor = m_pLevel->CreateActor("RacePath", nullptr);
    m_pRacePath = Add<RcRacePath>(*pPathActor);
    Core::EntityPropertyVector oGates;
    for (RcPortalAction* pGate : m_vGates)
    {
        oGates.Add(new Core::EntityProperty(pGate->GetOwner().GetUID()));
    }
    SetProperty(*m_pRacePath, "CheckPoints", oGates);
    SetProperty(*m_pRacePath, "Paths", Core::EntityProperty(m_pMultiPath->GetOwner().GetUID()));
    SetProperty(*m_pRacePath, "StartActors", Core::EntityProperty(pGrid->GetUID()));
    m_pLevel->CatchUp(*pPathActor);
    m_iPreparedCheckpoints = m_pRacePath->PrepareCheckPoints();
}

void RaceTrack::PlaceOnLoop(float fDistance, Vector3& vPosition, Quaternion& qHeading) const
{
    // The remainder keeps the sign of the distance, so a negative one needs a full loop added: -10
    // becomes about 377.7, which is the last point before the line. A distance of 400 becomes
    // about 12.3, on the first straight.
    float fAlong = std::fmod(fDistance, m_fLoopLength);
    fAlong = fAlong < 0.0f ? fAlong + m_fLoopLength : fAlong;
    std::size_t i = 0;
    // Finds the last point not beyond the distance. A distance exactly on a point moves on to the
    // segment that begins there and takes its heading. The search stops at the last point, whose
    // segment is the closing chord.
    while (i + 1 < m_vLoop.size() && m_vDistances[i + 1] <= fAlong)
    {
        ++i;
    }
    const Vector3 vSegment = m_vLoop[(i + 1) % m_vLoop.size()] - m_vLoop[i];
    const Vector3 vDirection = vSegment.GetNormalized();
    vPosition = m_vLoop[i] + vDirection * (fAlong - m_vDistances[i]);
    // The angle turns the -Y axis into the driving direction: along +X it is atan2(1, 0), a
    // quarter turn.
    qHeading = Quaternion(Math::V_VECTOR3_Z, std::atan2(vDirection.x, -vDirection.y));
}

RcPortalAction* RaceTrack::AddGate(const char* szName, float fDistance, PortalType::Type eType,
                                   PortalSide::Side eSide)
{
    GameServices::Actor* pGate = m_pLevel->CreateActor(szName, nullptr);
    Vector3 vPosition;
    Quaternion qHeading;
    PlaceOnLoop(fDistance, vPosition, qHeading);
    pGate->SetPos(vPosition);
    pGate->SetQuaternion(qHeading);
    // The heading points local Y along the track, so the 6 lies across it and the 4 is upwards.
    pGate->SetScale(Vector3(6.0f, 1.0f, 4.0f));
    auto* pTrigger = Add<RcPortalTrigger>(*pGate);
    SetProperty(*pTrigger, "Side", Core::GenericStringEnum(PortalSide(eSide)));
    auto* pAction = Add<RcPortalAction>(*pGate);
    SetProperty(*pAction, "Race", Core::EntityProperty(m_pRace->GetOwner().GetUID()));
    SetProperty(*pAction, "Type", Core::GenericStringEnum(PortalType(eType)));
    m_pLevel->CatchUp(*pGate);
    m_vGates.push_back(pAction);
    return pAction;
}

RcVehicle* RaceTrack::AddRacer(const char* szName, float fDistance)
{
    Vector3 vPosition;
    Quaternion qHeading;
    PlaceOnLoop(fDistance, vPosition, qHeading);
    VehicleRecipe oRecipe;
    oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
    RcVehicle* pVehicle = AddVehicle(szName, vPosition, oRecipe);
    // The id is the racer's index in m_vRacers, so it has to be taken before the vehicle is added
    // there; the first racer gets 0.
    pVehicle->m_iVehicleId = static_cast<int>(m_vRacers.size());
    // AddVehicle was given a position but no heading. The actor is turned here, and MoveTo gives
    // the physics body the same heading and stops it.
    pVehicle->GetOwner().SetQuaternion(qHeading);
    MoveTo(*pVehicle, fDistance);
    m_vRacers.push_back(pVehicle->m_pRaceStats);
    m_pRaceManager->m_lRaceVehicles.push_back(pVehicle);
    // Both lists have to hold the new vehicle by now, so that the race is prepared with it. Racers
    // added earlier go through this again too, so a test adds them all before it drives any.
    m_pRace->PrepareRace();
    m_pRace->StartRacing();
    // Applied to all racers after the release, since the earlier ones have just been prepared
    // again. Without gravity a vehicle keeps the height of the loop.
    for (RcVehicleRaceStats* pRacer : m_vRacers)
    {
        pRacer->GetVehicle()->SetDisableGravity(true);
    }
    return pVehicle;
}

void RaceTrack::MoveTo(RcVehicle& oVehicle, float fDistance, bool bBackwards) const
{
    Vector3 vPosition;
    Quaternion qHeading;
    PlaceOnLoop(fDistance, vPosition, qHeading);
    if (bBackwards)
    {
        // Both rotations are about Z, so the angles add up: a vehicle heading along +X then faces
        // -X.
        qHeading = Quaternion(Math::V_VECTOR3_Z, Math::PI) * qHeading;
    }
    Physics::Actor* pBody = oVehicle.m_pRigidBody->GetPhysicActor(0);
    // The body jumps to the new pose without travelling there, so gates in between are not driven
    // through. The velocities are cleared, or the old motion would carry it on from the new place.
    pBody->SetGlobalPose(Math::Matrix34(qHeading, vPosition));
    pBody->SetLinearVelocity(Vector3());
    pBody->SetAngularVelocity(Vector3());
}

void RaceTrack::RunRaceFrame()
{
    // Counted before the frame runs, so code that reads m_iFrame during the frame sees this
    // frame's number. Frames run through RunFrames directly are not counted here.
    ++m_iFrame;
    RunFrames(1);
}
