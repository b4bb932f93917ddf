#pragma once
// The simulation gearbox of the showroom cars: an engine torque curve, gear ratios, air and rolling
// resistance and the slope under the wheels, with automatic or manual shifting and the drive dimmed
// while a shift runs (Manage slot). On the vehicle actor, read by the vehicle component every frame.
// Speeds are m/s, torques as the curve's properties give them.

#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Corvane/vector.h"

class RcVehicle;
class RcVehicleSnd;

class RcSimuGearBox : public RcGearBox
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSimuGearBox, RcGearBox);

public:
    RcSimuGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: works out the top speeds and takes the actor's vehicle.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: the slope under the wheels, the shift timer and the automatic shifts.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // 0 without gears, wheel radius, final drive or mass (nothing to turn a torque into a drive).
    float GetAcceleration(float fSpeed) override;
    float GetMaxSpeed() const override { return m_fTopSpeed; }
    int GetCurrentGear() const override { return m_iCurrentGear; }
    bool IsOverMaxRpm() const override;
    float GetMaxReverseSpeed() const override { return -m_fMaxReverseSpeed; }
    // The rear ratio when reversing; 0 without wheel radius or final drive.
    float GetRpm(float fSpeed) const override;
    void GetRpmRange(float& fMinimum, float& fMaximum) const override;

    // Up one gear (not past the last, not while reversing), down one (not below the first); each starts
    // the shift timer and sounds the shift (a down-shift while reversing is not heard).
    void ShiftUp();
    void ShiftDown();
    // Every property but the two flags, then the top speeds again.
    void CopyFrom(const RcSimuGearBox& oOther);

    bool m_bManualGearShift = false;
    bool m_bDebugInfo = false;
    float m_fWheelRadius = 0.0f; // m
    float m_fIdleRpm = 0.0f;
    float m_fPeakTorqueRpm = 0.0f;
    float m_fRedlineRpm = 0.0f;
    float m_fAutoShiftUpRpm = 0.0f;
    float m_fIdleTorque = 0.0f;
    float m_fPeakTorque = 0.0f;
    float m_fRedlineTorque = 0.0f;
    float m_fRearGearRatio = 0.0f;
    Corvane::vector<float> m_vGearRatios; // forward gears, gear 0 first
    float m_fFinalDriveRatio = 0.0f;
    float m_fFrontalAreaWidth = 0.0f;  // m
    float m_fFrontalAreaHeight = 0.0f; // m
    float m_fFrontalAreaFactor = 0.0f;
    float m_fAirDensity = 0.0f;
    float m_fDragCoefficient = 0.0f;
    float m_fRollingFriction = 0.0f;
    float m_fGearShiftDelay = 0.0f; // s
    int m_iCurrentGear = 0;
    float m_fTopSpeed = 0.0f;        // m/s in the last gear
    float m_fMaxReverseSpeed = 0.0f; // m/s, positive
    float m_fShiftTimer = 0.0f;      // s left of the current shift
    float m_fSlopeAngle = 0.0f;      // radians, positive uphill along the way the vehicle goes
    RcVehicle* m_pVehicle = nullptr;
    RcVehicleSnd* m_pSound = nullptr; // the actor's vehicle sound, found at Start

private:
    float GetRatio(float fSpeed) const;
    // kg of the vehicle's body, scaled as the drive model takes it.
    float GetDriveMass() const;
    void ComputeTopSpeeds();
    float ComputeSlopeAngle() const;
    void ShiftAutomatically();
    // The sound's shift cue in event mode, its gear-shift sound otherwise.
    void SoundShift(int iCue);
};
