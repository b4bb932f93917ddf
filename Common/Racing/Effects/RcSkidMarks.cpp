#include "Common/Racing/Effects/RcSkidMarks.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/TextureManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Corvane;

Core::StrongPtr<RcSkidMarksRenderer> RcSkidMarks::s_pRenderer;
int RcSkidMarks::s_iLivingCount = 0;

namespace
{

// Sand and the other loose surfaces leave paler marks.
constexpr std::uint32_t s_uPaleSurfaceFlags = 0x2000 | 0x200000;
constexpr float s_fPaleSurfaceFactor = 0.2f;
constexpr float s_fSurfaceFactor = 0.5f;
constexpr float s_fBrakeLockDelay = 0.3f; // s of locked brakes before they mark
constexpr float s_fBrakeLockRate = 0.5f;  // intensity per second of locked brakes
constexpr float s_fRearBrakeFactor = 0.75f;
constexpr const char* s_szSandTexture = "Data:/Textures/FX/SkidMark_Sand.CTX";
const Core::StringId s_oDiffuseMap("DiffuseMap");

// The fade clock from which the quad may have faded out: a little early, so that rounding never leaves a
// faded quad active.
double FadeOutEstimate(const SkidMarkQuad& oQuad)
{
    constexpr double s_dEarly = 1.0 - 1e-9;
    return oQuad.m_dLaidAt +
           s_dEarly * static_cast<double>(oQuad.m_fAlpha) / static_cast<double>(oQuad.m_fFadeRate);
}

// Distance over world x and y.
float HorizontalDistance(const Math::Vector3& vFrom, const Math::Vector3& vTo)
{
    return std::hypot(vTo.x - vFrom.x, vTo.y - vFrom.y);
}

// The material the marks darken the ground with: the effect's, multiplying by the marks' alpha, over the
// race's skid-mark texture (none when the file is missing or no race manager runs).
Core::StrongPtr<Graphics::Material> MakeMaterial()
{
    Core::StrongPtr<Graphics::Material> pMaterial(new Graphics::Material());
    pMaterial->SetEffectName(Core::StringId("SkidMark"));
    pMaterial->GetBlendInfo().EnableMultiplicativeAlpha();
    Graphics::TextureManager* pTextures = Graphics::GetTextureManager();
    if (g_pRcRaceManager && pTextures)
    {
        Graphics::TextureManager::TextureHolder pTexture;
        if (pTextures->Load(pTexture, g_pRcRaceManager->GetSkidMarkTexture()) == 0)
        {
            pMaterial->GetDefinition().SetTexture(s_oDiffuseMap, pTexture);
        }
    }
    return pMaterial;
}

using C = RcSkidMarks;

// The five settings in the order they are declared (the properties come in an order of their own,
// AddMembers).
const RcSettingRow<C> s_aSettings[] = {
    {nullptr, "%s.Width", 0.01f, 0.0f, 1.0f, &C::m_fQuadsWidth},
    {nullptr, "%s.Length", 0.1f, 0.0f, 100.0f, &C::m_fQuadsLength},
    {nullptr, "%s.Offset", 0.01f, NO_MIN, NO_MAX, &C::m_vOffset},
};

} // namespace

RcSkidMarks::RcSkidMarks(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    ++s_iLivingCount;
}

RcSkidMarks::~RcSkidMarks()
{
    if (--s_iLivingCount == 0 && s_pRenderer)
    {
        s_pRenderer->Unlink();
        s_pRenderer = nullptr;
    }
}

void RcSkidMarks::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Offset", &C::m_vOffset, s_aSettings));
    pMap->Add(MakeTunableMember("Quads width", &C::m_fQuadsWidth, s_aSettings));
    pMap->Add(MakeTunableMember("Quads length", &C::m_fQuadsLength, s_aSettings));
    pMap->Add(Core::MakeGenericMember<int>("Pool size", &C::GetPoolSize, &C::SetPoolSize));
    pMap->Add(new Core::FieldMember<float>("FadeOut Time", &C::m_fFadeOutTime));
}

int RcSkidMarks::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    m_pWheel = GetOwner().GetComponent<RcPhysicWheel>();
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    m_pVehicle = pVehicle ? pVehicle->GetComponent<RcVehicle>() : nullptr;
    if (!GetOwner().IsExcludedFromSettings())
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    if (!s_pRenderer)
    {
        CreateRenderer(GetOwner());
    }
    return 0;
}

// Marks without declared settings keep their property values: reading settings that do not exist would
// give them no width, no length and no offset.
int RcSkidMarks::Start(Game::GameContext&)
{
    if (m_xSettings.IsDeclared() && g_pRcSettingMgr)
    {
        m_xSettings.Listen(*this);
        OnSettingChanged(GetRefreshId());
    }
    m_nQuadCount = m_iPoolSize;
    m_pQuads =
        m_nQuadCount > 0 ? std::make_unique<SkidMarkQuad[]>(static_cast<std::size_t>(m_nQuadCount)) : nullptr;
    m_nActiveEnd = 0;
    m_nActiveCount = 0;
    m_nCurrentQuad = 0;
    m_dFadeClock = 0.0;
    m_dNextFade = std::numeric_limits<double>::infinity();
    m_bMarking = false;
    return 0;
}

