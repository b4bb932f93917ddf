#pragma once
// The component that makes an actor a drivable vehicle: its arcade driving state (speed along the
// heading, steering, boost), its state flags and exclusive modes, the respawn sequence, the engine's
// life, the wrong-way timer, pad vibration, the kinematic box that follows its mesh and its event bus.
// On the vehicle actor, beside its mesh, rigid body, physics, characteristics, gearbox and controllers;
// runs in the Manage and PostUpdate slots, and after each physics step pulls a vehicle driven from another
// peer toward the state last received for it.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Vehicle/DriftStyle.h"
#include "Common/Racing/Vehicle/LinkedPhysicBox.h"
#include "Common/Racing/Vehicle/VehicleControl.h"
#include "Common/Racing/Vehicle/VehicleEventBus.h"
#include "Common/Racing/Vehicle/VehicleNetState.h"
#include "Common/Racing/Vehicle/VehicleStateFlag.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <array>
#include <cstdint>
#include <string>

class RcGearBox;
class RcVehicleCarac;
class RcVehiclePhysic;
class RcVehicleRaceStats;
class VehicleListener;

namespace RakNet
{
class BitStream;
}

// The collision group a respawning vehicle is moved to; the engine class sets it when it starts.
extern std::uint32_t g_uRespawnCollisionGroup;

class RcVehicle : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicle, Corvane::GameServices::Component);

