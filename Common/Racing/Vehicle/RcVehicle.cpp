/*
 * Turns throttle and steering input into a signed speed and a wheel angle, frame by frame, and
 * keeps them in members for others to read. Manage leads the frame: it drives the vehicle or
 * counts down a respawn, then runs the finish or wrong-way step and moves the linked box.
 * SetStateFlag switches between Driving and Respawning, and it is the end of Respawning that
 * places the vehicle. PostObjectInit has to find the sibling components before Start checks them.
 * States from another peer come in through ReadNetworkState and are applied after a physics step.
 */
#include "Common/Racing/Vehicle/RcVehicle.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/CaracAtSpeed.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/RespawnPlacement.h"
#include "Common/Racing/Vehicle/VehicleInputBindings.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/Event.h"
#include "Corvane/Game/EventDef.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Corvane;

std::uint32_t g_uRespawnCollisionGroup = 0;

namespace
{

constexpr float MAX_HANDICAP = 0.99f;
constexpr float MAX_WRONG_WAY_TIME = 10.0f; // s
constexpr float BOOST_LEVEL_SCALE = 0.8f;   // of the boost request
constexpr float RESPAWN_DELAY = 1500.0f;    // ms
constexpr int GHOST_COLLISION_GROUP = 6;
constexpr int VEHICLE_COLLISION_GROUP = 2;
// The id a network message gives for no vehicle.
constexpr std::uint32_t NO_VEHICLE_ID = 0xFFFFFFFFu;

const Game::EventDef s_oVehicleTeleportedEvent("VehicleTeleported", "");
const Game::EventDef s_oVehicleStateChangedEvent("VehicleStateChanged", "ii");

float GetFrameTime()
{
    return QelGameContext::GetInstance().GetFrameTime();
}

bool IsEditorMode()
{
    return QelGameContext::GetInstance().IsEditorMode();
}

// Moves fValue toward fTarget by at most fStep, stopping on it.
float MoveToward(float fValue, float fTarget, float fStep)
{
    // Both sides are clamped to the target, so a step that is too long cannot swing past it: from
    // 0.2 toward 0.5 with a step of 0.4 the result is 0.5, not 0.6. fStep must not be negative.
    return fTarget > fValue ? std::min(fValue + fStep, fTarget) : std::max(fValue - fStep, fTarget);
}

bool IsNetwork(const VehicleControl& eControl)
{
    return static_cast<int>(eControl) == VehicleControl::E_CONTROL_NETWORK;
}

} // namespace

RcVehicle::RcVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

RcVehicle::~RcVehicle()
{
    RcSettingBinding::StopListening(*this);
    if (m_xLinkedBox.m_pNode)
    {
        m_xLinkedBox.m_pNode->Unlink();
    }
    // A vehicle that never ran (its start failed, or it was given to a player and never started) has no
    // Stop: its player's slot is freed here, so that the slot never names a destroyed actor.
    if (QelGameEngine::GetPlayerActor(m_uPlayerIndex) == &GetOwner())
    {
        // Stop gives the slot back but keeps the index, so another actor may hold that slot by
        // now. The comparison with this actor keeps the other one registered.
        QelGameEngine::UnRegisterPlayer(GetOwner());
    }
}

// The generic members go through their setters, so writing "Control" in the running game also
// registers or unregisters the player. The field members are written directly, with no side
// effect.
void RcVehicle::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicle;
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Camera target offset", &C::GetCameraTargetOffset,
                                                     &C::SetCameraTargetOffset));
    pMap->Add(Core::MakeGenericMember<float>("Usual handicap", &C::GetUsualHandicap, &C::SetUsualHandicap));
    pMap->Add(
        Core::MakeGenericMember<Core::GenericStringEnum>("Control", &C::GetControl, &C::SetControlProperty));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Drift Style", &C::GetDriftStyle,
                                                               &C::SetDriftStyle));
    pMap->Add(new Core::FieldMember<float>("Motor Life", &C::m_fMotorLifeMax));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Front Camera Offset", &C::m_vFrontCameraOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Back Camera Offset", &C::m_vBackCameraOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("PhysicBox Offset", &C::m_vPhysicBoxOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("PhysicBox Dimemsion", &C::m_vPhysicBoxDimension));
    pMap->Add(new Core::FieldMember<float>("Radius Sphere Respawn", &C::m_fRespawnRadius));
}

