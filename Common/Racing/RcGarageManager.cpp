#include "Common/Racing/RcGarageManager.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <memory>

using namespace Corvane;

RcGarageManager::RcGarageManager(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<RcOrbitCameraMode>())
{
}

const Core::TYPE_INFO* RcGarageManager::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcGarageManager", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcGarageManager::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(Core::MakeGenericMember<float>("Orbit Max Distance", &RcGarageManager::GetOrbitMaxDistance,
                                             &RcGarageManager::SetOrbitMaxDistance));
    pMap->Add(Core::MakeGenericMember<float>("Orbit Start Target Height",
                                             &RcGarageManager::GetOrbitStartTargetHeight,
                                             &RcGarageManager::SetOrbitStartTargetHeight));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Orbit Start Position",
                                                     &RcGarageManager::GetOrbitStartPosition,
                                                     &RcGarageManager::SetOrbitStartPosition));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Hud", &RcGarageManager::m_oHud));
}

void RcGarageManager::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
