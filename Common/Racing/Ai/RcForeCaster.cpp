#include "Common/Racing/Ai/RcForeCaster.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/ForecastInfluence.h"
#include "Common/Racing/Ai/VehicleInfluence.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <algorithm>

using namespace Corvane;
using Math::Vector3;

namespace
{

using C = RcForeCaster;

// A border only looks at its nearest segments: the next 15 and the one behind.
constexpr int BORDER_SEEK_AHEAD = 15;
constexpr int BORDER_SEEK_BEHIND = 1;

// Which border pushed a pilot's aim point in this frame, for the debug display.
enum BorderPush
{
    E_PUSH_NONE,
    E_PUSH_RIGHT,
    E_PUSH_LEFT
};

// The push of a border from R metres inside it: R - distance inside, R + distance outside, at most 2R;
// 0 further inside.
float BorderAmount(bool bBeyond, float fSquaredDistance, float fRange)
{
    const float fDistance = FastSqrt(fSquaredDistance);
    if (bBeyond)
    {
        return std::min(fDistance + fRange, 2.0f * fRange);
    }
    return fSquaredDistance < fRange * fRange ? fRange - fDistance : 0.0f;
}

} // namespace

// In declaration order, which is also the order of the editor properties; the display flag is an integer
// setting of 0 or 1.
const RcSettingRow<RcForeCaster> RcForeCaster::s_aSettings[SETTING_COUNT] = {
    {"Display forecast", "%s.DebugDrawForecast", 1.0f, 0.0f, 1.0f, &C::m_bDebugDrawForecast},
    {"Forecast time", "%s.ForecastTime", 0.05f, 0.3f, 0.6f, &C::m_fForecastTime},
    {"Borders range", "%s.BordersRange", 0.1f, 0.1f, 20.0f, &C::m_fBordersRange},
    {"Borders weight", "%s.BordersWeight", 0.1f, 0.1f, 20.0f, &C::m_fBordersWeight},
    {"Attractive range", "%s.AttractiveRange", 0.1f, 0.1f, 20.0f, &C::m_fAttractiveRange},
    {"Attractive weight", "%s.AttractiveWeight", 0.1f, 0.1f, 20.0f, &C::m_fAttractiveWeight},
    {"Obstacle range", "%s.ObstacleRange", 0.1f, 0.1f, 20.0f, &C::m_fObstacleRange},
    {"Obstacle weight", "%s.ObstacleWeight", 0.1f, 0.1f, 20.0f, &C::m_fObstacleWeight},
    {"Vehicle range", "%s.VehicleRange", 0.1f, 0.1f, 20.0f, &C::m_fVehicleRange},
    {"Vehicle weight", "%s.VehicleWeight", 0.1f, 0.1f, 20.0f, &C::m_fVehicleWeight},
    {"Forecast capsule length", "%s.CapsLength", 0.1f, 0.1f, 20.0f, &C::m_fCapsLength},
    {"Forecast capsule width", "%s.CapsRadius", 0.1f, 0.1f, 20.0f, &C::m_fCapsRadius},
};

RcForeCaster::RcForeCaster(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcForeCaster::~RcForeCaster()
{
    RcSettingBinding::StopListening(*this);
}

void RcForeCaster::AddMembers(Core::MemberMap* pMap)
{
    AddTunableMembers(pMap, s_aSettings);
}

std::string RcForeCaster::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcForeCaster", GetOwner().GetName().GetString());
}

// ---- settings

int RcForeCaster::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    if (!GetOwner().IsExcludedFromSettings())
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    return 0;
}

int RcForeCaster::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

void RcForeCaster::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
    for (const std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (pVehicle)
        {
            pVehicle->ReadSettings(*this);
            pVehicle->m_fCapsuleLength = m_fCapsLength;
            pVehicle->m_fCapsuleRadius = m_fCapsRadius;
        }
    }
    for (std::uint32_t i = 0; i < m_uGeneralCount; ++i)
    {
        m_apInfluences[i]->ReadSettings(*this);
    }
}

float RcForeCaster::GetRange(int iKind) const
{
    switch (iKind)
    {
    case ForecastInfluence::E_KIND_ATTRACTIVE:
        return m_fAttractiveRange;
    case ForecastInfluence::E_KIND_OBSTACLE:
        return m_fObstacleRange;
    case ForecastInfluence::E_KIND_VEHICLE:
        return m_fVehicleRange;
    default:
        return 0.0f;
    }
}

