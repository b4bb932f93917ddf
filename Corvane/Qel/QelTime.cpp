#include "Corvane/Qel/QelTime.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane
{

const Core::TYPE_INFO* QelTime::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("QelTime", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void QelTime::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void QelTime::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}

void QelTime::SetClock(int iHour, int iMinute)
{
    m_iHour = iHour;
    m_iMinute = iMinute;
}

} // namespace Corvane
