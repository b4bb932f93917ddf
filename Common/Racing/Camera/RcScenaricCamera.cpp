#include "Common/Racing/Camera/RcScenaricCamera.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBlock.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"

#include <cmath>

using namespace Corvane;

namespace
{

constexpr int FLOAT = RcSettingValue::E_SETTING_TYPE_FLOAT;
constexpr int INT = RcSettingValue::E_SETTING_TYPE_INT;

// In declaration order.
const RcSettingSpec s_aSettings[] = {
    {"%s.Enabled", INT, 1.0f, 0.0f, 1.0f},     {"%s.FollowTarget", INT, 1.0f, 0.0f, 1.0f},
    {"%s.Yaw", FLOAT, 0.5f, -180.0f, 180.0f},  {"%s.Pitch", FLOAT, 0.5f, -180.0f, 180.0f},
    {"%s.Roll", FLOAT, 0.5f, -180.0f, 180.0f}, {"%s.TriggerRadius", FLOAT, 0.1f, 0.0f, 1000.0f},
};

} // namespace

RcScenaricCamera::RcScenaricCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcScenaricCamera::~RcScenaricCamera()
{
    RcSettingBlock::StopListening(this);
}

void RcScenaricCamera::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Enabled", &RcScenaricCamera::m_iEnabled, "%s.Enabled"));
    pMap->Add(MakeTunableMember("FollowTarget", &RcScenaricCamera::m_iFollowTarget, "%s.FollowTarget"));
    pMap->Add(MakeTunableMember("Pitch", &RcScenaricCamera::m_fPitch, "%s.Pitch"));
    pMap->Add(MakeTunableMember("Yaw", &RcScenaricCamera::m_fYaw, "%s.Yaw"));
    pMap->Add(MakeTunableMember("Roll", &RcScenaricCamera::m_fRoll, "%s.Roll"));
    pMap->Add(MakeTunableMember("TriggerRadius", &RcScenaricCamera::m_fTriggerRadius, "%s.TriggerRadius"));
    pMap->Add(new Core::FieldMember<bool>("DebugDraw", &RcScenaricCamera::m_bDebugDraw));
}

int RcScenaricCamera::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    const float aDefaults[] = {static_cast<float>(m_iEnabled),
                               static_cast<float>(m_iFollowTarget),
                               m_fYaw,
                               m_fPitch,
                               m_fRoll,
                               m_fTriggerRadius};
    RcSettingBlock::Declare(GetSettingsOwner(), s_aSettings, aDefaults);
    m_bSettingsDeclared = g_pRcSettingMgr != nullptr;
    return 0;
}

int RcScenaricCamera::Start(Game::GameContext&)
{
    RcSettingBlock::Listen(GetSettingsOwner(), s_aSettings, this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcScenaricCamera::Manage(Game::GameContext& oContext)
{
    if (m_bDebugDraw && oContext.IsEditorMode() && m_iEnabled != 0)
    {
        Graphics::RenderUtils::DrawWireSphere(GetOwner().GetWorldPos(), m_fTriggerRadius,
                                              Math::Color(1.0f, 0.0f, 1.0f, 1.0f));
    }
    return 0;
}

int RcScenaricCamera::Stop(Game::GameContext&)
{
    RcSettingBlock::StopListening(this);
    return 0;
}

void RcScenaricCamera::OnSettingChanged(std::uint32_t uId)
{
    RcSettingBlock::NotifyEditor(uId, GetOwner());
    if (m_bSettingsDeclared)
    {
        const std::string sGroup = GetSettingsOwner();
        m_iEnabled = RcSettingBlock::GetInt(sGroup, s_aSettings[0]);
        m_iFollowTarget = RcSettingBlock::GetInt(sGroup, s_aSettings[1]);
        m_fYaw = RcSettingBlock::GetFloat(sGroup, s_aSettings[2]);
        m_fPitch = RcSettingBlock::GetFloat(sGroup, s_aSettings[3]);
        m_fRoll = RcSettingBlock::GetFloat(sGroup, s_aSettings[4]);
        m_fTriggerRadius = RcSettingBlock::GetFloat(sGroup, s_aSettings[5]);
    }
    BuildRotation();
}

// R = Rz(yaw) . Ry(-roll) . Rx(pitch).
void RcScenaricCamera::BuildRotation()
{
    const float fX = m_fPitch * Math::DEG_TO_RAD;
    const float fY = -m_fRoll * Math::DEG_TO_RAD;
    const float fZ = m_fYaw * Math::DEG_TO_RAD;
    const float fCx = std::cos(fX);
    const float fSx = std::sin(fX);
    const float fCy = std::cos(fY);
    const float fSy = std::sin(fY);
    const float fCz = std::cos(fZ);
    const float fSz = std::sin(fZ);
    const Math::Vector3 vAxisX(fCy * fCz, fCy * fSz, -fSy);
    const Math::Vector3 vAxisY(fSx * fSy * fCz - fCx * fSz, fSx * fSy * fSz + fCx * fCz, fSx * fCy);
    const Math::Vector3 vAxisZ(fCx * fSy * fCz + fSx * fSz, fCx * fSy * fSz - fSx * fCz, fCx * fCy);
    m_qRotation = Math::Matrix34(vAxisX, vAxisY, vAxisZ, Math::V_VECTOR3_0).GetQuaternion();
}

std::string RcScenaricCamera::GetSettingsOwner() const
{
    return FormatParentGroup("%s.ScenaricCam.%s", GetOwner());
}
