/*
 * Passes each kind of tunable value to the matching RcSettingMirror call and builds group names
 * from an actor and its parent. The leading true is fixed here because MakeTunableMember's setter
 * has already checked that mirroring is active.
 */
#include "Common/Racing/RcTunableMember.h"

#include "Corvane/GameServices/Actor.h"

void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, float fValue)
{
    RcSettingMirror::MirrorFloat(true, sOwner, sKey, fValue);
}

void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, int iValue)
{
    RcSettingMirror::MirrorInt(true, sOwner, sKey, iValue);
}

void MirrorTunableValue(const std::string& sOwner, const std::string& sKey, bool bValue)
{
    RcSettingMirror::MirrorInt(true, sOwner, sKey, bValue ? 1 : 0);
}

void MirrorTunableValue(const std::string& sOwner, const std::string& sKey,
                        const Corvane::Math::Vector3& vValue)
{
    RcSettingMirror::MirrorVector3(true, sOwner, sKey, vValue);
}

std::string FormatParentGroup(std::string_view sFormat, const Corvane::GameServices::Actor& oActor)
{
    const std::size_t uFirst = sFormat.find("%s");
    if (uFirst == std::string_view::npos)
    {
        return std::string(sFormat);
    }
    const Corvane::GameServices::Actor* pParent = oActor.GetParent();
    const std::string sParent = pParent ? pParent->GetName().GetString() : std::string();
    // Only the first "%s" takes the parent's name; the rest goes through FormatKey with the
    // actor's own. For "%s.SpringCam.%s", a root actor "Cam" gives ".SpringCam.Cam".
    return std::string(sFormat.substr(0, uFirst)) + sParent +
           RcSettingMirror::FormatKey(sFormat.substr(uFirst + 2), oActor.GetName().GetString());
}
