/*
 * Registers the data of a simulated drive train as properties: engine speeds and torques, gear
 * ratios, air and rolling resistance, and shifting. The queries for acceleration, top speeds and
 * engine speed answer zero at any speed, so none of these values enters their results.
 */
#include "Common/Racing/RcSimuGearBox.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcSimuGearBox::RcSimuGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcGearBox(oOwner, oDesc)
{
}

void RcSimuGearBox::AddMembers(Core::MemberMap* pMap)
{
    using C = RcSimuGearBox;
    pMap->Add(new Core::FieldMember<bool>("Manual gear shift", &C::m_bManualGearShift));
    pMap->Add(new Core::FieldMember<bool>("Display debug infos", &C::m_bDebugInfo));
    pMap->Add(new Core::FieldMember<float>("Motorized wheel radius", &C::m_fWheelRadius));
    // Idle, peak and redline each have a speed here and a torque below, which pair up as the three
    // points of the torque curve. The shift-up speed has no torque of its own.
    pMap->Add(new Core::FieldMember<float>("Idle RPM", &C::m_fIdleRpm));
    pMap->Add(new Core::FieldMember<float>("Peak torque RPM", &C::m_fPeakTorqueRpm));
    pMap->Add(new Core::FieldMember<float>("Redline RPM", &C::m_fRedlineRpm));
    pMap->Add(new Core::FieldMember<float>("Auto shift up RPM", &C::m_fAutoShiftUpRpm));
    pMap->Add(new Core::FieldMember<float>("Idle torque", &C::m_fIdleTorque));
    pMap->Add(new Core::FieldMember<float>("Peak torque", &C::m_fPeakTorque));
    pMap->Add(new Core::FieldMember<float>("Redline torque", &C::m_fRedlineTorque));
    // Kept apart from the list of gear ratios, which holds forward gears only; an index into that
    // list never means reverse.
    pMap->Add(new Core::FieldMember<float>("Rear gear ratio", &C::m_fRearGearRatio));
    // A list rather than fixed fields, so the number of gears is part of the car's data and code
    // using it must go by the list's size.
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Gear ratios (engine to transmission)",
                                                            &C::m_vGearRatios));
    pMap->Add(
        new Core::FieldMember<float>("Final drive ratio (transmission to wheel)", &C::m_fFinalDriveRatio));
    pMap->Add(new Core::FieldMember<float>("Frontal area width", &C::m_fFrontalAreaWidth));
    pMap->Add(new Core::FieldMember<float>("Frontal area height", &C::m_fFrontalAreaHeight));
    pMap->Add(new Core::FieldMember<float>("Frontal area factor", &C::m_fFrontalAreaFactor));
    pMap->Add(new Core::FieldMember<float>("Air density", &C::m_fAirDensity));
    pMap->Add(new Core::FieldMember<float>("Drag coefficient", &C::m_fDragCoefficient));
    pMap->Add(new Core::FieldMember<float>("Rolling friction", &C::m_fRollingFriction));
    pMap->Add(new Core::FieldMember<float>("Gear shift delay (sec)", &C::m_fGearShiftDelay));
}

float RcSimuGearBox::GetAcceleration(float)
{
    return 0.0f;
}

float RcSimuGearBox::GetMaxSpeed() const
{
    return 0.0f;
}

float RcSimuGearBox::GetMaxReverseSpeed() const
{
    return 0.0f;
}

float RcSimuGearBox::GetRpm(float) const
{
    return 0.0f;
}

// Writes both outputs, so callers needn't initialise them. The range is empty, minimum equal to
// maximum, so a caller must not divide by its width.
void RcSimuGearBox::GetRpmRange(float& fMinimum, float& fMaximum) const
{
    fMinimum = 0.0f;
    fMaximum = 0.0f;
}
