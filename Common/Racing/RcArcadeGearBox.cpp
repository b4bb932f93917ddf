/*
 * Exposes the gearbox's speed table and reverse limit as properties, and derives the top speed
 * from the table.
 */
#include "Common/Racing/RcArcadeGearBox.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcArcadeGearBox::RcArcadeGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcGearBox(oOwner, oDesc)
{
}

void RcArcadeGearBox::AddMembers(Core::MemberMap* pMap)
{
    // Entry i here is the time for entry i of "Speed", so the two lists must be edited together.
    pMap->Add(
        new Core::FieldMember<Corvane::vector<float>>("Acceleration", &RcArcadeGearBox::m_vAcceleration));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Speed", &RcArcadeGearBox::m_vSpeed));
    // The getter is virtual, so a derived gearbox can change the value that is read.
    pMap->Add(Core::MakeGenericMember<float>("Reverse max speed (km/h)",
                                             &RcArcadeGearBox::GetReverseMaxSpeedKmh,
                                             &RcArcadeGearBox::SetReverseMaxSpeedKmh));
}

float RcArcadeGearBox::GetAcceleration(float)
{
    return 0.0f;
}

float RcArcadeGearBox::GetMaxSpeed() const
{
    // The table ascends, so its last entry is the highest: 90 km/h gives 25 m/s. The empty test
    // must come first, since back() on an empty vector is undefined.
    return m_vSpeed.empty() ? 0.0f : m_vSpeed.back() / 3.6f;
}

float RcArcadeGearBox::GetRpm(float) const
{
    return 0.0f;
}

void RcArcadeGearBox::GetRpmRange(float& fMinimum, float& fMaximum) const
{
    fMinimum = 0.0f;
    fMaximum = 0.0f;
}