public:
    RcVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings, lets go of the box's node and frees a player's slot it still holds.
    ~RcVehicle() override;

    // Asks for its frame slots and finds the sibling components.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: 0x10000 without vehicle physics, rigid body, mesh (with its model),
    // characteristics or gearbox, or when the box cannot be built; otherwise binds the input, registers a
    // Human vehicle as a local player and enters Driving.
    int Start(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // A Network vehicle's body follows the state last received for it, once; 0.
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // Tells the editor that the actor changed; nothing else depends on the camera settings it listens to.
    void OnSettingChanged(std::uint32_t uId) override;

    // Per frame once finished: no wrong way, visible again unless a ghost. 0.
    virtual int UpdateFinished(Corvane::Game::GameContext& oContext);
    // Per frame before the finish: the wrong-way timer, up to 10 s. 0.
    virtual int UpdateWrongWay(Corvane::Game::GameContext& oContext);
    // Shows or hides the vehicle's model and the models of its child actors.
    virtual void SetVisible(bool bVisible);
    // A ghost is hidden and in the ghost collision group.
    virtual void SetGhost(bool bGhost);
    // Intensity 0 to 100 picks the motor speed; nothing once finished or with a dead engine.
    virtual void Vibrate(float fIntensity, Corvane::QelGameEngine::ePadMotor eMotor, float fDuration);
    virtual void BindInputEvents();
    virtual bool IsMotorAlive() const { return m_fMotorLife >= 0.0f; }
    virtual void Repair() {}
    virtual void Horn() {}
    virtual void SetDisableGravity(bool bDisabled);
    // The driving model of one frame: speed, steering, boost.
    virtual void UpdateDriving();
    // m/s, from the gearbox; 0 without one.
    virtual float GetMaxSpeed() const;
    virtual float GetMaxSpeedKmh() const { return GetMaxSpeed() * 3.6f; }
    // m/s, negative.
    virtual float GetMaxReverseSpeed() const;
    virtual void UpdateRespawnTimer();
    // Writes the flag, sends "VehicleStateChanged" to the actor, then dispatches StateChanged; turning an
    // exclusive mode on turns the other off first; Respawning off carries out the placement.
    virtual void SetStateFlag(int iFlag, bool bOn);
    // Back to the start of a race: physics and driving state cleared, Driving, visible.
    virtual void Reset();
    // The placement of a respawn beside the respawn point, snapped to the ground below, counted in the
    // racer's lap (ReportRespawns).
    virtual void Respawn();
    virtual void EnterDriving() { SetStateFlag(E_VEHICLE_STATE_DRIVING, true); }
    virtual void Teleport(const Corvane::Math::Vector3& vPosition,
                          const Corvane::Math::Quaternion& qOrientation);
    virtual float GetSpeed() const { return m_fSpeed; }
    // The placement at once, without the wait; nothing while respawning or waiting for the start.
    virtual void RespawnNow();
    // Where a respawn puts the vehicle back (world), turned by qRotation. A turn that is the identity (facing
    // straight down -Y) is kept negated, the same turn: the identity itself means "as the actor lies".
    void SetRespawnPoint(const Corvane::Math::Vector3& vPosition, const Corvane::Math::Quaternion& qRotation);
    virtual void SetFinished(bool bFinished) { m_bFinished = bFinished; }
    virtual bool IsBoosting() const { return false; }
    virtual float GetBoostAcceleration() const { return 1.0f; }
    // The point the cameras follow: the mean of the wheel hubs, world space.
    virtual Corvane::Math::Vector3 GetReferencePosition() const;
    // World space: the body's -Y axis, and its +Z axis.
    virtual Corvane::Math::Vector3 GetHeadingVector() const;
    virtual Corvane::Math::Vector3 GetUpVector() const;
    // Appends the vehicle's motion state for the other peers (the block of VehicleNetState).
    virtual void WriteNetworkState(RakNet::BitStream& oStream) const;
    // Takes a state received for the vehicle, fLatency seconds old: its motor life at once, its motion at the
    // next physics step. Only a Network vehicle takes one: for any other, and for a state with unsound
    // values, the refusal is reported and false returned, and nothing changes.
    virtual bool ReadNetworkState(RakNet::BitStream& oStream, float fLatency);
    // Outside a network session, a Human vehicle; in one, a vehicle whose race slot is an occupied player
    // slot of the session. Always in a race with "(Editor) Config IA" set.
    virtual bool IsLocalPlayer() const;
    // A player drives it, on this machine or another: the rule of IsLocalPlayer, which the HUD and the
    // results ask under this name.
    virtual bool IsHumanDriven() const { return IsLocalPlayer(); }
    // Seconds of boost left and of a full gauge; a vehicle without a boost gauge has none (both 0).
    virtual float GetBoostRemaining() const { return 0.0f; }
    virtual float GetBoostCapacity() const { return 0.0f; }
    // Some body part of it can still take damage; a vehicle without body parts has none.
    virtual bool HasPartThatCanDegrade() const { return false; }
    // The engine is dead from here on; pCause is the vehicle that stopped it, or null. In a network session
    // the peer driving the vehicle tells the others.
    virtual void SetEngineDown(RcVehicle* pCause);
    virtual void UpdateSpeed();
    virtual void UpdateSteering();
    virtual void UpdateBoost();

    // The event bus.
    void AddListener(const int& iType, VehicleListener* pListener)
    {
        m_aListeners.AddListener(iType, pListener);
    }
    void RemoveListener(const int& iType, VehicleListener* pListener)
    {
        m_aListeners.RemoveListener(iType, pListener);
    }
    void DispatchEvent(const int& iType, void* pData) { m_aListeners.DispatchEvent(iType, pData); }

    VehicleControl GetControl() const { return m_eControl; }
    // Its control is Human: a player's input drives it, whatever the session (IsLocalPlayer asks that).
    bool IsHuman() const { return static_cast<int>(m_eControl) == VehicleControl::E_CONTROL_HUMAN; }
    // A new control registers a Human vehicle as a local player (and unregisters any other), and hands a
    // Human vehicle to its player's controller; the same control again does nothing.
    void SetControl(const VehicleControl& eControl);
    DriftStyle GetDriftStyle() const { return m_eDriftStyle; }
    // Value clamped to -1 to 1; released: the steering returns at the reset speed.
    void SetSteeringInput(float fValue, bool bReleased);
    void SetAIDriving(bool bAIDriving);
    int GetWheelCount() const;
    bool IsOnGround() const;
    // m/s: the body's speed; 0 without physics.
    float GetPhysicSpeed() const;
    // The inverse of the actor's world matrix (kept by the actor): each wheel asks for it every frame to
    // place its mesh.
    const Corvane::Math::Matrix34& GetWorldMatrixInverse() const;
    // s to stop at the braking deceleration; 0 without characteristics or deceleration.
    float GetBrakingTime() const;
    Corvane::Math::Vector3 GetCameraTargetOffset() const { return m_vCameraTargetOffset; }
    void SetCameraTargetOffset(const Corvane::Math::Vector3& vOffset) { m_vCameraTargetOffset = vOffset; }
    float GetUsualHandicap() const { return m_fUsualHandicap; }
    void SetUsualHandicap(const float& fHandicap) { m_fUsualHandicap = fHandicap; }

    RcVehiclePhysic* m_pVehiclePhysic = nullptr;
    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    RcVehicleCarac* m_pCarac = nullptr;
    RcVehicleRaceStats* m_pRaceStats = nullptr;
    RcGearBox* m_pRcGearBox = nullptr;
    bool m_bVisible = true;
    Corvane::Math::Vector3 m_vFrontCameraOffset{0.0f, -1.5f, 1.0f}; // vehicle space
    Corvane::Math::Vector3 m_vBackCameraOffset{0.0f, 2.0f, 1.0f};   // vehicle space
    Corvane::Math::Vector3 m_vPhysicBoxOffset;    // where the linked physics box sits in the mesh's frame
    Corvane::Math::Vector3 m_vPhysicBoxDimension; // size of the linked physics box, m
    std::uint8_t m_uPlayerIndex = Corvane::QelGameEngine::s_uNoPlayer; // the local player, if registered
    float m_fWrongWayTime = 0.0f;                                      // s, at most 10
    bool m_bGhost = false;
    LinkedPhysicBox m_xLinkedBox;
    RcVehicle* m_pEngineDownCause = nullptr;
    std::wstring m_sRacerName;                    // written by the race manager
    std::wstring m_sRacerShortName;               // the HUD's name, written by the race manager
    Corvane::Math::Vector3 m_vRespawnPosition;    // world; kept by the race progress
    Corvane::Math::Vector3 m_vLastPosition;       // world: the actor's position at the last Manage
    Corvane::Math::Quaternion m_qRespawnRotation; // the identity: the actor's own orientation
    bool m_bFinished = false;
    std::array<bool, E_VEHICLE_STATE_COUNT> m_abStateFlags{false, true, false, false, false, false};
    float m_fUsualHandicap = 0.0f;
    float m_fCatchUpFactor = 0.0f; // written every frame by the catch-up for computer drivers
    float m_fRespawnTimer = 0.0f;  // ms left before the placement
    // The boost request is set by the player's boost input and never cleared; the level it eases is kept
    // for the rest of the game to read, and nothing reads it: both stay as the driving model has them.
    float m_fBoostLevel = 0.0f;
    float m_fBoostRequest = 0.0f;
    float m_fThrottle = 0.0f;      // -1 to 1, from the active controller; negative brakes or reverses
    float m_fSteeringInput = 0.0f; // -1 to 1
    bool m_bSteeringReleased = false;
    float m_fAcceleration = 0.0f;                 // m/s², the change of m_fSpeed over the last frame
    float m_fSpeed = 0.0f;                        // m/s along the heading, negative in reverse
    float m_fSteeringAngle = 0.0f;                // radians, of the front wheels
    Corvane::Math::Vector3 m_vCameraTargetOffset; // vehicle space: the point the cameras aim at
    int m_iCurrentMode = s_iNoVehicleMode;        // Respawning, Driving or none
    int m_iVehicleId = 0;                         // race slot 0-15, written by the race manager
    int m_iGridIndex = 0;                         // its start position, written by the race's preparation
    float m_fDriftRequest = 0.0f;                 // 0 to 1, read by the physics step
    VehicleEventBus m_aListeners;
    VehicleNetState m_xNetState; // the last state received while driven from another peer
    bool m_bInitialised = false;
    char m_szSettingsName[64] = {};     // what "%s" stands for in the camera settings' names
    RcSettingBinding m_xCameraSettings; // the camera settings a tool may declare, listened to from Start
    VehicleControl m_eControl{VehicleControl::E_CONTROL_AI};
    DriftStyle m_eDriftStyle{DriftStyle::E_DRIFT_HANDBRAKE};
    float m_fMotorLife = 100.0f;    // dead below 0
    float m_fMotorLifeMax = 100.0f; // "Motor Life"
    float m_fRespawnRadius = 0.0f;  // m
    int m_iSavedCollisionGroup = 0; // the body's group before a respawn moved it to the respawn group

private:
    // The property setters: a choice of another enumeration, or no choice, is refused and changes nothing.
    void SetControlProperty(const Corvane::Core::GenericStringEnum& oControl);
    void SetDriftStyle(const Corvane::Core::GenericStringEnum& oStyle);

    // The current handicap, and the characteristics at the speed it reduces the vehicle's speed to.
    float GetHandicap() const;
    void ReadCarac(struct CaracAtSpeed& oCarac) const;
    float GetDriftAngleAllowance(float fMaxAngle) const;
    void SendStateChange(int iFlag, bool bOn);
    // A placement counted in the racer's lap; a computer driver respawned past the bound in a lap is
    // reported on stderr, once in the race.
    void ReportRespawns() const;
};
