#pragma once
// The table gearbox: the vehicle reaches the speed of each "Speed" entry (km/h) at the time of the same
// "Acceleration" entry (s) from rest, gear i ending at speed entry i; the drive acceleration is the mean
// acceleration of the table segment the speed is in. On the vehicle actor, read by the vehicle component
// every frame (no frame slot of its own).

#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Corvane/vector.h"

class RcArcadeGearBox : public RcGearBox
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcArcadeGearBox, RcGearBox);

public:
    RcArcadeGearBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Also makes the speed's segment the current gear. Tables of two lengths give 0; a table that does not
    // ascend is repaired by 0.01 where the speed meets it, and that call gives 0.
    float GetAcceleration(float fSpeed) override;
    // The last "Speed" entry in m/s; 0 with an empty table.
    float GetMaxSpeed() const override;
    int GetCurrentGear() const override { return m_iCurrentGear; }
    float GetMaxReverseSpeed() const override { return -GetReverseMaxSpeedKmh() / 3.6f; }
    // 2000 to 6000 rpm across the first gear, 3500 to 6000 across each later one.
    float GetRpm(float fSpeed) const override;
    void GetRpmRange(float& fMinimum, float& fMaximum) const override;
    virtual float GetReverseMaxSpeedKmh() const { return m_fReverseMaxSpeedKmh; }
    void SetReverseMaxSpeedKmh(const float& fSpeed) { m_fReverseMaxSpeedKmh = fSpeed; }

    Corvane::vector<float> m_vAcceleration; // s from rest, one per "Speed" entry
    Corvane::vector<float> m_vSpeed;        // km/h, ascending
    float m_fReverseMaxSpeedKmh = 0.0f;
    int m_iCurrentGear = 0;

protected:
    int GetEntryCount() const { return static_cast<int>(m_vSpeed.size()); }
    // The first of the first iCount entries whose speed is strictly above fSpeed (m/s); iCount when none is.
    int FindSegment(float fSpeed, int iCount) const;
    // The segment from entry iLower to the next as a drive acceleration (m/s² before any boost factor),
    // or 0 when the tables differ in length or the segment does not ascend (repaired then by 0.01).
    float GetSegmentAcceleration(int iLower, float fFactor);
    // The engine speed over the first iCount entries; beyond the last of them a later gear reports
    // fBeyondRpm when it is positive.
    float GetRpmOver(float fSpeed, int iCount, float fBeyondRpm) const;
};
