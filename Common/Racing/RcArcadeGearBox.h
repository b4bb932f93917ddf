#pragma once
// The table gearbox: the vehicle reaches the speed of each "Speed" entry (km/h) at the time of the same
// "Acceleration" entry (s), gear i ending at speed entry i. On the vehicle actor, read by the vehicle
// component every frame. The acceleration and engine-speed model over the table comes with the
// gearbox's behaviour; until then it gives no drive and reports no engine speed.

#include "Common/Racing/RcGearBox.h"
#include "Corvane/vector.h"

class RcArcadeGearBox : public RcGearBox
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcArcadeGearBox, RcGearBox);

public:
    RcArcadeGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float GetAcceleration(float fSpeed) override;
    // The last "Speed" entry in m/s; 0 with an empty table.
    float GetMaxSpeed() const override;
    int GetCurrentGear() const override { return m_iCurrentGear; }
    float GetMaxReverseSpeed() const override { return -GetReverseMaxSpeedKmh() / 3.6f; }
    float GetRpm(float fSpeed) const override;
    void GetRpmRange(float& fMinimum, float& fMaximum) const override;
    virtual float GetReverseMaxSpeedKmh() const { return m_fReverseMaxSpeedKmh; }
    void SetReverseMaxSpeedKmh(const float& fSpeed) { m_fReverseMaxSpeedKmh = fSpeed; }

    Corvane::vector<float> m_vAcceleration; // s from rest, one per "Speed" entry
    Corvane::vector<float> m_vSpeed;        // km/h, ascending
    float m_fReverseMaxSpeedKmh = 0.0f;
    int m_iCurrentGear = 0;
};