int RcVehicle::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    RegisterCallback(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP);
    RegisterCallback(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP);
    const GameServices::Actor& oActor = GetOwner();
    // A missing sibling leaves a null pointer and is not reported here. Start refuses to run
    // without the required ones; the race statistics are optional and tested at each use.
    m_pCarac = oActor.GetComponent<RcVehicleCarac>();
    m_pRaceStats = oActor.GetComponent<RcVehicleRaceStats>();
    m_pRcGearBox = oActor.GetComponent<RcGearBox>();
    m_pRigidBody = oActor.GetComponent<GameServices::RigidBody>();
    m_pVehiclePhysic = oActor.GetComponent<RcVehiclePhysic>();
    m_bInitialised = true;
    return 0;
}

int RcVehicle::Start(Game::GameContext& oContext)
{
    // Nothing declares these settings: a tool may.
    m_xCameraSettings.Follow(m_szSettingsName,
                             {"%s.CameraOffset.x", "%s.CameraOffset.y", "%s.CameraOffset.z"});
    // Done before the editor test, so the editor follows the settings too. Stop returns early in
    // the editor, which leaves it to the destructor to end the listening there.
    m_xCameraSettings.Listen(*this);
    OnSettingChanged(GetRefreshId());
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const GameServices::Actor& oActor = GetOwner();
    m_pMesh = oActor.GetComponent<GameServices::Mesh>();
    m_pRigidBody = oActor.GetComponent<GameServices::RigidBody>();
    m_pVehiclePhysic = oActor.GetComponent<RcVehiclePhysic>();
    // Characteristics and gearbox are required as well: the driving model reads both every frame.
    if (!m_pVehiclePhysic || !m_pRigidBody || !m_pMesh || !m_pMesh->GetNode() || !m_pCarac || !m_pRcGearBox)
    {
        // Leaves before the input is bound, a player registered or Driving entered, so a failed
        // start has none of these to undo.
        return CV_E_FAILED;
    }
    if (const int iResult =
            m_xLinkedBox.Build(GetOwner(), m_pRigidBody, m_pMesh, m_vPhysicBoxOffset, m_vPhysicBoxDimension))
    {
        return iResult;
    }
    BindInputEvents();
    // A Human control set before Start has already registered the vehicle through SetControl;
    // testing the index avoids a second registration.
    if (IsHuman() && m_uPlayerIndex == QelGameEngine::s_uNoPlayer)
    {
        m_uPlayerIndex = QelGameEngine::RegisterPlayer(GetOwner());
    }
    // No mode is current on a first start, so this turns nothing off and places nothing, but the
    // actor and the bus listeners do hear that Driving is on.
    SetStateFlag(E_VEHICLE_STATE_DRIVING, true);
    m_vLastPosition = oActor.GetWorldPos();
    m_fMotorLife = m_fMotorLifeMax;
    return 0;
}

int RcVehicle::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (!m_abStateFlags[E_VEHICLE_STATE_DISABLED])
    {
        // UpdateDriving divides by the frame time, so a frame without time must end here. The
        // wrong-way timer and the box are then left alone as well.
        if (oContext.GetFrameTime() <= 0.0f)
        {
            return 0;
        }
        RespawnPlacement::RestoreCollisionGroup(*this);
        // Driving is tested before the respawn timer runs, so a vehicle whose wait ends in this
        // frame is first driven in the next one.
        if (m_abStateFlags[E_VEHICLE_STATE_DRIVING])
        {
            UpdateDriving();
        }
        if (m_abStateFlags[E_VEHICLE_STATE_RESPAWNING])
        {
            UpdateRespawnTimer();
        }
        m_vLastPosition = GetOwner().GetWorldPos();
        // Teleport sets this flag and it lasts until a Manage gets here. While the vehicle is
        // disabled, or the frame takes no time, the mark stays.
        m_abStateFlags[E_VEHICLE_STATE_TELEPORTED] = false;
    }
    // Runs for a disabled vehicle too, as does the box below. A result other than 0 ends the frame
    // before the box is moved.
    const int iResult = m_bFinished ? UpdateFinished(oContext) : UpdateWrongWay(oContext);
    if (iResult != 0)
    {
        return iResult;
    }
    m_xLinkedBox.Sync();
    return 0;
}

int RcVehicle::PostUpdate(Game::GameContext&)
{
    m_xLinkedBox.UpdateDebugDraw();
    return 0;
}

