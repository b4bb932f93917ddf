/*
 * Keeps a trackside camera's switches, angles and trigger radius in step with the settings tree,
 * and picks cameras from a list by truck position or in turn. PostObjectInit declares the
 * settings, Start listens and loads them, and later changes come through OnSettingChanged, which
 * also rebuilds the rotation from the angles. The two static pickers work only on the list they
 * are given and keep no state between calls.
 */
#include "Common/Racing/Camera/RcScenaricCamera.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"

#include <cmath>
#include <limits>

using namespace Corvane;

// In declaration order (the properties come in an order of their own, AddMembers); the switches are
// integer settings.
const RcSettingRow<RcScenaricCamera> RcScenaricCamera::s_aSettings[6] = {
    {nullptr, "%s.Enabled", 1.0f, 0.0f, 1.0f, &RcScenaricCamera::m_iEnabled},
    {nullptr, "%s.FollowTarget", 1.0f, 0.0f, 1.0f, &RcScenaricCamera::m_iFollowTarget},
    {nullptr, "%s.Yaw", 0.5f, -180.0f, 180.0f, &RcScenaricCamera::m_fYaw},
    {nullptr, "%s.Pitch", 0.5f, -180.0f, 180.0f, &RcScenaricCamera::m_fPitch},
    {nullptr, "%s.Roll", 0.5f, -180.0f, 180.0f, &RcScenaricCamera::m_fRoll},
    {nullptr, "%s.TriggerRadius", 0.1f, 0.0f, 1000.0f, &RcScenaricCamera::m_fTriggerRadius},
};

RcScenaricCamera::RcScenaricCamera(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcScenaricCamera::~RcScenaricCamera()
{
    // Repeats the call in Stop, which covers a camera destroyed without being stopped.
    RcSettingBinding::StopListening(*this);
}

void RcScenaricCamera::AddMembers(Core::MemberMap* pMap)
{
    using C = RcScenaricCamera;
    pMap->Add(MakeTunableMember("Enabled", &C::m_iEnabled, s_aSettings));
    pMap->Add(MakeTunableMember("FollowTarget", &C::m_iFollowTarget, s_aSettings));
    pMap->Add(MakeTunableMember("Pitch", &C::m_fPitch, s_aSettings));
    pMap->Add(MakeTunableMember("Yaw", &C::m_fYaw, s_aSettings));
    pMap->Add(MakeTunableMember("Roll", &C::m_fRoll, s_aSettings));
    pMap->Add(MakeTunableMember("TriggerRadius", &C::m_fTriggerRadius, s_aSettings));
    // Has no row in s_aSettings, so it is a plain property and not a setting.
    pMap->Add(new Core::FieldMember<bool>("DebugDraw", &C::m_bDebugDraw));
}

int RcScenaricCamera::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    return 0;
}

int RcScenaricCamera::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    // Called by hand once, because nothing else builds m_qRotation before the first change of a
    // setting.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcScenaricCamera::Manage(Game::GameContext& oContext)
{
    if (m_bDebugDraw && oContext.IsEditorMode() && m_iEnabled != 0)
    {
        // Same centre and radius as the test in FindTriggered, so the sphere shows where the truck
        // triggers the camera.
        Graphics::RenderUtils::DrawWireSphere(GetOwner().GetWorldPos(), m_fTriggerRadius,
                                              Math::Color(1.0f, 0.0f, 1.0f, 1.0f));
    }
    return 0;
}

int RcScenaricCamera::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

void RcScenaricCamera::OnSettingChanged(std::uint32_t uId)
{
    // Must come before BuildRotation, which reads the angles this refreshes.
    m_xSettings.Reload(uId, GetOwner());
    BuildRotation();
}

// R = Rz(yaw) . Ry(-roll) . Rx(pitch).
void RcScenaricCamera::BuildRotation()
{
    // Forward is the rotated -Y axis. With all angles 0 it is (0,-1,0); yaw 90 turns it to
    // (1,0,0), and pitch 30 alone gives about (0,-0.87,-0.5), so a positive pitch looks down.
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

RcScenaricCamera* RcScenaricCamera::FindTriggered(RcScenaricCamera* const* apCameras, int iCount,
                                                  const Math::Vector3& vTruck)
{
    RcScenaricCamera* pNearest = nullptr;
    float fNearest = std::numeric_limits<float>::max();
    for (int i = 0; i < iCount; ++i)
    {
        RcScenaricCamera* pCamera = apCameras[i];
        if (!pCamera || !pCamera->IsEnabled())
        {
            continue;
        }
        const float fSquared = (vTruck - pCamera->GetOwner().GetWorldPos()).LengthSquared();
        const float fRadius = pCamera->GetTriggerRadius();
        // Both sides are squared, which saves a root, and the edge of the radius counts as inside.
        // At 15 m with radius 20 (225 against 400) a camera qualifies, then loses to one at 12 m
        // with radius 50; one at 10 m with radius 5 (100 against 25) is out. The strict comparison
        // keeps the first of equal distances.
        if (fSquared <= fRadius * fRadius && (!pNearest || fSquared < fNearest))
        {
            pNearest = pCamera;
            fNearest = fSquared;
        }
    }
    return pNearest;
}

int RcScenaricCamera::GetNextInCycle(RcScenaricCamera* const* apCameras, int iCount, int iCycle)
{
    const int iNext = iCycle + 1;
    // The count is tested first, so the list is not read past its end. A null or disabled next
    // entry also restarts the cycle: with entry 2 of 0 to 3 disabled, it runs 0, 1, 0 and does not
    // reach 3. Index 0 is returned without being tested itself.
    return iNext >= iCount || !apCameras[iNext] || !apCameras[iNext]->IsEnabled() ? 0 : iNext;
}
