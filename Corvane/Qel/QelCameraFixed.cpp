#include "Corvane/Qel/QelCameraFixed.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

namespace Corvane
{

void QelCameraFixed::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Fov", &QelCameraFixed::m_fFov));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Target", &QelCameraFixed::m_oTarget));
}

} // namespace Corvane
