#include "Sources/Garage/GwTunningTruck.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Sources/Garage/MeshType.h"

using namespace Corvane;

GwTunningTruck::GwTunningTruck(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : TunningTruckPreview(oOwner, oDesc, MeshType(MeshType::TYPE_A))
{
}

void GwTunningTruck::AddMembers(Core::MemberMap* pMap)
{
    AddChoiceMembers(pMap);
    pMap->Add(new Core::FieldMember<bool>("Visible", &GwTunningTruck::m_bVisible));
    pMap->Add(new Core::FieldMember<std::string>("Element", &GwTunningTruck::m_sElement));
    pMap->Add(new Core::FieldMember<bool>("Broken", &GwTunningTruck::m_bBroken));
    pMap->Add(new Core::FieldMember<bool>("Stop lights", &GwTunningTruck::m_bStopLights));
    pMap->Add(
        new Core::FieldMember<Math::Vector3>("Stop lights position", &GwTunningTruck::m_vStopLightsPosition));
    pMap->Add(new Core::FieldMember<bool>("Headlights", &GwTunningTruck::m_bHeadlights));
    pMap->Add(new Core::FieldMember<float>("Headlights intensity", &GwTunningTruck::m_fHeadlightsIntensity));
    pMap->Add(
        new Core::FieldMember<Math::Vector3>("Headlights position", &GwTunningTruck::m_vHeadlightsPosition));
    pMap->Add(
        new Core::FieldMember<float>("Headlights inner angle", &GwTunningTruck::m_fHeadlightsInnerAngle));
    pMap->Add(
        new Core::FieldMember<float>("Headlights outer angle", &GwTunningTruck::m_fHeadlightsOuterAngle));
    pMap->Add(new Core::FieldMember<float>("Headlights far start", &GwTunningTruck::m_fHeadlightsFarStart));
    pMap->Add(new Core::FieldMember<float>("Headlights far end", &GwTunningTruck::m_fHeadlightsFarEnd));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Headlights direction",
                                                   &GwTunningTruck::m_vHeadlightsDirection));
    pMap->Add(new Core::FieldMember<Math::Color>("Headlights color", &GwTunningTruck::m_oHeadlightsColor));
}

int GwTunningTruck::Rebuild()
{
    // The preview shows no truck (no body-part meshes, no cab): there is nothing to rebuild.
    return 0;
}