float RcForeCaster::GetWeight(int iKind) const
{
    switch (iKind)
    {
    case ForecastInfluence::E_KIND_ATTRACTIVE:
        return m_fAttractiveWeight;
    case ForecastInfluence::E_KIND_OBSTACLE:
        return m_fObstacleWeight;
    case ForecastInfluence::E_KIND_VEHICLE:
        return m_fVehicleWeight;
    default:
        return 0.0f;
    }
}

// ---- the influences

void RcForeCaster::AddInfluence(GameServices::Actor& oActor, int iKind)
{
    if (iKind < ForecastInfluence::E_KIND_ATTRACTIVE || iKind > ForecastInfluence::E_KIND_VEHICLE ||
        !CV_TEST(m_uGeneralCount < MAX_INFLUENCES))
    {
        return;
    }
    auto pInfluence = std::make_unique<ForecastInfluence>(oActor, iKind);
    pInfluence->ReadSettings(*this);
    m_apInfluences[m_uGeneralCount++] = std::move(pInfluence);
}

void RcForeCaster::RemoveInfluence(const GameServices::Actor& oActor)
{
    for (std::uint32_t i = 0; i < m_uGeneralCount; ++i)
    {
        if (&m_apInfluences[i]->GetActor() == &oActor)
        {
            m_apInfluences[i] = std::move(m_apInfluences[m_uGeneralCount - 1]);
            --m_uGeneralCount;
            return;
        }
    }
}

ForecastInfluence* RcForeCaster::GetInfluence(int i) const
{
    return i >= 0 && i < GetInfluenceCount() ? m_apInfluences[static_cast<std::size_t>(i)].get() : nullptr;
}

void RcForeCaster::AddVehicleInfluence(AiPilot& oPilot, const FastPath* pLeftBorder,
                                       const FastPath* pRightBorder)
{
    const RcVehicle* pVehicle = oPilot.GetVehicle();
    if (!pVehicle || !oPilot.GetActor())
    {
        return;
    }
    const int iSlot = pVehicle->m_iVehicleId;
    if (!CV_TEST(iSlot >= 0 && iSlot < MAX_VEHICLE_INFLUENCES) ||
        !CV_TEST(m_apVehicles[static_cast<std::size_t>(iSlot)] == nullptr))
    {
        return;
    }
    auto pInfluence = std::make_unique<VehicleInfluence>(oPilot, pLeftBorder, pRightBorder);
    pInfluence->ReadSettings(*this);
    pInfluence->m_fCapsuleLength = m_fCapsLength;
    pInfluence->m_fCapsuleRadius = m_fCapsRadius;
    m_apVehicles[static_cast<std::size_t>(iSlot)] = std::move(pInfluence);
}

void RcForeCaster::RemoveVehicleInfluence(const AiPilot& oPilot, bool bRelease)
{
    for (std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (pVehicle && &pVehicle->GetPilot() == &oPilot)
        {
            if (bRelease)
            {
                pVehicle->Release();
            }
            pVehicle.reset();
        }
    }
}

VehicleInfluence* RcForeCaster::FindVehicleInfluence(const AiPilot& oPilot) const
{
    for (const std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (pVehicle && &pVehicle->GetPilot() == &oPilot)
        {
            return pVehicle.get();
        }
    }
    return nullptr;
}

VehicleInfluence* RcForeCaster::GetVehicleInfluence(int iSlot) const
{
    return iSlot >= 0 && iSlot < MAX_VEHICLE_INFLUENCES ? m_apVehicles[static_cast<std::size_t>(iSlot)].get()
                                                        : nullptr;
}

void RcForeCaster::ResetBorderCursors()
{
    for (const std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (pVehicle)
        {
            pVehicle->ResetBorderCursors();
        }
    }
}

// ---- the frame

