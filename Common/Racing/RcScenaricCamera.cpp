/*
 * Registers the camera's properties and names its settings group. The tunable members carry a key
 * whose "%s" stands for the group from GetSettingsOwner.
 */
#include "Common/Racing/RcScenaricCamera.h"

#include "Common/Racing/RcTunableMember.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcScenaricCamera::RcScenaricCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcScenaricCamera::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Enabled", &RcScenaricCamera::m_iEnabled, "%s.Enabled"));
    pMap->Add(MakeTunableMember("FollowTarget", &RcScenaricCamera::m_iFollowTarget, "%s.FollowTarget"));
    pMap->Add(MakeTunableMember("Pitch", &RcScenaricCamera::m_fPitch, "%s.Pitch"));
    pMap->Add(MakeTunableMember("Yaw", &RcScenaricCamera::m_fYaw, "%s.Yaw"));
    pMap->Add(MakeTunableMember("Roll", &RcScenaricCamera::m_fRoll, "%s.Roll"));
    pMap->Add(MakeTunableMember("TriggerRadius", &RcScenaricCamera::m_fTriggerRadius, "%s.TriggerRadius"));
    // Has no setting key, unlike the members above: it is a plain property.
    pMap->Add(new Core::FieldMember<bool>("DebugDraw", &RcScenaricCamera::m_bDebugDraw));
}

// An actor "Cam1" under "Cams" gives "Cams.ScenaricCam.Cam1", so its pitch is keyed
// "Cams.ScenaricCam.Cam1.Pitch".
std::string RcScenaricCamera::GetSettingsOwner() const
{
    return FormatParentGroup("%s.ScenaricCam.%s", GetOwner());
}