int RcVehicle::Stop(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    m_xLinkedBox.DestroyActor();
    // The index stays as it was: an actor started again is not registered again.
    if (m_uPlayerIndex != QelGameEngine::s_uNoPlayer)
    {
        QelGameEngine::UnRegisterPlayer(GetOwner());
    }
    RcSettingBinding::StopListening(*this);
    return 0;
}

int RcVehicle::AfterPhysicsStep(Game::GameContext&, float)
{
    // States get in through ReadNetworkState, which takes them for Network vehicles alone, so for
    // a vehicle driven on this machine there is normally nothing to pull.
    if (m_xNetState.m_uReceived)
    {
        m_xNetState.Pull(*this);
    }
    return 0;
}

void RcVehicle::OnSettingChanged(std::uint32_t uId)
{
    m_xCameraSettings.Reload(uId, GetOwner());
}

int RcVehicle::UpdateFinished(Game::GameContext&)
{
    m_fWrongWayTime = 0.0f;
    if (!m_bVisible && !m_bGhost)
    {
        SetVisible(true);
    }
    return 0;
}

int RcVehicle::UpdateWrongWay(Game::GameContext& oContext)
{
    // Without race statistics nothing says the vehicle goes the wrong way.
    if (m_pRaceStats && m_pRaceStats->m_bWrongWay)
    {
        m_fWrongWayTime = std::min(m_fWrongWayTime + oContext.GetFrameTime(), MAX_WRONG_WAY_TIME);
    }
    else
    {
        // A single frame the right way clears the whole count, say from 7 s to 0, so the timer
        // measures one unbroken stretch of wrong way.
        m_fWrongWayTime = 0.0f;
    }
    return 0;
}

void RcVehicle::SetVisible(bool bVisible)
{
    // Written before the mesh test: the mesh is found at Start, and until then a call changes the
    // flag but no model.
    m_bVisible = bVisible;
    if (!m_pMesh)
    {
        return;
    }
    QelUtils::SetModelVisible(m_pMesh->GetNode(), bVisible);
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (const GameServices::Mesh* pChildMesh = pChild->GetComponent<GameServices::Mesh>())
        {
            QelUtils::SetModelVisible(pChildMesh->GetNode(), bVisible);
        }
    }
}

void RcVehicle::SetGhost(bool bGhost)
{
    // Asking for the current state again must not touch visibility, which others may have changed
    // through SetVisible since.
    if (bGhost == m_bGhost)
    {
        return;
    }
    SetVisible(!bGhost);
    if (m_pRigidBody)
    {
        // Leaving the ghost state sets the vehicle group, whatever group the body had before it
        // became a ghost.
        m_pRigidBody->SetCollisionGroup(bGhost ? GHOST_COLLISION_GROUP : VEHICLE_COLLISION_GROUP);
    }
    m_bGhost = bGhost;
}

// The intensity falls into four steps whose upper bounds belong to the lower step: 25 gives speed
// 2, 26 gives speed 3, 75 gives speed 4 and anything above gives speed 5.
void RcVehicle::Vibrate(float fIntensity, QelGameEngine::ePadMotor eMotor, float fDuration)
{
    if (m_bFinished || !IsMotorAlive())
    {
        return;
    }
    QelGameEngine::EVibrationSpeed eSpeed = QelGameEngine::E_VIBRATION_SPEED_5;
    if (fIntensity <= 25.0f)
    {
        eSpeed = QelGameEngine::E_VIBRATION_SPEED_2;
    }
    else if (fIntensity <= 50.0f)
    {
        eSpeed = QelGameEngine::E_VIBRATION_SPEED_3;
    }
    else if (fIntensity <= 75.0f)
    {
        eSpeed = QelGameEngine::E_VIBRATION_SPEED_4;
    }
    QelGameEngine::AddVibration(eMotor, eSpeed, fDuration, m_uPlayerIndex);
}

void RcVehicle::BindInputEvents()
{
    VehicleInputBindings::BindPad();
    VehicleInputBindings::BindKeyboard();
}

void RcVehicle::SetDisableGravity(bool bDisabled)
{
    if (m_pRigidBody)
    {
        m_pRigidBody->SetDisableGravity(bDisabled);
    }
}

