#pragma once
// The simulation gearbox of the showroom cars: an engine torque curve, gear ratios, air and rolling
// resistance, with automatic or manual shifting. On the vehicle actor, read by the vehicle component
// every frame. Its drive model needs the vehicle physics and comes with the gearbox's behaviour; until
// then it gives no drive, no top speed and no engine speed.

#include "Common/Racing/RcGearBox.h"
#include "Corvane/vector.h"

class RcSimuGearBox : public RcGearBox
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSimuGearBox, RcGearBox);

public:
    RcSimuGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float GetAcceleration(float fSpeed) override;
    float GetMaxSpeed() const override;
    int GetCurrentGear() const override { return m_iCurrentGear; }
    float GetMaxReverseSpeed() const override;
    float GetRpm(float fSpeed) const override;
    void GetRpmRange(float& fMinimum, float& fMaximum) const override;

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
};
