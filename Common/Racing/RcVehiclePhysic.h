#pragma once
// The interface of a vehicle's physics component, which turns the vehicle component's driving speed and
// steering into what the rigid body and the wheels do (physics-step slots). On the vehicle actor;
// never created on its own, and it declares no properties. Speeds are m/s, positions world space.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

class RcPhysicWheel;

class RcVehiclePhysic : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcVehiclePhysic, Corvane::GameServices::Component);

public:
    RcVehiclePhysic(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Stops the body and clears the driving command.
    virtual void ResetMotion() = 0;
    // The wheels, in the order the physics found them.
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

    float m_fTargetSpeed = 0.0f; // m/s, signed: the speed the wheels are asked to roll at this frame
};