int RcSkidMarks::Stop(Game::GameContext&)
{
    if (s_pRenderer)
    {
        s_pRenderer->Remove(m_pQuads.get());
    }
    m_pQuads.reset();
    m_nQuadCount = 0;
    m_nActiveEnd = 0;
    m_nActiveCount = 0;
    RcSettingBinding::StopListening(*this);
    return 0;
}

int RcSkidMarks::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const float fStep = oContext.GetFrameTime();
    FadeQuads(fStep);
    UpdateIntensity(fStep);
    if (m_pWheel && m_pVehicle && m_pWheel->m_bOnGround && m_fIntensity > 0.0f)
    {
        LayStrip();
    }
    else
    {
        m_bMarking = false;
    }
    if (s_pRenderer)
    {
        // The quads past the last active one draw nothing: left out, they spare the renderer a scan.
        s_pRenderer->Submit(m_pQuads.get(), m_nActiveEnd, m_nActiveCount, m_dFadeClock, m_oSubmitSlot);
    }
    return 0;
}

void RcSkidMarks::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
}

void RcSkidMarks::SetPoolSize(const int& iSize)
{
    if (CV_TEST(iSize <= s_iMaxPoolSize))
    {
        m_iPoolSize = std::max(iSize, 1);
    }
}

std::string RcSkidMarks::GetSettingsOwner() const
{
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    const std::string sWheel = GetOwner().GetName().GetString();
    return pVehicle ? pVehicle->GetName().GetString() + "." + sWheel + ".RcSkidMarks" : std::string();
}

// A quad's alpha follows from the clock, so a frame only looks at the ring when a quad may have faded out.
void RcSkidMarks::FadeQuads(float fStep)
{
    m_dFadeClock += static_cast<double>(fStep);
    if (m_dFadeClock >= m_dNextFade)
    {
        RemoveFadedQuads();
    }
}

// Quads past the last active one are inactive already.
void RcSkidMarks::RemoveFadedQuads()
{
    const int nScanned = m_nActiveEnd;
    m_nActiveEnd = 0;
    m_dNextFade = std::numeric_limits<double>::infinity();
    for (int i = 0; i < nScanned; ++i)
    {
        SkidMarkQuad& oQuad = m_pQuads[i];
        if (!oQuad.m_bActive)
        {
            continue;
        }
        if (oQuad.AlphaAt(m_dFadeClock) > 0.0f)
        {
            m_nActiveEnd = i + 1;
            m_dNextFade = std::min(m_dNextFade, oQuad.m_dFadeOut);
        }
        else
        {
            oQuad.m_bActive = false;
            --m_nActiveCount;
        }
    }
}

// The strongest of the drift, locked brakes and a braking rear wheel.
void RcSkidMarks::UpdateIntensity(float fStep)
{
    const RcVehiclePhysic* pPhysic = m_pVehicle ? m_pVehicle->m_pVehiclePhysic : nullptr;
    const float fDrift = pPhysic && m_pVehicle->IsOnGround() ? std::abs(pPhysic->GetDriftAmount()) : 0.0f;
    m_fIntensity = fDrift > 0.0f && pPhysic->m_uGroundSurfaceFlags != 0 ? fDrift : 0.0f;
    const bool bLocked = m_pVehicle && m_pVehicle->m_fThrottle <= -1.0f && m_pVehicle->GetSpeed() > 0.0f;
    m_fBrakeLockTime = bLocked ? m_fBrakeLockTime + fStep : 0.0f;
    if (m_fBrakeLockTime > s_fBrakeLockDelay)
    {
        m_fIntensity = std::max(m_fIntensity, std::clamp(m_fBrakeLockTime * s_fBrakeLockRate, 0.0f, 1.0f));
    }
    const float fRearBrake = m_pWheel ? s_fRearBrakeFactor * m_pWheel->m_fBrake : 0.0f;
    if (m_pWheel && m_fIntensity < fRearBrake &&
        static_cast<int>(m_pWheel->GetAxle()) == WheelAxle::E_AXLE_REAR)
    {
        m_fIntensity = fRearBrake;
    }
}