// The speed comes first because UpdateSteering reads the characteristics at m_fSpeed, and so
// steers with the speed of this frame. UpdateSpeed and UpdateSteering use the characteristics, and
// UpdateSpeed the gearbox, without testing them; the check here covers both.
void RcVehicle::UpdateDriving()
{
    // A vehicle that failed to start for want of them has nothing to drive with.
    if (!m_pCarac || !m_pRcGearBox)
    {
        return;
    }
    const float fOldSpeed = m_fSpeed;
    UpdateSpeed();
    // Manage lets no frame of zero length through, and another caller has to ensure the same.
    // Going from 20 to 20.2 m/s in 0.016 s gives 12.5 m/s².
    m_fAcceleration = (m_fSpeed - fOldSpeed) / GetFrameTime();
    UpdateSteering();
    UpdateBoost();
}

float RcVehicle::GetMaxSpeed() const
{
    return m_pRcGearBox ? m_pRcGearBox->GetMaxSpeed() : 0.0f;
}

float RcVehicle::GetMaxReverseSpeed() const
{
    return m_pRcGearBox ? m_pRcGearBox->GetMaxReverseSpeed() : 0.0f;
}

void RcVehicle::UpdateRespawnTimer()
{
    // The frame time is in seconds and the timer in milliseconds: a frame of 0.016 s takes 16 off
    // the 1500, so the wait lasts 94 such frames.
    m_fRespawnTimer = std::clamp(m_fRespawnTimer - GetFrameTime() * 1000.0f, 0.0f, RESPAWN_DELAY);
    if (m_fRespawnTimer <= 0.0f)
    {
        // Does not place the vehicle itself: turning Driving on makes SetStateFlag turn Respawning
        // off, and that leads to Respawn.
        EnterDriving();
    }
}

// Calls itself once when one exclusive mode replaces the other. From Respawning to Driving the
// order is: Driving written and sent, Respawning cleared and sent, the vehicle placed, the current
// mode updated. Listeners to the first event therefore still find both flags on and the vehicle
// not yet placed.
void RcVehicle::SetStateFlag(int iFlag, bool bOn)
{
    // The flag indexes m_abStateFlags directly, so a value outside the array is refused before
    // anything is written or sent.
    if (!CV_TEST(iFlag >= 0 && iFlag < E_VEHICLE_STATE_COUNT))
    {
        return;
    }
    // Written before the events go out, so a listener that reads the flag finds the new value.
    m_abStateFlags[iFlag] = bOn;
    SendStateChange(iFlag, bOn);
    const bool bExclusive = iFlag == E_VEHICLE_STATE_RESPAWNING || iFlag == E_VEHICLE_STATE_DRIVING;
    if (bExclusive && bOn)
    {
        if (iFlag == E_VEHICLE_STATE_RESPAWNING)
        {
            m_fRespawnTimer = RESPAWN_DELAY;
        }
        // A mode turned on again while it is current stays on.
        if (m_iCurrentMode < s_iNoVehicleMode && m_iCurrentMode != iFlag)
        {
            // m_iCurrentMode still names the old mode during this inner call. The call turns a
            // flag off, so it cannot start a further switch.
            SetStateFlag(m_iCurrentMode, false);
        }
        m_iCurrentMode = iFlag;
    }
    else if (iFlag == E_VEHICLE_STATE_RESPAWNING)
    {
        // Reached from the inner call above or when a caller turns Respawning off directly; either
        // way what is left of the wait is dropped and the placement follows at once.
        m_fRespawnTimer = 0.0f;
        Respawn();
    }
}

void RcVehicle::Reset()
{
    if (m_pVehiclePhysic)
    {
        m_pVehiclePhysic->ResetMotion();
    }
    // Has to come before Driving is turned on below. With Respawning still current, SetStateFlag
    // would turn it off and place the vehicle at a respawn point that has just been cleared.
    m_iCurrentMode = s_iNoVehicleMode;
    m_fRespawnTimer = 0.0f;
    for (int iFlag : {E_VEHICLE_STATE_WAITING_START, E_VEHICLE_STATE_TELEPORTED, E_VEHICLE_STATE_RESPAWNING,
                      E_VEHICLE_STATE_DRIVING, E_VEHICLE_STATE_DISABLED})
    {
        // Written directly rather than through SetStateFlag, so no events go out and clearing
        // Respawning places nothing. The AI-driving flag is not in the list and keeps its value.
        m_abStateFlags[iFlag] = false;
    }
    m_fSteeringInput = 0.0f;
    m_fSpeed = 0.0f;
    m_fAcceleration = 0.0f;
    m_fSteeringAngle = 0.0f;
    m_bSteeringReleased = false;
    m_bFinished = false;
    m_qRespawnRotation = Math::Quaternion();
    m_vRespawnPosition = Math::Vector3();
    SetStateFlag(E_VEHICLE_STATE_DRIVING, true);
    m_vLastPosition = GetOwner().GetWorldPos();
    SetVisible(true);
    m_pEngineDownCause = nullptr;
    m_fWrongWayTime = 0.0f;
}