// Before the physics world runs there is nothing to forecast from.
void RcForeCaster::Update(float fElapsed)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (!pPhysics || !pPhysics->GetWorld())
    {
        return;
    }
    // A computer driver's truck is followed twice: by its pilot's influence and by the general one every
    // pilot looks out for. Where the two stand alike, the pilot's takes the update of the general one,
    // which its own would give bit for bit. No update reads another, so their order is free.
    std::array<const ForecastInfluence*, MAX_VEHICLE_INFLUENCES> apTwins{};
    for (std::size_t uSlot = 0; uSlot < m_apVehicles.size(); ++uSlot)
    {
        apTwins[uSlot] = m_apVehicles[uSlot] ? FindTwin(*m_apVehicles[uSlot]) : nullptr;
    }
    for (std::uint32_t i = 0; i < m_uGeneralCount; ++i)
    {
        if (m_apInfluences[i]->m_bEnabled)
        {
            m_apInfluences[i]->Update(m_fForecastTime, fElapsed);
        }
    }
    for (std::size_t uSlot = 0; uSlot < m_apVehicles.size(); ++uSlot)
    {
        if (m_apVehicles[uSlot] && apTwins[uSlot])
        {
            m_apVehicles[uSlot]->UpdateAfter(*apTwins[uSlot]);
        }
        else if (m_apVehicles[uSlot])
        {
            m_apVehicles[uSlot]->Update(m_fForecastTime, fElapsed);
        }
    }
    ApplyInfluences();
    ApplyBorders();
}

const ForecastInfluence* RcForeCaster::FindTwin(const VehicleInfluence& oVehicle) const
{
    for (std::uint32_t i = 0; i < m_uGeneralCount; ++i)
    {
        if (m_apInfluences[i]->m_bEnabled && m_apInfluences[i]->IsTwinOf(oVehicle))
        {
            return m_apInfluences[i].get();
        }
    }
    return nullptr;
}

// What lies behind a pilot does not push it.
void RcForeCaster::ApplyInfluences()
{
    for (const std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (!pVehicle || !pVehicle->m_bActive)
        {
            continue;
        }
        const Vector3 vForward = -pVehicle->GetActor().GetWorldMatrix().GetAxisY();
        Vector3 vAxis = pVehicle->m_vPilotCapsuleEnd - pVehicle->m_vPilotCapsuleStart;
        vAxis.Normalize();
        for (std::uint32_t i = 0; i < m_uGeneralCount; ++i)
        {
            const ForecastInfluence& oOther = *m_apInfluences[i];
            if (oOther.m_bEnabled && &oOther.GetActor() != &pVehicle->GetActor() &&
                vForward.Dot(oOther.m_vCentre - pVehicle->m_vCentre) >= 0.0f && oOther.AppliesTo(*pVehicle))
            {
                ApplyInfluence(*pVehicle, oOther, vAxis);
            }
        }
    }
}

// The depth by which the other capsule, widened by its range, reaches into the pilot's, weighted; it
// pushes the aim point away from the side of the pilot's capsule the other lies on. A pilot closing on the
// other reaches further ahead, by the ground it gains over the forecast time: a truck standing on its line
// comes into view in time to steer round it, not a few metres before it. The side is taken along the
// capsule, the path's direction at the aim point, not along the pilot's heading: in a hairpin a truck left
// of the heading can stand on the outside of the path, and the heading would push the pilot onto it.
void RcForeCaster::ApplyInfluence(VehicleInfluence& oVehicle, const ForecastInfluence& oOther,
                                  const Vector3& vAxis) const
{
    const float fGain =
        std::max(0.0f, vAxis.Dot(oVehicle.m_vVelocity - oOther.m_vVelocity)) * m_fForecastTime;
    const Vector3 vMiddle = oVehicle.GetAimPoint() + vAxis * (fGain / 2.0f);
    const float fReach = (oVehicle.m_fCapsuleLength + fGain) / 2.0f + oVehicle.m_fCapsuleRadius +
                         oOther.m_fRange + oOther.m_fRadius + oOther.m_fLength / 2.0f;
    if (!((oOther.m_vForecastCentre - vMiddle).LengthSquared() < fReach * fReach))
    {
        return;
    }
    const float fSquaredDistance =
        SegmentDistanceSquared2D({oVehicle.m_vPilotCapsuleStart, oVehicle.m_vPilotCapsuleEnd + vAxis * fGain},
                                 {oOther.m_vCapsuleStart, oOther.m_vCapsuleEnd});
    const float fOverlap = oVehicle.m_fCapsuleRadius + oOther.m_fRange;
    if (!(fSquaredDistance < fOverlap * fOverlap))
    {
        return;
    }
    const float fDepth = fOverlap - FastSqrt(fSquaredDistance);
    if (fDepth <= 0.0f)
    {
        return;
    }
    const float fAmount = oOther.GetWeight(oVehicle) * fDepth;
    const Vector3 vUp = oVehicle.GetActor().GetWorldMatrix().GetAxisZ();
    const Vector3 vToOther = oOther.m_vForecastCentre - oVehicle.GetAimPoint();
    oVehicle.m_fSignedSum += vUp.Dot(vAxis.Cross(vToOther)) <= 0.0f ? -fAmount : fAmount;
    oVehicle.m_fTotalSum += fAmount;
}

