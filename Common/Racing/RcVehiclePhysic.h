#pragma once
// The interface of a vehicle's physics component, which turns the vehicle component's driving speed and
// steering into what the rigid body and the wheels do (physics-step slots). On the vehicle actor;
// never created on its own, and it declares no properties. Speeds are m/s, positions world space.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>

namespace Corvane::GameServices
{
class RigidBody;
}

class CollisionListener;
class RcPhysicWheel;
class RcVehiclePhysicSettings;

class RcVehiclePhysic : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehiclePhysic, Corvane::GameServices::Component);

public:
    RcVehiclePhysic(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Finds the actor's rigid body and physics settings.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Hands the contact to every collision listener, in slot order. 0.
    int OnCollisionPhysics(const Corvane::Physics::ContactReport& oContact) override;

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
    // Into the first empty slot; nothing when all are taken. False then.
    bool AddCollisionListener(CollisionListener* pListener);
    // Clears the slot that holds it, if any.
    void RemoveCollisionListener(const CollisionListener* pListener);

    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    std::uint32_t m_uGroundSurfaceFlags = 0; // surface flags of the ground under the wheels this step
    int m_nGroundedWheels = 0;               // wheels touching the ground after the last step
    RcVehiclePhysicSettings* m_pSettings = nullptr;
    unsigned int m_nWheelCount = 0;
    float m_fTargetSpeed = 0.0f;   // m/s, signed: the speed the wheels are asked to roll at this frame
    bool m_bDeadlyContact = false; // read by the respawn checker; nothing raises it
    Corvane::Math::Vector3 m_vAvgContactNormal;                 // world: mean normal of the grounded wheels
    std::array<CollisionListener*, 8> m_apCollisionListeners{}; // empty slots are null; not owned
};
