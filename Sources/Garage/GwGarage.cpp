#include "Sources/Garage/GwGarage.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

#include <memory>

using namespace Corvane;

GwGarage::GwGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<GwOrbitCameraMode>())
{
}

void GwGarage::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<float>("Orbit Max Distance", &GwGarage::GetOrbitMaxDistance,
                                             &GwGarage::SetOrbitMaxDistance));
    pMap->Add(Core::MakeGenericMember<float>("Orbit Start Target Height",
                                             &GwGarage::GetOrbitStartTargetHeight,
                                             &GwGarage::SetOrbitStartTargetHeight));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Orbit Start Position", &GwGarage::GetOrbitStartPosition,
                                                     &GwGarage::SetOrbitStartPosition));
}