void RcForeCaster::ApplyBorders()
{
    if (!(m_fBordersWeight > 0.0f))
    {
        return;
    }
    for (const std::unique_ptr<VehicleInfluence>& pVehicle : m_apVehicles)
    {
        if (pVehicle && pVehicle->m_bActive && pVehicle->m_pLeftBorder && pVehicle->m_pRightBorder)
        {
            ApplyBordersTo(*pVehicle);
        }
    }
}

// The aim point as the driving will shift it; the right border is examined first, and the left one only
// when the right did not push.
void RcForeCaster::ApplyBordersTo(VehicleInfluence& oVehicle) const
{
    const Math::Matrix34 oPose = oVehicle.GetActor().GetWorldMatrix();
    const Vector3 vUp = oPose.GetAxisZ();
    const Vector3 vAim = oVehicle.GetAimPoint() - oPose.GetAxisX() * oVehicle.m_fSignedSum;
    const FastPath& oLeft = *oVehicle.m_pLeftBorder;
    const FastPath& oRight = *oVehicle.m_pRightBorder;
    oLeft.UpdateCursor(oVehicle.m_oLeftCursor, vAim, BORDER_SEEK_AHEAD, BORDER_SEEK_BEHIND, oLeft.IsLoop());
    oRight.UpdateCursor(oVehicle.m_oRightCursor, vAim, BORDER_SEEK_AHEAD, BORDER_SEEK_BEHIND,
                        oRight.IsLoop());
    int iPushed = E_PUSH_NONE;
    if (oVehicle.m_oRightCursor.m_iIndex >= 0)
    {
        const bool bBeyond = oRight.IsPointOnRight(oVehicle.m_oRightCursor.m_iIndex, vAim, vUp);
        const float fAmount =
            BorderAmount(bBeyond, oVehicle.m_oRightCursor.m_fSquaredDistance, m_fBordersRange) *
            m_fBordersWeight;
        if (fAmount > 0.0f)
        {
            oVehicle.m_fSignedSum -= fAmount;
            oVehicle.m_fTotalSum += fAmount;
            iPushed = E_PUSH_RIGHT;
        }
    }
    if (iPushed == E_PUSH_NONE && oVehicle.m_oLeftCursor.m_iIndex >= 0)
    {
        const bool bBeyond = !oLeft.IsPointOnRight(oVehicle.m_oLeftCursor.m_iIndex, vAim, vUp);
        const float fAmount =
            BorderAmount(bBeyond, oVehicle.m_oLeftCursor.m_fSquaredDistance, m_fBordersRange) *
            m_fBordersWeight;
        if (fAmount > 0.0f)
        {
            oVehicle.m_fSignedSum += fAmount;
            oVehicle.m_fTotalSum += fAmount;
            iPushed = E_PUSH_LEFT;
        }
    }
    if (m_bDebugDrawForecast)
    {
        DrawBorderDebug(oVehicle, iPushed);
    }
}

// Each pilot's cursors in its own corner of the screen: odd racer slots on the right, slots from 2 on low.
void RcForeCaster::DrawBorderDebug(const VehicleInfluence& oVehicle, int iPushed) const
{
    const int iSlot = oVehicle.m_pVehicle ? oVehicle.m_pVehicle->m_iVehicleId : 0;
    const float fX = iSlot % 2 == 1 ? 600.0f : 350.0f;
    const float fY = iSlot >= 2 ? 450.0f : 0.0f;
    const Math::Color oPushing(1.0f, 0.0f, 0.0f, 1.0f);
    const Math::Color oQuiet(1.0f, 1.0f, 1.0f, 1.0f);
    Graphics::RenderUtils::Printf2D(fX, fY, iPushed == E_PUSH_RIGHT ? oPushing : oQuiet, "right index: %d",
                                    oVehicle.m_oRightCursor.m_iIndex);
    Graphics::RenderUtils::Printf2D(fX, fY + 20.0f, iPushed == E_PUSH_LEFT ? oPushing : oQuiet,
                                    "left index: %d", oVehicle.m_oLeftCursor.m_iIndex);
    oVehicle.DrawDebug();
}