void RcVehicle::SetRespawnPoint(const Math::Vector3& vPosition, const Math::Quaternion& qRotation)
{
    m_vRespawnPosition = vPosition;
    // A quaternion and its negative give the same rotation, because the two signs cancel in
    // q·v·q⁻¹. The sign is thus free to tell a real turn of zero from the identity that means the
    // actor's own orientation.
    m_qRespawnRotation =
        RespawnPlacement::IsOwnOrientation(qRotation) ? Math::Quaternion(0.0f, 0.0f, 0.0f, -1.0f) : qRotation;
}

void RcVehicle::Respawn()
{
    // A vehicle with a dead engine stays where it is, and its respawn is not counted.
    if (IsMotorAlive())
    {
        RespawnPlacement::Place(*this);
        ReportRespawns();
    }
}

void RcVehicle::ReportRespawns() const
{
    // CountRespawn does the counting, so it must stay ahead of the control test: with the two
    // swapped, the respawns of drivers other than the computer would not be counted.
    if (m_pRaceStats && m_pRaceStats->CountRespawn() &&
        static_cast<int>(m_eControl) == VehicleControl::E_CONTROL_AI)
    {
        // The laps counted are those already done, so with 0 counted the message names lap 1.
        std::fprintf(stderr, "race: computer driver %s respawned more than %d times in lap %d\n",
                     GetOwner().GetName().GetString().c_str(), RcVehicleRaceStats::s_iRespawnsPerLapBound,
                     m_pRaceStats->m_iLapsCounted + 1);
    }
}

void RcVehicle::Teleport(const Math::Vector3& vPosition, const Math::Quaternion& qOrientation)
{
    m_fSteeringAngle = 0.0f;
    // Set before both notifications, so listeners already see the vehicle as teleported. m_fSpeed
    // is not changed here; a caller that wants a standstill must clear it.
    m_abStateFlags[E_VEHICLE_STATE_TELEPORTED] = true;
    if (m_pVehiclePhysic)
    {
        m_pVehiclePhysic->SetPose(vPosition, qOrientation);
    }
    GetOwner().SendImmediateEvent(Game::Event(s_oVehicleTeleportedEvent), false, false);
    DispatchEvent(E_VEHICLE_EVENT_TELEPORTED, this);
}

// Pretends that Respawning is the current mode, as SetStateFlag would otherwise find Driving
// already current and switch nothing. The Respawning flag itself is not turned on, so listeners
// hear of its end without having heard of a start, and the timer plays no part.
void RcVehicle::RespawnNow()
{
    if (m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] || m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        return;
    }
    // Driving then turns the Respawning mode off, which places the vehicle at once.
    m_iCurrentMode = E_VEHICLE_STATE_RESPAWNING;
    SetStateFlag(E_VEHICLE_STATE_DRIVING, true);
}

Math::Vector3 RcVehicle::GetReferencePosition() const
{
    const int iCount = GetWheelCount();
    // Keeps the division below from dividing by 0, and also covers missing physics, for which
    // GetWheelCount gives 0; m_pVehiclePhysic can then be used without a test.
    if (iCount == 0)
    {
        return Math::Vector3();
    }
    Math::Vector3 vSum;
    RcPhysicWheel* const* apWheels = m_pVehiclePhysic->GetWheels();
    for (int i = 0; i < iCount; ++i)
    {
        if (apWheels[i])
        {
            vSum += apWheels[i]->GetWorldPosition();
        }
    }
    return vSum / static_cast<float>(iCount);
}

Math::Vector3 RcVehicle::GetHeadingVector() const
{
    // The physics body has the first say on the orientation; the actor's own serves when there is
    // no rigid body or it has no physics actor.
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    const Math::Quaternion qRotation =
        pBody ? pBody->GetGlobalOrientation() : GetOwner().GetWorldQuaternion();
    return qRotation.Rotate(-Math::V_VECTOR3_Y);
}

