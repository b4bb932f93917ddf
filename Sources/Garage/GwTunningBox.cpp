#include "Sources/Garage/GwTunningBox.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Sources/Truck/GwMemberCreators.h"

using namespace Corvane;

GwTunningBox::GwTunningBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTunningBox::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckMember(&GwTunningBox::m_oTruck));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Size", &GwTunningBox::m_vSize));
    pMap->Add(new Core::FieldMember<bool>("Tunning Box", &GwTunningBox::m_bTunningBox));
    pMap->Add(new Core::FieldMember<bool>("Center to mesh", &GwTunningBox::m_bCenterToMesh));
    pMap->Add(
        new Core::FieldMember<bool>("Defined position and size", &GwTunningBox::m_bDefinedPositionAndSize));
    pMap->Add(new Core::FieldMember<bool>("Show swing1 angle", &GwTunningBox::m_bShowSwing1Angle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Swing1 angle", &GwTunningBox::m_vSwing1Angle));
    pMap->Add(new Core::FieldMember<bool>("Show swing2 angle", &GwTunningBox::m_bShowSwing2Angle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Swing2 angle", &GwTunningBox::m_vSwing2Angle));
    pMap->Add(new Core::FieldMember<bool>("Show twist angle", &GwTunningBox::m_bShowTwistAngle));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Twist angle", &GwTunningBox::m_vTwistAngle));
}
