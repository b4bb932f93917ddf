#include "Sources/Showroom/HvShowRoom.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>

using namespace Corvane;

HvShowRoom* g_pHvShowRoom = nullptr;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szNewCar[] = "Brisa_K220_50";
constexpr char s_szOldCar[] = "Brisa_K220";
constexpr char s_szWheels[] = "Wheels";
constexpr char s_szTestDrive[] = "DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM";
constexpr char s_szDarkBorder[] = "DATA:/TEXTURES/COMMON_MAP/DARK_BORDER.CTX";
constexpr float s_fDegreesToRadians = 3.14159265f / 180.0f;

bool IsEventPressed(int iEvent)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, 0).m_bPressed;
}

bool IsEventDown(int iEvent)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, 0).m_bDown;
}

} // namespace

HvShowRoom::HvShowRoom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<HvOrbitCamMode>())
{
    g_pHvShowRoom = this;
}

HvShowRoom::~HvShowRoom()
{
    m_oFirstScreen.Destroy();
    if (m_pRoot)
    {
        m_pRoot->Unlink();
    }
    if (g_pHvShowRoom == this)
    {
        g_pHvShowRoom = nullptr;
    }
}

int HvShowRoom::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    m_oFirstScreen.Create();
    BuildInterface();
    return 0;
}

int HvShowRoom::BuildInterface()
{
    Graphics::HudNodeDesc oRoot = HvHudFactory::Describe("ROOT", 0, 0, 0, Math::Vector2(0.0f, 0.0f));
    oRoot.m_vSize = Math::V_VECTOR2_2;
    oRoot.m_iDepth = -2;
    if (const int iResult = HvHudFactory::Create(oRoot, nullptr, m_pRoot))
    {
        return iResult;
    }
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pRoot);
    Graphics::HudNodeDesc oBorder = HvHudFactory::Describe("DARK_BORDER", 0, 0, 0, Math::Vector2(0.0f, 0.0f));
    oBorder.m_vSize = Math::V_VECTOR2_2;
    oBorder.m_iBlendMode = 5;
    oBorder.m_xTexture = Graphics::GetTextureManager()->Load(Core::VirtualPath(s_szDarkBorder));
    return HvHudFactory::Create(oBorder, m_pRoot.Get(), m_pDarkBorder);
}

int HvShowRoom::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        if (m_oFirstScreen.GetRoot() != nullptr)
        {
            m_oFirstScreen.GetRoot()->SetVisible(false);
        }
        return 0;
    }
    m_bFirstScreenActive = true;
    m_pNewCarActor = GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szNewCar));
    m_pOldCarActor = GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szOldCar));
    if (!CV_TEST(m_pNewCarActor != nullptr && m_pOldCarActor != nullptr))
    {
        return s_iMissing;
    }
    m_bStartPending = true;
    m_uFrameCount = 0;
    if (!CV_TEST(GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szWheels)) != nullptr))
    {
        return s_iMissing;
    }
    m_vCamAnims.clear();
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (HvCamAnim* pCamAnim = pActor->GetComponent<HvCamAnim>())
        {
            m_vCamAnims.push_back(pCamAnim);
        }
    }
    if (!CV_TEST(!m_vCamAnims.empty()))
    {
        return s_iMissing;
    }
    m_uCurrentCamAnim = 0;
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        pCamera->AddMode(m_pOrbitMode.get());
        m_pOrbitMode->SetTarget(m_pNewCarActor);
    }
    m_vCamAnims[0]->Play();
    return 0;
}

int HvShowRoom::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || m_bStartPending)
    {
        return 0;
    }
    if (IsInputAllowed())
    {
        ManageInput();
    }
    else
    {
        ManageBlocked(oContext);
    }
    return 0;
}

void HvShowRoom::ManageInput()
{
    if (IsEventPressed(s_iToggleEvent))
    {
        ToggleCameraMode();
    }
    UpdateCameraReturn();
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    m_bOrbitDrag =
        pCamera != nullptr && pCamera->GetCurrentMode() == m_pOrbitMode.get() && IsEventDown(s_iTurnEvent);
}

void HvShowRoom::ManageBlocked(Game::GameContext& oContext)
{
    m_oFirstScreen.Update(oContext.GetFrameTime());
    if (m_uFrameCount == s_uOrbitFrame)
    {
        ToggleCameraMode();
    }
    if (m_uFrameCount == s_uBlendFrame)
    {
        m_pOrbitMode->SetBlend(HvOrbitCamMode::s_fBlendTime);
    }
    UpdateCameraReturn();
    if (m_uFrameCount > s_uLastBlockedFrame && IsEventPressed(s_iStartEvent))
    {
        m_bFirstScreenActive = false;
        if (m_oFirstScreen.GetRoot() != nullptr)
        {
            m_oFirstScreen.GetRoot()->SetVisible(false);
        }
    }
}

