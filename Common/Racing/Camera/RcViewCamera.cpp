/*
 * Keeps one attached view's anchor offset and eye placement, publishes them as properties and
 * settings, and passes them to a linked view mode. Property setters and setting reloads both end
 * in PushToLinkedMode, so the mode follows an edit from either side. PostObjectInit declares the
 * settings, which Start then listens to and reads. The linked mode is held by plain pointer, so
 * the link has to be cleared before that mode goes away.
 */
#include "Common/Racing/Camera/RcViewCamera.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

namespace
{

// Each value is a row's index in s_aSettings, from which the setters take their keys; reordering
// one without the other would mirror a value under the wrong key.
enum ViewSetting
{
    E_SETTING_OFFSET,
    E_SETTING_DISTANCE,
    E_SETTING_YAW,
    E_SETTING_PITCH
};

// The view modes by the exact name of the view camera's actor.
const struct
{
    const char* szName;
    int iIndex;
} s_aViewNames[] = {{"Rear", E_CAMERA_MODE_REAR},
                    {"Left", E_CAMERA_MODE_LEFT},
                    {"Right", E_CAMERA_MODE_RIGHT},
                    {"Front", E_CAMERA_MODE_FRONT},
                    {"Up", E_CAMERA_MODE_UP}};

} // namespace

// In declaration order: the offset's components, the distance, the yaw and the pitch.
const RcSettingRow<RcViewCamera> RcViewCamera::s_aSettings[4] = {
    {nullptr, "%s.Offset", 0.1f, 0.0f, NO_MAX, &RcViewCamera::m_vOffset},
    {nullptr, "%s.Distance", 0.1f, 1.0f, 100.0f, &RcViewCamera::m_fDistance},
    {nullptr, "%s.Yaw", 0.1f, -180.0f, 180.0f, &RcViewCamera::m_fYaw},
    {nullptr, "%s.Pitch", 0.1f, -180.0f, 180.0f, &RcViewCamera::m_fPitch},
};

RcViewCamera::RcViewCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcViewCamera::~RcViewCamera()
{
    RcSettingBinding::StopListening(*this);
}

void RcViewCamera::AddMembers(Core::MemberMap* pMap)
{
    using C = RcViewCamera;
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Offset", &C::GetOffset, &C::SetOffset));
    pMap->Add(Core::MakeGenericMember<float>("Distance", &C::GetDistance, &C::SetDistance));
    pMap->Add(Core::MakeGenericMember<float>("Yaw", &C::GetYaw, &C::SetYaw));
    pMap->Add(Core::MakeGenericMember<float>("Pitch", &C::GetPitch, &C::SetPitch));
}

int RcViewCamera::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    return 0;
}

int RcViewCamera::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcViewCamera::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

void RcViewCamera::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
    // Has to follow the reload, or the mode would get the values from before the change.
    PushToLinkedMode();
}

void RcViewCamera::SetOffset(const Math::Vector3& vOffset)
{
    m_vOffset = vOffset;
    MirrorTunable(*this, s_aSettings[E_SETTING_OFFSET].szKey, vOffset);
    PushToLinkedMode();
}

void RcViewCamera::SetDistance(const float& fDistance)
{
    m_fDistance = fDistance;
    MirrorTunable(*this, s_aSettings[E_SETTING_DISTANCE].szKey, fDistance);
    PushToLinkedMode();
}

void RcViewCamera::SetYaw(const float& fYaw)
{
    m_fYaw = fYaw;
    MirrorTunable(*this, s_aSettings[E_SETTING_YAW].szKey, fYaw);
    PushToLinkedMode();
}

void RcViewCamera::SetPitch(const float& fPitch)
{
    m_fPitch = fPitch;
    MirrorTunable(*this, s_aSettings[E_SETTING_PITCH].szKey, fPitch);
    PushToLinkedMode();
}

// LinkMode only stores the pointer, so a mode gets the camera's present values through this call
// or at the next change.
void RcViewCamera::ApplyTo(RcViewCameraMode& oMode) const
{
    oMode.SetOffset(m_vOffset);
    oMode.SetEyePlacement(SphericalPoint{m_fDistance, m_fYaw, m_fPitch});
}

void RcViewCamera::PushToLinkedMode() const
{
    if (m_pLinkedMode)
    {
        ApplyTo(*m_pLinkedMode);
    }
}

std::string RcViewCamera::GetSettingsOwner() const
{
    return FormatParentGroup("%s.OtherCam.%s", GetOwner());
}

// The match is case-sensitive: "Rear" gives 2, while "rear" or "Rear2" runs through the whole
// table and gives -1.
int RcViewCamera::GetModeIndex(std::string_view sActorName)
{
    for (const auto& oView : s_aViewNames)
    {
        if (sActorName == oView.szName)
        {
            return oView.iIndex;
        }
    }
    return E_CAMERA_MODE_NONE;
}

// Going by id lets a caller unlink a camera that may already be gone: the lookup then gives null
// and nothing happens. The id has to belong to an RcViewCamera, since the cast does not check the
// type.
void RcViewCamera::UnlinkByScriptId(std::uint32_t uScriptId)
{
    if (auto* pViewCamera = static_cast<RcViewCamera*>(Component::FindByScriptId(uScriptId)))
    {
        pViewCamera->LinkMode(nullptr);
    }
}
