#include "Common/Racing/RcViewCamera.h"

#include "Common/Racing/RcTunableMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcViewCamera::RcViewCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcViewCamera::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcViewCamera", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcViewCamera::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(MakeTunableMember("Offset", &RcViewCamera::m_vOffset, "%s.Offset"));
        pMap->Add(MakeTunableMember("Distance", &RcViewCamera::m_fDistance, "%s.Distance"));
        pMap->Add(MakeTunableMember("Yaw", &RcViewCamera::m_fYaw, "%s.Yaw"));
        pMap->Add(MakeTunableMember("Pitch", &RcViewCamera::m_fPitch, "%s.Pitch"));
    }
}

void RcViewCamera::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}

std::string RcViewCamera::GetSettingsOwner() const
{
    return FormatParentGroup("%s.OtherCam.%s", GetOwner());
}
