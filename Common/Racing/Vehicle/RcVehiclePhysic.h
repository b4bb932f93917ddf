#pragma once
// The interface of a vehicle's physics component, which turns the vehicle component's driving speed and
// steering into what the rigid body and the wheels do (physics-step slots). On the vehicle actor;
// never created on its own, and it declares no properties. Speeds are m/s, positions world space. Each
// frame (Manage slot) it takes the vehicle's driving speed as its target speed; its collisions go to up to
// eight listeners.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::GameServices
{
class RigidBody;
}

class CollisionListener;
class RcPhysicWheel;
class RcVehicle;
class RcVehiclePhysicSettings;

class RcVehiclePhysic : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehiclePhysic, Corvane::GameServices::Component);

public:
    static constexpr int s_iMaxCollisionListeners = 8;

    RcVehiclePhysic(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the Manage slot; finds the actor's rigid body, physics settings and vehicle.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the target speed is the vehicle's driving speed without its handicap; the wheels'
    // debug lines with the settings' debug display. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Empties the listener slots. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Hands the collision of the body itself to every listener, in slot order. 0.
    int OnCollisionPhysics(const Corvane::Physics::ContactReport& oContact) override;
    // Whether the report is of the vehicle's own body: boxes of loose parts carry the vehicle's actor too,
    // and their touches of the road are no collisions of the vehicle.
    bool IsBodyContact(const Corvane::Physics::ContactReport& oContact) const;

    // Stops the body and clears the driving command.
    virtual void ResetMotion() = 0;
    // The wheels, in the order the physics found them (m_nWheelCount of them).
    virtual RcPhysicWheel* const* GetWheels() const = 0;
    virtual Corvane::Math::Vector3 GetLinearVelocity() const = 0;
    // Where the body will be after fTime seconds at its present velocity.
    virtual Corvane::Math::Vector3 GetPredictedPosition(float fTime) const = 0;
    virtual void SetSpeedFactor(float fFactor) = 0;
    virtual float GetSpeedFactor() const = 0;
    virtual float GetTargetSpeed() const = 0;
    // Distance between the front and the rear axle, in metres.
    virtual float GetWheelBase() const = 0;
    // Teleports the body, its wheels following.
    virtual void SetPose(const Corvane::Math::Vector3& vPosition,
                         const Corvane::Math::Quaternion& qOrientation) = 0;

    // -1 to 1: how far the body slides sideways, between the settings' drift ratios, signed like the side
    // speed; 0 with no wheel on the ground or without settings.
    float GetDriftAmount() const;
    // Whether the target speed is above the maximum of the first surface entry of the settings that
    // matches the ground under the wheels; false in the air, without settings or without such an entry.
    bool IsOverSurfaceMaxSpeed() const;
    // Into the first empty slot; nothing when all are taken.
    void AddCollisionListener(CollisionListener* pListener);
    // Empties the slots that hold it.
    void RemoveCollisionListener(CollisionListener* pListener);
    // min(usual handicap + catch-up factor, 0.99) of the vehicle; 0 without one.
    float GetHandicap() const;

    RcVehicle* m_pVehicle = nullptr;

    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    Corvane::Math::Vector3 m_vAvgContactPoint;  // world: the grounded wheels' mean contact point
    Corvane::Math::Vector3 m_vAvgContactNormal; // world: the grounded wheels' mean contact normal
    std::uint32_t m_uGroundSurfaceFlags = 0;    // surface flags of the ground under the wheels this step
    float m_fAvgHitFraction = 0.0f;             // the grounded wheels' mean ray hit fraction
    int m_nGroundedWheels = 0;                  // wheels touching the ground after the last step
    RcVehiclePhysicSettings* m_pSettings = nullptr;
    unsigned int m_nWheelCount = 0;
    float m_fTargetSpeed = 0.0f; // m/s, signed: the speed the wheels are asked to roll at this frame
    CollisionListener* m_apCollisionListeners[s_iMaxCollisionListeners] = {}; // not owned
    bool m_bDeadlyContact = false; // read by the respawn checker; nothing raises it

private:
    // Everything the drift amount follows from: the skid marks, the sound and the steering ask for it
    // several times a step while none of it changes.
    struct DriftInputs
    {
        Corvane::Math::Vector3 m_vVelocity;
        Corvane::Math::Quaternion m_qRotation;
        float m_fRatioMin;
        float m_fRatioMax;
    };
    // The inputs are compared with memcmp: nine floats and no padding between or after them, so only
    // their own bits take part.
    static_assert(sizeof(DriftInputs) == 9 * sizeof(float), "the drift inputs hold no padding");

    float ComputeDriftAmount(const DriftInputs& oInputs) const;

    mutable DriftInputs m_oDriftInputs{}; // of the last drift worked out, while m_bDriftKnown
    mutable float m_fDrift = 0.0f;
    mutable bool m_bDriftKnown = false;
};
