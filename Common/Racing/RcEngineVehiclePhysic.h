#pragma once
// The general vehicle physics: before each physics step it gives the wheels their drive speed and
// steering, after it it gathers their contacts and stabilises the body (physics-step slots). On the
// vehicle actor; it declares no properties of its own. Until its step is built it only finds its wheels and
// answers with the body's velocity and the settings' wheel base.

#include "Common/Racing/RcVehiclePhysic.h"

class RcEngineVehiclePhysic : public RcVehiclePhysic
{
    CV_COMPONENT_RECORD(RcEngineVehiclePhysic, RcVehiclePhysic);

public:
    static constexpr int s_iMaxWheels = 6;

    RcEngineVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    // Takes the actor's child wheels, in child order, up to s_iMaxWheels. Returns 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    void ResetMotion() override;
    RcPhysicWheel* const* GetWheels() const override { return m_apWheels; }
    Corvane::Math::Vector3 GetLinearVelocity() const override;
    Corvane::Math::Vector3 GetPredictedPosition(float fTime) const override;
    void SetSpeedFactor(float fFactor) override { m_fSpeedFactor = fFactor; }
    float GetSpeedFactor() const override { return m_fSpeedFactor; }
    float GetTargetSpeed() const override { return m_fTargetSpeed; }
    // The wheel base the physics settings worked out; 1 m without settings.
    float GetWheelBase() const override;
    void SetPose(const Corvane::Math::Vector3& vPosition,
                 const Corvane::Math::Quaternion& qOrientation) override;

    RcPhysicWheel* m_apWheels[s_iMaxWheels] = {}; // not owned
    float m_fSpeedFactor = 1.0f;
    float m_fSteerAngle = 0.0f; // radians, positive toward +X
};
