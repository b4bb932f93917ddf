#include "Common/Racing/Camera/RcViewCamera.h"

#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBlock.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

namespace
{

constexpr int FLOAT = RcSettingValue::E_SETTING_TYPE_FLOAT;
constexpr float UNBOUNDED = RcSettingValue::s_fNoMaximum;

// In declaration order: the offset's components, the distance, the yaw and the pitch.
const RcSettingSpec s_aSettings[] = {
    {"%s.Offset.x", FLOAT, 0.1f, 0.0f, UNBOUNDED}, {"%s.Offset.y", FLOAT, 0.1f, 0.0f, UNBOUNDED},
    {"%s.Offset.z", FLOAT, 0.1f, 0.0f, UNBOUNDED}, {"%s.Distance", FLOAT, 0.1f, 1.0f, 100.0f},
    {"%s.Yaw", FLOAT, 0.1f, -180.0f, 180.0f},      {"%s.Pitch", FLOAT, 0.1f, -180.0f, 180.0f},
};

} // namespace

RcViewCamera::RcViewCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcViewCamera::~RcViewCamera()
{
    RcSettingBlock::StopListening(this);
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
    const float aDefaults[] = {m_vOffset.x, m_vOffset.y, m_vOffset.z, m_fDistance, m_fYaw, m_fPitch};
    RcSettingBlock::Declare(GetSettingsOwner(), s_aSettings, aDefaults);
    m_bSettingsDeclared = g_pRcSettingMgr != nullptr;
    return 0;
}

int RcViewCamera::Start(Game::GameContext&)
{
    RcSettingBlock::Listen(GetSettingsOwner(), s_aSettings, this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcViewCamera::Stop(Game::GameContext&)
{
    RcSettingBlock::StopListening(this);
    return 0;
}

void RcViewCamera::OnSettingChanged(std::uint32_t uId)
{
    RcSettingBlock::NotifyEditor(uId, GetOwner());
    if (m_bSettingsDeclared)
    {
        const std::string sGroup = GetSettingsOwner();
        float* const apFields[] = {&m_vOffset.x, &m_vOffset.y, &m_vOffset.z,
                                   &m_fDistance, &m_fYaw,      &m_fPitch};
        for (std::size_t i = 0; i < std::size(s_aSettings); ++i)
        {
            *apFields[i] = RcSettingBlock::GetFloat(sGroup, s_aSettings[i]);
        }
    }
    PushToLinkedMode();
}

void RcViewCamera::SetOffset(const Math::Vector3& vOffset)
{
    m_vOffset = vOffset;
    MirrorTunable(*this, "%s.Offset", vOffset);
    PushToLinkedMode();
}

void RcViewCamera::SetDistance(const float& fDistance)
{
    m_fDistance = fDistance;
    MirrorTunable(*this, "%s.Distance", fDistance);
    PushToLinkedMode();
}

void RcViewCamera::SetYaw(const float& fYaw)
{
    m_fYaw = fYaw;
    MirrorTunable(*this, "%s.Yaw", fYaw);
    PushToLinkedMode();
}

void RcViewCamera::SetPitch(const float& fPitch)
{
    m_fPitch = fPitch;
    MirrorTunable(*this, "%s.Pitch", fPitch);
    PushToLinkedMode();
}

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