// The strip's frame at the contact: n the ground's normal, s across the travel and f' along it.
void RcSkidMarks::LayStrip()
{
    const Math::Vector3& vNormal = m_pWheel->m_vContactNormal;
    const Math::Vector3 vForward =
        m_pVehicle->GetOwner().GetWorldQuaternion().Rotate(Math::Vector3(0.0f, -1.0f, 0.0f));
    const Math::Vector3 vSide = vNormal.Cross(vForward);
    const Math::Vector3 vAlong = vNormal.Cross(vSide);
    Math::Vector3 vEnd = m_pWheel->m_vContactPoint + vAlong * m_vOffset.y + vNormal * m_vOffset.z;
    switch (static_cast<int>(m_pWheel->GetSide()))
    {
    case WheelSide::E_SIDE_LEFT:
        vEnd += vSide * m_vOffset.x;
        break;
    case WheelSide::E_SIDE_RIGHT:
        vEnd -= vSide * m_vOffset.x;
        break;
    default:
        break;
    }
    if (!m_bMarking)
    {
        m_vStripEnd = vEnd;
        m_vStripEndSide = vSide;
    }
    const float fDistance = HorizontalDistance(m_vStripEnd, vEnd);
    const bool bReversed = (vEnd - m_vStripEnd).Dot(vAlong) < 0.0f;
    const float fSurface =
        (m_pWheel->m_uSurfaceFlags & s_uPaleSurfaceFlags) != 0 ? s_fPaleSurfaceFactor : s_fSurfaceFactor;
    WriteCurrentQuad(vEnd, vSide, bReversed, fSurface);
    if (fDistance > m_fQuadsLength && m_nQuadCount > 0)
    {
        m_nCurrentQuad = (m_nCurrentQuad + 1) % m_nQuadCount;
        m_vStripEnd = vEnd;
        m_vStripEndSide = vSide;
    }
    m_bMarking = true;
}

// The quad from the strip's closed end to vEnd, of alpha k x intensity for the surface factor k, losing k
// every FadeOut Time: a mark fades out in intensity x FadeOut Time seconds (at once without a fade time).
void RcSkidMarks::WriteCurrentQuad(const Math::Vector3& vEnd, const Math::Vector3& vSide, bool bReversed,
                                   float fSurface)
{
    if (m_nQuadCount <= 0)
    {
        return;
    }
    SkidMarkQuad& oQuad = m_pQuads[m_nCurrentQuad];
    const float fWidth = m_fQuadsWidth;
    const float fLength = HorizontalDistance(m_vStripEnd, vEnd);
    m_nActiveCount += oQuad.m_bActive ? 0 : 1;
    oQuad.m_bActive = true;
    m_nActiveEnd = std::max(m_nActiveEnd, m_nCurrentQuad + 1);
    oQuad.m_fAlpha = fSurface * m_fIntensity;
    oQuad.m_fFadeRate = m_fFadeOutTime > 0.0f ? fSurface / m_fFadeOutTime : std::numeric_limits<float>::max();
    oQuad.m_dLaidAt = m_dFadeClock;
    oQuad.m_dFadeOut = FadeOutEstimate(oQuad);
    m_dNextFade = std::min(m_dNextFade, oQuad.m_dFadeOut);
    const Math::Vector3 vStartLeft = m_vStripEnd - m_vStripEndSide * fWidth;
    const Math::Vector3 vStartRight = m_vStripEnd + m_vStripEndSide * fWidth;
    const Math::Vector3 vEndLeft = vEnd - vSide * fWidth;
    const Math::Vector3 vEndRight = vEnd + vSide * fWidth;
    if (!bReversed)
    {
        oQuad.m_vCorner0 = vStartLeft;
        oQuad.m_vCorner1 = vStartRight;
        oQuad.m_vCorner2 = vEndRight;
        oQuad.m_vCorner3 = vEndLeft;
        oQuad.m_vUv0 = Math::Vector2(0.0f, 0.0f);
        oQuad.m_vUv1 = Math::Vector2(1.0f, 0.0f);
        oQuad.m_vUv2 = Math::Vector2(1.0f, fLength);
        oQuad.m_vUv3 = Math::Vector2(0.0f, fLength);
        return;
    }
    oQuad.m_vCorner0 = vEndLeft;
    oQuad.m_vCorner1 = vEndRight;
    oQuad.m_vCorner2 = vStartRight;
    oQuad.m_vCorner3 = vStartLeft;
    oQuad.m_vUv0 = Math::Vector2(0.0f, fLength);
    oQuad.m_vUv1 = Math::Vector2(1.0f, fLength);
    oQuad.m_vUv2 = Math::Vector2(1.0f, 0.0f);
    oQuad.m_vUv3 = Math::Vector2(0.0f, 0.0f);
}

// The sand texture is named to the pack log even where the race does not use it, so that packing takes it.
void RcSkidMarks::CreateRenderer(GameServices::Actor& oOwner)
{
    Core::FileSystemController::GetInstance().DeclareOpenFileForPacLog(s_szSandTexture);
    s_pRenderer = new RcSkidMarksRenderer();
    s_pRenderer->SetMaterial(MakeMaterial().Get());
    if (GameServices::Level* pLevel = oOwner.GetLevel())
    {
        s_pRenderer->LinkToNode(pLevel->GetSceneRoot());
    }
}