// A failed stop of the hidden car is tried again every frame, and reported once: until it succeeds the
// showroom takes no input.
int HvShowRoom::PostUpdate(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (m_bStartPending)
    {
        if (m_pOldCarActor != nullptr)
        {
            if (const int iResult = m_pOldCarActor->Stop())
            {
                if (!m_bStopReported)
                {
                    std::fprintf(stderr, "showroom: the hidden car \"%s\" does not stop (0x%x)\n", s_szOldCar,
                                 static_cast<unsigned>(iResult));
                    m_bStopReported = true;
                }
                return iResult;
            }
        }
        m_bStartPending = false;
    }
    if (m_uFrameCount < s_uFrameCountLimit)
    {
        ++m_uFrameCount;
    }
    return 0;
}

int HvShowRoom::Stop(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        pCamera->RemoveMode(m_pOrbitMode->GetName());
    }
    return 0;
}

int HvShowRoom::LaunchTestDrive()
{
    Game::GameEngine::GetInstance()->SetNextLevel(Core::VirtualPath(s_szTestDrive));
    return 0;
}

bool HvShowRoom::IsInputAllowed() const
{
    return !QelGuiManager::GetInstance().HasCurrentMenu() &&
           !Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped() && !m_bFirstScreenActive;
}

void HvShowRoom::SetHoveredTab(int iState)
{
    m_iHoveredState = iState;
}

void HvShowRoom::SwitchState(int iState)
{
    if (iState == m_iState)
    {
        return;
    }
    m_iState = iState;
}

HvCamAnim* HvShowRoom::GetCurrentCamAnim() const
{
    return m_uCurrentCamAnim < m_vCamAnims.size() ? m_vCamAnims[m_uCurrentCamAnim] : nullptr;
}

// The tour's playing shot stands as the camera's mode: with no shot playing and the orbit not current, the
// camera shows its own base view and nothing toggles.
void HvShowRoom::ToggleCameraMode()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    HvCamAnim* pCamAnim = GetCurrentCamAnim();
    if (pCamera == nullptr || pCamAnim == nullptr)
    {
        return;
    }
    if (pCamera->GetCurrentMode() == m_pOrbitMode.get())
    {
        m_pOrbitMode->SetFree(!m_pOrbitMode->IsFree());
        return;
    }
    if (pCamera->GetCurrentMode() != nullptr || !pCamAnim->IsPlaying())
    {
        return;
    }
    pCamAnim->SaveFramePosition();
    m_pOrbitMode->SetStartView(pCamAnim->GetOwner().GetWorldMatrix(),
                               pCamAnim->GetFov() * s_fDegreesToRadians);
    pCamAnim->StopAnim();
    pCamera->EnterMode(m_pOrbitMode.get());
}

void HvShowRoom::UpdateCameraReturn()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    HvCamAnim* pCamAnim = GetCurrentCamAnim();
    if (pCamera == nullptr || pCamAnim == nullptr || pCamera->GetCurrentMode() != m_pOrbitMode.get() ||
        m_pOrbitMode->IsFree() || m_pOrbitMode->GetBlend() > 0.0f)
    {
        return;
    }
    pCamera->ExitMode(m_pOrbitMode.get());
    pCamAnim->Resume();
}

void HvShowRoom::AppendGuiDump(std::string& sOut) const
{
    const QelCamera* pCamera = QelGameEngine::GetCamera(0);
    const QelCameraMode* pMode = pCamera != nullptr ? pCamera->GetCurrentMode() : nullptr;
    char szLine[256];
    std::snprintf(szLine, sizeof(szLine),
                  "showroom state=%d hover=%d row=%d box=%d first_screen=%d frames=%u camera=%s free=%d "
                  "blend=%g\n",
                  m_iState, m_iHoveredState, m_iOpenConfigRow, 3, m_bFirstScreenActive ? 1 : 0, m_uFrameCount,
                  pMode != nullptr ? pMode->GetName().c_str() : "none", m_pOrbitMode->IsFree() ? 1 : 0,
                  static_cast<double>(m_pOrbitMode->GetBlend()));
    sOut += szLine;
}