Math::Vector3 RcVehicle::GetUpVector() const
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    const Math::Quaternion qRotation =
        pBody ? pBody->GetGlobalOrientation() : GetOwner().GetWorldQuaternion();
    return qRotation.Rotate(Math::V_VECTOR3_Z);
}

void RcVehicle::WriteNetworkState(RakNet::BitStream& oStream) const
{
    VehicleNetState::Write(oStream, *this);
}

// A peer must not drive, move or stop this machine's own vehicles: their states are refused.
bool RcVehicle::ReadNetworkState(RakNet::BitStream& oStream, float fLatency)
{
    if (!CV_TEST(IsNetwork(m_eControl)))
    {
        return false;
    }
    return m_xNetState.Read(oStream, fLatency, *this);
}

bool RcVehicle::IsLocalPlayer() const
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pRace && pRace->IsConfigIA())
    {
        return true;
    }
    const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    if (!pSession)
    {
        return IsHuman();
    }
    const std::uint8_t uSlot = static_cast<std::uint8_t>(m_iVehicleId);
    // The bound is tested first, so the shift is made for a slot of the session alone; a negative
    // id becomes a large unsigned value. With a mask of binary 101, slot 2 counts as a player and
    // slot 1 does not.
    return uSlot < RakNetNetworkManager::s_iSlotCount &&
           ((pSession->GetOccupiedSlotMask() >> uSlot) & 1u) != 0;
}

// The other peers hear of it from the peer that drives the vehicle.
void RcVehicle::SetEngineDown(RcVehicle* pCause)
{
    RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    if (pSession && !IsNetwork(m_eControl))
    {
        const std::uint32_t uCause =
            pCause ? static_cast<std::uint32_t>(pCause->m_iVehicleId) : NO_VEHICLE_ID;
        pSession->SendVehicleEngineDown(static_cast<std::uint32_t>(m_iVehicleId), uCause);
    }
    m_pEngineDownCause = pCause;
    // An engine at exactly 0 still counts as alive in IsMotorAlive, so the life has to go below 0.
    m_fMotorLife = -1.0f;
}

void RcVehicle::UpdateSpeed()
{
    if (m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        // Held at 0 rather than left alone, so throttle given before the start builds up no speed.
        m_fSpeed = 0.0f;
        return;
    }
    CaracAtSpeed oCarac;
    ReadCarac(oCarac);
    const float fBraking = oCarac.m_fBrakingDeceleration;
    const float fCoasting = oCarac.m_fCoastingDeceleration;
    const float fStep = GetFrameTime();
    const float fThrottle = m_fThrottle;
    float fSpeed = m_fSpeed;
    const bool bLimited =
        (m_pVehiclePhysic && m_pVehiclePhysic->IsOverSurfaceMaxSpeed()) || m_pRcGearBox->IsOverMaxRpm();
    const float fMaxSpeed = GetMaxSpeed();
    if (bLimited)
    {
        // Pulled toward 0 whatever the throttle, and allowed across it: the limit brakes, it does not stop.
        fSpeed += fSpeed < 0.0f ? fBraking * fStep : -fBraking * fStep;
    }
    else if (fThrottle > 0.0f)
    {
        // Throttle against the motion brakes, throttle along it accelerates. At -5 m/s with
        // braking at 10 m/s², full throttle and a frame of 0.02 s, the speed becomes -4.8. The
        // gearbox is given the speed without its sign.
        fSpeed += fSpeed < 0.0f ? fBraking * fStep * fThrottle
                                : m_pRcGearBox->GetAcceleration(std::fabs(fSpeed)) * fStep * fThrottle;
    }
    else if (fThrottle < 0.0f)
    {
        // The throttle is negative here and gives both terms their sign. A standstill counts as
        // forward: the first frame from 0 uses the braking value, and once the speed is below 0
        // the gearbox's acceleration takes over.
        fSpeed += fSpeed < 0.0f ? m_pRcGearBox->GetAcceleration(std::fabs(fSpeed)) * fStep * fThrottle
                                : fBraking * fStep * fThrottle;
    }
    else if (fSpeed >= 0.0f)
    {
        // Stops at 0, as coasting would otherwise push the vehicle into reverse and back in
        // alternate frames.
        fSpeed = std::max(fSpeed - fCoasting * fStep, 0.0f);
    }
    else
    {
        fSpeed = std::min(fSpeed + fCoasting * fStep, 0.0f);
    }
    if (fSpeed > fMaxSpeed)
    {
        // Excess speed fades at the coasting rate instead of being cut: at 52 m/s with a maximum
        // of 50, coasting at 5 m/s² and a frame of 0.02 s, it becomes 51.9. Reverse speed, below,
        // is cut at once.
        fSpeed = std::max(fSpeed - fCoasting * fStep, fMaxSpeed);
    }
    else if (fSpeed < GetMaxReverseSpeed())
    {
        fSpeed = GetMaxReverseSpeed();
    }
    m_fSpeed = fSpeed;
}

