/*
 * Drives a vehicle from a table of speeds in km/h and the times at which they are reached, two
 * neighbouring entries making one gear. FindSegment picks the pair for a speed in m/s; from it
 * come the acceleration, and an engine speed that climbs through a gear and drops at the start of
 * the next. Asking for the acceleration also sets the current gear and may correct the table,
 * while the rpm methods change nothing.
 */
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

#include <cmath>

using namespace Corvane;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
constexpr float TABLE_REPAIR = 0.01f;
constexpr float FIRST_GEAR_RPM = 2000.0f;      // at rest
constexpr float FIRST_GEAR_RPM_SPAN = 4000.0f; // up to 6000 at the end of the first gear
constexpr float LATER_GEAR_RPM = 3500.0f;      // at the start of every later gear
constexpr float LATER_GEAR_RPM_SPAN = 2500.0f;

// Where fValue lies from fLower to fUpper; 0 for an interval of no width.
float Fraction(float fValue, float fLower, float fUpper)
{
    return fUpper == fLower ? 0.0f : (fValue - fLower) / (fUpper - fLower);
}

} // namespace

RcArcadeGearBox::RcArcadeGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcGearBox(oOwner, oDesc)
{
}

void RcArcadeGearBox::AddMembers(Core::MemberMap* pMap)
{
    // These entries are used as times, not accelerations: GetSegmentAcceleration divides by their
    // difference.
    pMap->Add(
        new Core::FieldMember<Corvane::vector<float>>("Acceleration", &RcArcadeGearBox::m_vAcceleration));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Speed", &RcArcadeGearBox::m_vSpeed));
    pMap->Add(Core::MakeGenericMember<float>("Reverse max speed (km/h)",
                                             &RcArcadeGearBox::GetReverseMaxSpeedKmh,
                                             &RcArcadeGearBox::SetReverseMaxSpeedKmh));
}

float RcArcadeGearBox::GetAcceleration(float fSpeed)
{
    const int iCount = GetEntryCount();
    const int iSegment = FindSegment(fSpeed, iCount);
    // With speeds 0, 36 and 72 km/h, 5 m/s gives gear 1; from 20 m/s on the gear stays at 2 and
    // the acceleration is 0.
    m_iCurrentGear = iSegment == iCount ? iCount - 1 : iSegment;
    const int iLower = iSegment - 1;
    if (iLower < 0 || iLower >= iCount - 1)
    {
        return 0.0f;
    }
    return GetSegmentAcceleration(iLower, 1.0f);
}

float RcArcadeGearBox::GetMaxSpeed() const
{
    return m_vSpeed.empty() ? 0.0f : m_vSpeed.back() / KMH_PER_MS;
}

float RcArcadeGearBox::GetRpm(float fSpeed) const
{
    return GetRpmOver(fSpeed, GetEntryCount(), 0.0f);
}

void RcArcadeGearBox::GetRpmRange(float& fMinimum, float& fMaximum) const
{
    fMinimum = GetRpm(0.0f);
    fMaximum = GetRpm(GetMaxSpeed());
}

// Expects ascending speeds. A speed exactly on an entry already belongs to the next segment;
// iCount means at or beyond the last entry.
int RcArcadeGearBox::FindSegment(float fSpeed, int iCount) const
{
    for (int i = 0; i < iCount; ++i)
    {
        if (m_vSpeed[i] / KMH_PER_MS > fSpeed)
        {
            return i;
        }
    }
    return iCount;
}

float RcArcadeGearBox::GetSegmentAcceleration(int iLower, float fFactor)
{
    if (m_vAcceleration.size() != m_vSpeed.size())
    {
        return 0.0f;
    }
    const int iUpper = iLower + 1;
    if (m_vSpeed[iUpper] < m_vSpeed[iLower])
    {
        m_vSpeed[iUpper] = m_vSpeed[iLower] + TABLE_REPAIR;
        return 0.0f;
    }
    if (m_vAcceleration[iUpper] < m_vAcceleration[iLower])
    {
        // The correction stays in the table: times 3 and 2 become 3 and 3.01. This call still
        // yields 0, and the next one uses the new value.
        m_vAcceleration[iUpper] = m_vAcceleration[iLower] + TABLE_REPAIR;
        return 0.0f;
    }
    const float fDuration = m_vAcceleration[iUpper] - m_vAcceleration[iLower];
    // Two entries at one time would ask for an infinite acceleration: such a segment drives nothing.
    if (fDuration == 0.0f)
    {
        return 0.0f;
    }
    // From 0 to 36 km/h in 2 s at factor 1 is 10 / 2 = 5 m/s².
    return (m_vSpeed[iUpper] - m_vSpeed[iLower]) / KMH_PER_MS * fFactor / fDuration;
}

float RcArcadeGearBox::GetRpmOver(float fSpeed, int iCount, float fBeyondRpm) const
{
    const float fKmh = std::fabs(fSpeed) * KMH_PER_MS;
    int i = FindSegment(std::fabs(fSpeed), iCount);
    if (i > 0)
    {
        // From the entry above the speed to the one that starts its segment; past the table this
        // is the last entry.
        --i;
    }
    if (i < iCount - 1)
    {
        const float fT = Fraction(fKmh, m_vSpeed[i], m_vSpeed[i + 1]);
        // With speeds 0, 36 and 72, 18 km/h gives 4000 rpm and 54 km/h gives 4750.
        return i == 0 ? FIRST_GEAR_RPM + FIRST_GEAR_RPM_SPAN * fT : LATER_GEAR_RPM + LATER_GEAR_RPM_SPAN * fT;
    }
    // A table of one entry or none has no segment to interpolate.
    if (i == 0)
    {
        return FIRST_GEAR_RPM;
    }
    if (fBeyondRpm > 0.0f)
    {
        return fBeyondRpm;
    }
    // Beyond the last entry the fraction goes on past 1.
    return LATER_GEAR_RPM + LATER_GEAR_RPM_SPAN * Fraction(fKmh, m_vSpeed[i - 1], m_vSpeed[i]);
}
