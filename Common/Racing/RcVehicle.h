#pragma once
// The component that makes an actor a drivable vehicle: its arcade driving state, who drives it, its
// engine life and the camera and physics-box offsets (Manage, PostUpdate and physics-step slots). On the
// vehicle actor, beside its mesh, rigid body, physics, characteristics, gearbox and controllers.

#include "Common/Racing/DriftStyle.h"
#include "Common/Racing/VehicleControl.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

class RcVehicle : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicle, Corvane::GameServices::Component);

public:
    RcVehicle(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    Corvane::Math::Vector3 GetCameraTargetOffset() const { return m_vCameraTargetOffset; }
    void SetCameraTargetOffset(const Corvane::Math::Vector3& vOffset) { m_vCameraTargetOffset = vOffset; }
    float GetUsualHandicap() const { return m_fUsualHandicap; }
    void SetUsualHandicap(const float& fHandicap) { m_fUsualHandicap = fHandicap; }
    VehicleControl GetControl() const { return m_eControl; }
    // A choice of another enumeration, or no choice, is refused and leaves the control as it was.
    void SetControl(const Corvane::Core::GenericStringEnum& oControl);
    DriftStyle GetDriftStyle() const { return m_eDriftStyle; }
    // A choice of another enumeration, or no choice, is refused and leaves the style as it was.
    void SetDriftStyle(const Corvane::Core::GenericStringEnum& oStyle);

    Corvane::Math::Vector3 m_vFrontCameraOffset{0.0f, -1.5f, 1.0f}; // vehicle space
    Corvane::Math::Vector3 m_vBackCameraOffset{0.0f, 2.0f, 1.0f};   // vehicle space
    Corvane::Math::Vector3 m_vPhysicBoxOffset;    // where the linked physics box sits in the mesh's frame
    Corvane::Math::Vector3 m_vPhysicBoxDimension; // size of the linked physics box, m
    float m_fUsualHandicap = 0.0f;
    Corvane::Math::Vector3 m_vCameraTargetOffset; // vehicle space: the point the cameras aim at
    VehicleControl m_eControl{VehicleControl::E_CONTROL_AI};
    DriftStyle m_eDriftStyle{DriftStyle::E_DRIFT_HANDBRAKE};
    float m_fMotorLifeMax = 100.0f; // the engine's life points at the start
    float m_fRespawnRadius = 0.0f;  // m
};
