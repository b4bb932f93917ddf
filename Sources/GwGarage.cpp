/*
 * Exposes three orbit-camera settings, the maximum distance, start target height and start
 * position, as named members of the garage component, which also owns an orbit camera mode made in
 * its constructor. RegisterMyStaticMember lets Component register first; BuildMemberMap then
 * attaches a map to the type record and adds a getter and setter pair for each setting.
 */
#include "Sources/GwGarage.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <memory>

using namespace Corvane;

GwGarage::GwGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<GwOrbitCameraMode>())
{
}

const Core::TYPE_INFO* GwGarage::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwGarage", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwGarage::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    // A null map ends the build here, before Add would dereference it.
    if (!pMap)
    {
        return;
    }
    pMap->Add(Core::MakeGenericMember<float>("Orbit Max Distance", &GwGarage::GetOrbitMaxDistance,
                                             &GwGarage::SetOrbitMaxDistance));
    pMap->Add(Core::MakeGenericMember<float>("Orbit Start Target Height",
                                             &GwGarage::GetOrbitStartTargetHeight,
                                             &GwGarage::SetOrbitStartTargetHeight));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Orbit Start Position", &GwGarage::GetOrbitStartPosition,
                                                     &GwGarage::SetOrbitStartPosition));
}

void GwGarage::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
