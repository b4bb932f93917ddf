/*
 * Publishes the camera's springs and fields of view as named properties and derives the rates at
 * which the field of view changes. Most numbers share MakeSpringNumber, which converts angles at
 * the property's edge, so the fields stay in radians. The two delays have setters of their own
 * because each must also refresh a rate. Those rates use the focal fields as they stand when a
 * delay is set, so the focal values have to be in place first. Every setter stores its value
 * before passing it to MirrorTunable.
 */
#include "Common/Racing/RcSpringCamera.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

#include <limits>

using namespace Corvane;

namespace
{

float ToDegrees(float fRadians)
{
    // The literal is a double, so the product is computed in double and narrowed once at the end:
    // 0.5 radians gives about 28.648 degrees.
    return static_cast<float>(fRadians * 57.29577791868205);
}

float ToRadians(float fDegrees)
{
    return static_cast<float>(fDegrees * 0.017453293005625408);
}

using FieldLocator = float& (*)(RcSpringCamera&);

// A number property over the field pLocate finds; an angle is shown, set and mirrored in degrees and
// kept in radians.
Core::GenericMember<float>* MakeSpringNumber(const char* szName, const char* szKey, bool bAngle,
                                             FieldLocator pLocate)
{
    // Both lambdas capture by value because they outlive this call inside the returned member. For
    // szKey only the pointer is copied, so the text must live as long as the member; the callers
    // pass string literals.
    auto oGetter = [pLocate, bAngle](Core::MemberRegistry* pObject)
    {
        // The cast is unchecked: the member may only be used on an RcSpringCamera.
        const float fValue = pLocate(*static_cast<RcSpringCamera*>(pObject));
        return bAngle ? ToDegrees(fValue) : fValue;
    };
    auto oSetter = [pLocate, bAngle, szKey](Core::MemberRegistry* pObject, const float& fValue)
    {
        auto& oCamera = *static_cast<RcSpringCamera*>(pObject);
        pLocate(oCamera) = bAngle ? ToRadians(fValue) : fValue;
        // The mirror gets the value as it came in, not the stored one: setting an angle to 90
        // keeps about 1.5708 in the field and mirrors 90.
        MirrorTunable(oCamera, szKey, fValue);
    };
    return new Core::GenericMember<float>(szName, oGetter, oSetter);
}

} // namespace

RcSpringCamera::RcSpringCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcSpringCamera::AddMembers(Core::MemberMap* pMap)
{
    // Each locator returns a reference, so one function serves both reading and writing. It
    // captures nothing, which is what lets it convert to the plain function pointer FieldLocator.
    // The flag is true for rest values and extents that are angles; elasticity, sponginess and the
    // distances pass through unconverted.
    pMap->Add(MakeSpringNumber("Pitch Target Value", "%s.Pitch.TargetValue", true,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oPitchSpring.m_fRestValue; }));
    pMap->Add(MakeSpringNumber("Pitch Elasticity", "%s.Pitch.Elasticity", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oPitchSpring.m_fElasticity; }));
    pMap->Add(MakeSpringNumber("Pitch Sponginess", "%s.Pitch.Sponginess", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oPitchSpring.m_fSponginess; }));
    pMap->Add(MakeSpringNumber("Pitch MaxExtent", "%s.Pitch.MaxExtent", true,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oPitchSpring.m_fMaxExtent; }));
    pMap->Add(MakeSpringNumber("Yaw Target Value", "%s.Yaw.TargetValue", true,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oYawSpring.m_fRestValue; }));
    pMap->Add(MakeSpringNumber("Yaw Elasticity", "%s.Yaw.Elasticity", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oYawSpring.m_fElasticity; }));
    pMap->Add(MakeSpringNumber("Yaw Sponginess", "%s.Yaw.Sponginess", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oYawSpring.m_fSponginess; }));
    pMap->Add(MakeSpringNumber("Yaw MaxExtent", "%s.Yaw.MaxExtent", true,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oYawSpring.m_fMaxExtent; }));
    pMap->Add(MakeSpringNumber("Distance Target Value", "%s.Distance.TargetValue", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oDistanceSpring.m_fRestValue; }));
    pMap->Add(MakeSpringNumber("Distance Elasticity", "%s.Distance.Elasticity", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oDistanceSpring.m_fElasticity; }));
    pMap->Add(MakeSpringNumber("Distance Sponginess", "%s.Distance.Sponginess", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oDistanceSpring.m_fSponginess; }));
    pMap->Add(MakeSpringNumber("Distance MaxExtent", "%s.Distance.MaxExtent", false,
                               [](RcSpringCamera& oCamera) -> float&
                               { return oCamera.m_oDistanceSpring.m_fMaxExtent; }));
    pMap->Add(MakeSpringNumber("Focale normale", "%s.Focale.normal", true,
                               [](RcSpringCamera& oCamera) -> float& { return oCamera.m_fFocalNormal; }));
    pMap->Add(MakeSpringNumber("Focale boosted", "%s.Focale.boosted", true,
                               [](RcSpringCamera& oCamera) -> float& { return oCamera.m_fFocalBoosted; }));
    pMap->Add(Core::MakeGenericMember<float>("Focale change delay", &RcSpringCamera::GetChangeDelay,
                                             &RcSpringCamera::SetChangeDelay));
    pMap->Add(Core::MakeGenericMember<float>("Focale restore delay", &RcSpringCamera::GetRestoreDelay,
                                             &RcSpringCamera::SetRestoreDelay));
}

void RcSpringCamera::SetChangeDelay(const float& fDelay)
{
    m_fChangeDelay = fDelay;
    // The rate is a stored copy, so it has to be recomputed whenever the delay changes.
    m_fChangeRate = GetFieldOfViewRate(fDelay);
    MirrorTunable(*this, "%s.Focale.changeDelay", fDelay);
}

void RcSpringCamera::SetRestoreDelay(const float& fDelay)
{
    m_fRestoreDelay = fDelay;
    m_fRestoreRate = GetFieldOfViewRate(fDelay);
    MirrorTunable(*this, "%s.Focale.restoreDelay", fDelay);
}

float RcSpringCamera::GetFieldOfViewRate(float fDelay) const
{
    // With 1.0 radian normal, 1.2 boosted and a delay of 0.5 s the rate is 0.4 radians per second.
    // The test also keeps a delay of zero from dividing.
    return fDelay > 0.0f ? (m_fFocalBoosted - m_fFocalNormal) / fDelay : std::numeric_limits<float>::max();
}

std::string RcSpringCamera::GetSettingsOwner() const
{
    // An actor "Cam" under a parent "Kart" gives the group "Kart.SpringCam.Cam".
    return FormatParentGroup("%s.SpringCam.%s", GetOwner());
}
