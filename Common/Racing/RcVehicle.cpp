/*
 * Registers the vehicle's editable properties and guards the two that are choices from a list.
 * Some properties go through a getter and setter, while the rest are bound directly to their
 * fields, so writing those runs no code of this class. SetControl and SetDriftStyle accept a
 * generic choice only after checking which table it comes from.
 */
#include "Common/Racing/RcVehicle.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcVehicle::RcVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcVehicle::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicle;
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Camera target offset", &C::GetCameraTargetOffset,
                                                     &C::SetCameraTargetOffset));
    pMap->Add(Core::MakeGenericMember<float>("Usual handicap", &C::GetUsualHandicap, &C::SetUsualHandicap));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Control", &C::GetControl, &C::SetControl));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Drift Style", &C::GetDriftStyle,
                                                               &C::SetDriftStyle));
    pMap->Add(new Core::FieldMember<float>("Motor Life", &C::m_fMotorLifeMax));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Front Camera Offset", &C::m_vFrontCameraOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Back Camera Offset", &C::m_vBackCameraOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("PhysicBox Offset", &C::m_vPhysicBoxOffset));
    pMap->Add(new Core::FieldMember<Math::Vector3>("PhysicBox Dimemsion", &C::m_vPhysicBoxDimension));
    pMap->Add(new Core::FieldMember<float>("Radius Sphere Respawn", &C::m_fRespawnRadius));
}

void RcVehicle::SetControl(const Core::GenericStringEnum& oControl)
{
    // Tables are compared by address, since a number alone cannot tell enumerations apart: a drift
    // style is refused here even if its number matches a control. The entry is tested before the
    // conversion to int, so an empty choice never reaches it.
    if (CV_TEST(oControl.GetTable() == VehicleControl::s_aTable && oControl.GetEntry()))
    {
        m_eControl = VehicleControl(static_cast<int>(oControl));
    }
}

void RcVehicle::SetDriftStyle(const Core::GenericStringEnum& oStyle)
{
    // The same guard with the other table: a control choice is refused here.
    if (CV_TEST(oStyle.GetTable() == DriftStyle::s_aTable && oStyle.GetEntry()))
    {
        m_eDriftStyle = DriftStyle(static_cast<int>(oStyle));
    }
}
