/*
 * Holds the chase camera's tuning and exposes each value twice, as an editable property and as a
 * setting, both driven by one table. A row's locator turns a camera into a reference to the field,
 * so the property accessors and the setting binding work on the same float. PostObjectInit has to
 * declare the settings before Start listens to them and reads them back. After that a property
 * edit is mirrored into its setting, and a setting change is reloaded into the fields.
 */
#include "Common/Racing/Camera/RcSpringCamera.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

namespace
{

using FieldLocator = float& (*)(RcSpringCamera&);

} // namespace

// One property with its setting: an angle is shown, set and published in degrees and kept in radians.
struct RcSpringCamera::Tunable
{
    const char* szProperty;
    // The "%s" stays in the key here; the group from GetSettingsOwner takes its place.
    const char* szKey;
    // Step and limits are in the shown unit, degrees for an angle row, and go only into the
    // setting's declaration; the property setter does not consult them.
    float fStep;
    float fMin;
    float fMax;
    bool bAngle;
    // Takes the camera as an argument, so the one static table serves every instance.
    FieldLocator pLocate;
};

// In the order of the properties and of the settings' declaration.
const RcSpringCamera::Tunable RcSpringCamera::s_aTunables[] = {
    {"Pitch Target Value", "%s.Pitch.TargetValue", 0.1f, -90.0f, 90.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_oPitchSpring.m_fRestValue; }},
    {"Pitch Elasticity", "%s.Pitch.Elasticity", 0.1f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oPitchSpring.m_fElasticity; }},
    {"Pitch Sponginess", "%s.Pitch.Sponginess", 0.1f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oPitchSpring.m_fSponginess; }},
    {"Pitch MaxExtent", "%s.Pitch.MaxExtent", 0.1f, 0.0f, 1000.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_oPitchSpring.m_fMaxExtent; }},
    {"Yaw Target Value", "%s.Yaw.TargetValue", 0.1f, -90.0f, 90.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_oYawSpring.m_fRestValue; }},
    {"Yaw Elasticity", "%s.Yaw.Elasticity", 0.1f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oYawSpring.m_fElasticity; }},
    {"Yaw Sponginess", "%s.Yaw.Sponginess", 0.1f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oYawSpring.m_fSponginess; }},
    {"Yaw MaxExtent", "%s.Yaw.MaxExtent", 0.1f, 0.0f, 1000.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_oYawSpring.m_fMaxExtent; }},
    {"Distance Target Value", "%s.Distance.TargetValue", 0.1f, -900.0f, 900.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oDistanceSpring.m_fRestValue; }},
    {"Distance Elasticity", "%s.Distance.Elasticity", 10.0f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oDistanceSpring.m_fElasticity; }},
    {"Distance Sponginess", "%s.Distance.Sponginess", 5.0f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oDistanceSpring.m_fSponginess; }},
    {"Distance MaxExtent", "%s.Distance.MaxExtent", 0.1f, 0.0f, 1000.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_oDistanceSpring.m_fMaxExtent; }},
    {"Focale normale", "%s.Focale.normal", 0.1f, 10.0f, 180.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_fFocalNormal; }},
    {"Focale boosted", "%s.Focale.boosted", 0.1f, 10.0f, 180.0f, true,
     [](RcSpringCamera& o) -> float& { return o.m_fFocalBoosted; }},
    {"Focale change delay", "%s.Focale.changeDelay", 0.01f, 0.0f, 10.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_fChangeDelay; }},
    {"Focale restore delay", "%s.Focale.restoreDelay", 0.01f, 0.0f, 10.0f, false,
     [](RcSpringCamera& o) -> float& { return o.m_fRestoreDelay; }},
};

RcSpringCamera::RcSpringCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcSpringCamera::~RcSpringCamera()
{
    // Repeats what Stop does, so that a camera destroyed without a Stop does not stay registered
    // as a listener.
    RcSettingBinding::StopListening(*this);
}

void RcSpringCamera::AddMembers(Core::MemberMap* pMap)
{
    for (const Tunable& oTunable : s_aTunables)
    {
        // The accessors outlive this loop and hold a copy of the pointer, which stays valid
        // because the table is static.
        const Tunable* pTunable = &oTunable;
        auto oGetter = [pTunable](Core::MemberRegistry* pObject)
        {
            const float fValue = pTunable->pLocate(*static_cast<RcSpringCamera*>(pObject));
            return pTunable->bAngle ? RadiansToDegrees(fValue) : fValue;
        };
        auto oSetter = [pTunable](Core::MemberRegistry* pObject, const float& fValue)
        {
            auto& oCamera = *static_cast<RcSpringCamera*>(pObject);
            pTunable->pLocate(oCamera) = pTunable->bAngle ? DegreesToRadians(fValue) : fValue;
            // The setting is kept in the shown unit, so the mirror gets the value as entered, not
            // the field: 90 on an angle row stores about 1.571 rad and mirrors 90.
            MirrorTunable(oCamera, pTunable->szKey, fValue);
        };
        pMap->Add(new Core::GenericMember<float>(pTunable->szProperty, oGetter, oSetter));
    }
}

int RcSpringCamera::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    std::vector<RcSettingBinding::Setting> vSettings;
    for (const Tunable& oTunable : s_aTunables)
    {
        float* pField = &oTunable.pLocate(*this);
        // An angle's limits are in degrees while its field is in radians, so the binding gets both
        // conversions, field to setting first; other rows bind the float directly.
        const RcSettingBinding::Field pBound =
            oTunable.bAngle ? RcSettingBinding::Field(
                                  RcSettingBinding::Converted{pField, RadiansToDegrees, DegreesToRadians})
                            : RcSettingBinding::Field(pField);
        vSettings.push_back({oTunable.szKey, oTunable.fStep, oTunable.fMin, oTunable.fMax, pBound});
    }
    m_xSettings.Declare(GetSettingsOwner(), vSettings);
    return 0;
}

int RcSpringCamera::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    // Listening covers later changes; this call takes the values the settings already hold.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcSpringCamera::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

void RcSpringCamera::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
}

std::string RcSpringCamera::GetSettingsOwner() const
{
    // An actor "Chase" under a parent "Cameras" gives "Cameras.SpringCam.Chase", which turns the
    // key "%s.Yaw.Elasticity" into "Cameras.SpringCam.Chase.Yaw.Elasticity".
    return FormatParentGroup("%s.SpringCam.%s", GetOwner());
}