void RcVehicle::UpdateSteering()
{
    if (m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        m_fSteeringAngle = 0.0f;
        return;
    }
    CaracAtSpeed oCarac;
    ReadCarac(oCarac);
    const float fWheelBase = m_pVehiclePhysic ? m_pVehiclePhysic->GetWheelBase() : 1.0f;
    // The wheel angle that makes a car of this wheelbase follow the turning radius: 2.5 m over 10
    // m gives atan(0.25), about 0.245 rad or 14°.
    float fMaxAngle = std::atan(fWheelBase / oCarac.m_fTurningRadius);
    const float fTime = m_bSteeringReleased ? oCarac.m_fTimeToResetSteering : oCarac.m_fTimeToMaxSteering;
    // Taken before the drift allowance widens the angle, so a drift lets the wheels turn further
    // but not faster. With no steering time the quotient is not used.
    const float fRate = fMaxAngle / fTime;
    fMaxAngle = GetDriftAngleAllowance(fMaxAngle);
    const float fTarget = m_fSteeringInput * fMaxAngle;
    // No steering time: the wheels are at the target at once.
    m_fSteeringAngle = fTime > 0.0f ? MoveToward(m_fSteeringAngle, fTarget, fRate * GetFrameTime()) : fTarget;
}

void RcVehicle::UpdateBoost()
{
    if (m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        m_fBoostLevel = 0.0f;
        return;
    }
    // The step is the frame time itself, so the level moves by 1 per second: a request of 1 is
    // reached at 0.8 after 0.8 s.
    m_fBoostLevel = MoveToward(m_fBoostLevel, BOOST_LEVEL_SCALE * m_fBoostRequest, GetFrameTime());
}

void RcVehicle::SetControl(const VehicleControl& eControl)
{
    if (static_cast<int>(eControl) == static_cast<int>(m_eControl))
    {
        return;
    }
    const bool bHuman = static_cast<int>(eControl) == VehicleControl::E_CONTROL_HUMAN;
    if (!IsEditorMode())
    {
        if (bHuman && m_uPlayerIndex == QelGameEngine::s_uNoPlayer)
        {
            m_uPlayerIndex = QelGameEngine::RegisterPlayer(GetOwner());
        }
        else if (m_uPlayerIndex != QelGameEngine::s_uNoPlayer)
        {
            QelGameEngine::UnRegisterPlayer(GetOwner());
            // Cleared so that a later change to Human finds no index and registers again; Stop, by
            // contrast, keeps it.
            m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
        }
    }
    if (bHuman)
    {
        m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
        // Sent before m_eControl is written, so a listener that asks GetControl during the call
        // still gets the former control.
        DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
    }
    m_eControl = eControl;
}

void RcVehicle::SetSteeringInput(float fValue, bool bReleased)
{
    m_fSteeringInput = std::clamp(fValue, -1.0f, 1.0f);
    m_bSteeringReleased = bReleased;
}

void RcVehicle::SetAIDriving(bool bAIDriving)
{
    m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = bAIDriving;
    DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
}

int RcVehicle::GetWheelCount() const
{
    return m_pVehiclePhysic ? static_cast<int>(m_pVehiclePhysic->m_nWheelCount) : 0;
}

bool RcVehicle::IsOnGround() const
{
    // Without physics the count is 0, the wheel array is not fetched and the loop does not run, so
    // the answer is false.
    const int iCount = GetWheelCount();
    RcPhysicWheel* const* apWheels = iCount > 0 ? m_pVehiclePhysic->GetWheels() : nullptr;
    for (int i = 0; i < iCount; ++i)
    {
        if (apWheels[i] && apWheels[i]->m_bOnGround)
        {
            return true;
        }
    }
    return false;
}

float RcVehicle::GetPhysicSpeed() const
{
    return m_pVehiclePhysic ? m_pVehiclePhysic->GetLinearVelocity().Length() : 0.0f;
}

