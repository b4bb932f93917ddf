/*
 * Registers the placing of a fixed camera view as tunable members; each is given its field and its
 * key pattern together, so no setters are written here.
 */
#include "Common/Racing/RcViewCamera.h"

#include "Common/Racing/RcTunableMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcViewCamera::RcViewCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcViewCamera::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Offset", &RcViewCamera::m_vOffset, "%s.Offset"));
    pMap->Add(MakeTunableMember("Distance", &RcViewCamera::m_fDistance, "%s.Distance"));
    pMap->Add(MakeTunableMember("Yaw", &RcViewCamera::m_fYaw, "%s.Yaw"));
    pMap->Add(MakeTunableMember("Pitch", &RcViewCamera::m_fPitch, "%s.Pitch"));
}

std::string RcViewCamera::GetSettingsOwner() const
{
    // With parent "Cameras" and actor "Rear" the group is "Cameras.OtherCam.Rear", and the yaw key
    // "Cameras.OtherCam.Rear.Yaw".
    return FormatParentGroup("%s.OtherCam.%s", GetOwner());
}