const Math::Matrix34& RcVehicle::GetWorldMatrixInverse() const
{
    return GetOwner().GetWorldMatrixInverse();
}

float RcVehicle::GetBrakingTime() const
{
    if (!m_pCarac || m_pCarac->m_fBrakingDeceleration == 0.0f)
    {
        return 0.0f;
    }
    // The sign is dropped, so reversing counts as well: 20 m/s either way at 10 m/s² takes 2 s.
    return std::fabs(m_fSpeed) / m_pCarac->m_fBrakingDeceleration;
}

void RcVehicle::SetControlProperty(const Core::GenericStringEnum& oControl)
{
    // The table's address tells which enumeration the choice belongs to. The number alone would
    // not do, since another enumeration can use the same values.
    if (CV_TEST(oControl.GetTable() == VehicleControl::s_aTable && oControl.GetEntry()))
    {
        SetControl(VehicleControl(static_cast<int>(oControl)));
    }
}

void RcVehicle::SetDriftStyle(const Core::GenericStringEnum& oStyle)
{
    if (CV_TEST(oStyle.GetTable() == DriftStyle::s_aTable && oStyle.GetEntry()))
    {
        m_eDriftStyle = DriftStyle(static_cast<int>(oStyle));
    }
}

float RcVehicle::GetHandicap() const
{
    return std::min(m_fUsualHandicap + m_fCatchUpFactor, MAX_HANDICAP);
}

// A handicapped vehicle turns as if it were slower: the table is read at the reduced speed.
void RcVehicle::ReadCarac(CaracAtSpeed& oCarac) const
{
    // With a handicap of 0.2 at 50 m/s the table is read at 40 m/s. The sign is dropped, so
    // reversing reads the same entries.
    m_pCarac->GetCaracAtSpeed(std::fabs((1.0f - GetHandicap()) * m_fSpeed), oCarac);
}

// While the vehicle drifts the way it steers, the wheels may turn as far as the drift angle (up to 45°).
float RcVehicle::GetDriftAngleAllowance(float fMaxAngle) const
{
    const float fDrift = m_pVehiclePhysic && IsOnGround() ? m_pVehiclePhysic->GetDriftAmount() : 0.0f;
    // The product is positive when drift and steering point the same way. Countersteering, no
    // steering, no drift and wheels off the ground all keep the normal angle, and so does missing
    // physics, which is why the pointer can be used below.
    if (fDrift == 0.0f || fDrift * m_fSteeringInput <= 0.0f)
    {
        return fMaxAngle;
    }
    const Math::Vector3 vVelocity = m_pVehiclePhysic->GetLinearVelocity();
    const Math::Quaternion qRotation = GetOwner().GetWorldQuaternion();
    const Math::Vector3 vUp = qRotation.Rotate(Math::V_VECTOR3_Z);
    const Math::Vector3 vHeading = qRotation.Rotate(-Math::V_VECTOR3_Y);
    // Takes out the part of the velocity along the vehicle's up axis, so that bouncing or falling
    // does not count as drift angle.
    const Math::Vector3 vFlat = (vVelocity - vUp * vVelocity.Dot(vUp)).GetNormalized();
    const float fDriftAngle =
        std::clamp(std::acos(std::clamp(vFlat.Dot(vHeading), -1.0f, 1.0f)), 0.0f, 0.25f * Math::PI);
    // A drift can widen the limit but not narrow it: with 0.245 rad allowed, a drift angle of 0.5
    // rad gives 0.5, one of 0.1 leaves 0.245, and 60° is held to 45°. The angle has no sign;
    // UpdateSteering gets the side from the steering input.
    return std::max(fMaxAngle, fDriftAngle);
}

// The engine event goes to the actor before the bus hears of the change.
void RcVehicle::SendStateChange(int iFlag, bool bOn)
{
    Game::Event oEvent(s_oVehicleStateChangedEvent);
    oEvent.SetInt(0, iFlag);
    oEvent.SetInt(1, bOn ? 1 : 0);
    GetOwner().SendImmediateEvent(oEvent, false, false);
    VehicleStateChange oChange{iFlag, static_cast<std::uint8_t>(bOn ? 1 : 0), this};
    // The record lies on this function's stack, so a listener may use the pointer during the call
    // but must copy what it wants to keep.
    DispatchEvent(E_VEHICLE_EVENT_STATE_CHANGED, &oChange);
}
