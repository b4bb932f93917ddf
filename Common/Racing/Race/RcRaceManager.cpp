/*
 * Prepares a level's race around the level's life cycle and restarts it in place. OnLevelLoaded
 * binds the current race and hands over its AI paths and intro camera; OnLevelReady then gives the
 * vehicles their controls and set-up, points the cameras at them and calls PrepareRace. Both rely
 * on the vehicle list being filled by then, and on m_pCurrentRace, which stays bound until
 * OnBeginLevelUnload drops it. Outside a network session the first vehicles of the list go to
 * local players and the others to the computer.
 */
#include "Common/Racing/Race/RcRaceManager.h"

#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcRigidbodyElement.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiMenu.h"

#include <algorithm>

RcRaceManager* g_pRcRaceManager = nullptr;

RcRaceManager::RcRaceManager()
{
    g_pRcRaceManager = this;
}

RcRaceManager::~RcRaceManager()
{
    // A newer manager may have taken over the global since, so it is cleared only while it still
    // names this one.
    if (g_pRcRaceManager == this)
    {
        g_pRcRaceManager = nullptr;
    }
}

int RcRaceManager::GetRaceEndPlace(const RcVehicleRaceStats& oRacer) const
{
    return oRacer.m_iRank;
}

RcVehicle* RcRaceManager::FindRaceVehicle(std::uint32_t uRacerSlot) const
{
    // The range is checked before the cast below: 0xFFFFFFFF would turn into -1 and could match a
    // vehicle whose id is -1.
    if (uRacerSlot >= s_uMaxRacerSlots)
    {
        return nullptr;
    }
    // The match is on the vehicle's id, not on its place in the list, as the two can differ.
    const auto itVehicle = std::find_if(m_lRaceVehicles.begin(), m_lRaceVehicles.end(),
                                        [&](const RcVehicle* pVehicle)
                                        { return pVehicle->m_iVehicleId == static_cast<int>(uRacerSlot); });
    return itVehicle != m_lRaceVehicles.end() ? *itVehicle : nullptr;
}

int RcRaceManager::OnBeginLevelLoad(Corvane::Game::GameContext*)
{
    UpdateRacerCount(false);
    return CV_OK;
}

namespace
{

using Corvane::GameServices::Actor;
using TextureHolder = Corvane::Graphics::TextureManager::TextureHolder;

bool IsInNetworkSession()
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    // Without an engine this counts as being offline.
    return pEngine && pEngine->IsInNetworkSession();
}

bool IsActive(const Actor& oActor)
{
    return oActor.IsRunning() && !oActor.IsInactive();
}

// A race path that lists AI paths gives the computer drivers those paths, in its order; one that lists
// none leaves their list as it was.
void HandOverAiPaths(const RcRacePath& oPath)
{
    const auto& oAiPaths = oPath.GetAiPaths();
    if (!g_pRcAiMgr || oAiPaths.GetCount() == 0)
    {
        return;
    }
    std::vector<RcFastPathComp*>& vPaths = g_pRcAiMgr->m_vPathList;
    vPaths.clear();
    for (std::size_t i = 0; i < oAiPaths.GetCount(); ++i)
    {
        // Null entries are skipped, so the list can end up shorter than the path's own, or even
        // empty.
        if (RcFastPathComp* pPath = oAiPaths.Get(i))
        {
            vPaths.push_back(pPath);
        }
    }
}

void PrepareIntroCamera(RcCameraModeMgr& oCameras)
{
    // Done ahead of the early returns, so the spring camera is looked up even when an intro mode
    // already exists.
    oCameras.FindSpringCamera();
    if (oCameras.HasMode(E_CAMERA_MODE_INTRO, 0))
    {
        return;
    }
    const Actor* pIntro = Corvane::GameServices::ObjectFactory::GetActorByName("IntroCam");
    if (Corvane::QelCamAnim* pAnimation = pIntro ? pIntro->GetComponent<Corvane::QelCamAnim>() : nullptr)
    {
        oCameras.SetIntroCamAnim(pAnimation);
        return;
    }
    // Without an authored camera animation the intro follows the first AI path. HandOverAiPaths
    // has to run earlier for this to be the race's own first path; "AIPath1" is the fallback for
    // an empty list.
    Actor* pPath = nullptr;
    if (g_pRcAiMgr && !g_pRcAiMgr->m_vPathList.empty())
    {
        pPath = &g_pRcAiMgr->m_vPathList.front()->GetOwner();
    }
    oCameras.CreateIntroModes(pPath ? pPath
                                    : Corvane::GameServices::ObjectFactory::GetActorByName("AIPath1"));
}

// The cube map of the first active level cube map with a texture.
TextureHolder FindReflectionMap()
{
    for (const RcLevelCubeMap* pCubeMap : RcLevelCubeMap::GetCubeMaps())
    {
        if (IsActive(pCubeMap->GetOwner()) && pCubeMap->GetCubeMap().GetResource())
        {
            return pCubeMap->GetCubeMap().GetResource();
        }
    }
    // No map found: the vehicles are set up with an empty holder.
    return TextureHolder();
}

void SetVirtualController(RcVehicle& oVehicle, bool bEnabled)
{
    if (RcVirtualController* pController = oVehicle.GetOwner().GetComponent<RcVirtualController>())
    {
        pController->SetEnabled(bEnabled);
    }
}

} // namespace

// The state flags are written directly: ControlChanged is the notification the listeners rely on.
void RcRaceManager::HandToComputer(RcVehicle& oVehicle)
{
    oVehicle.m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    oVehicle.SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
    oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = true;
    oVehicle.DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, &oVehicle);
    SetVirtualController(oVehicle, true);
}

void RcRaceManager::HandToPlayer(RcVehicle& oVehicle)
{
    // The event goes out once both flags are in their new state; unlike in HandToComputer, the
    // control itself is set last.
    oVehicle.m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
    oVehicle.DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, &oVehicle);
    SetVirtualController(oVehicle, false);
    oVehicle.SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
}

int RcRaceManager::OnLevelLoaded(Corvane::Game::GameContext* pContext)
{
    // The race registers itself in g_pRcRace when constructed, so it can be picked up here; a
    // level without one leaves the pointer null, and the other methods test for that.
    m_pCurrentRace = g_pRcRace;
    if (!m_pCurrentRace)
    {
        return CV_OK;
    }
    if (RcRacePath* pPath = m_pCurrentRace->GetRacePath())
    {
        HandOverAiPaths(*pPath);
        pPath->ActivateFences();
    }
    if (g_pRcCameraModeMgr && pContext && !pContext->IsEditorMode())
    {
        PrepareIntroCamera(*g_pRcCameraModeMgr);
    }
    return CV_OK;
}

int RcRaceManager::OnLevelReady(Corvane::Game::GameContext* pContext)
{
    if ((pContext && pContext->IsEditorMode()) || !m_pCurrentRace)
    {
        return CV_OK;
    }
    const TextureHolder pReflectionMap = FindReflectionMap();
    // Entries left null are passed on too: with one local player, camera 1 gets a null target.
    std::array<RcVehicle*, 2> apTargets{};
    // Any non-zero result is a failure and returns before the cameras and the race are touched.
    if (const int iResult = m_pCurrentRace->IsConfigIA() ? SetUpEditorTestVehicle(pReflectionMap, apTargets)
                                                         : SetUpVehicles(pReflectionMap, apTargets))
    {
        return iResult;
    }
    if (!IsInNetworkSession() && g_pRcCameraModeMgr)
    {
        g_pRcCameraModeMgr->SetTarget(apTargets[0], 0);
        g_pRcCameraModeMgr->SetTarget(apTargets[1], 1);
    }
    // Comes last, so the race starts its intro with controls and racer set-ups already in place.
    m_pCurrentRace->PrepareRace();
    return CV_OK;
}

// The editor's test of the computer driver: the first vehicle alone, driven by the computer and followed
// by player 0's camera.
int RcRaceManager::SetUpEditorTestVehicle(const TextureHolder& pReflectionMap,
                                          std::array<RcVehicle*, 2>& apTargets)
{
    if (m_lRaceVehicles.empty())
    {
        return CV_OK;
    }
    RcVehicle& oVehicle = *m_lRaceVehicles.front();
    if (oVehicle.IsHuman())
    {
        HandToComputer(oVehicle);
    }
    apTargets[0] = &oVehicle;
    // The set-up is taken from slot 0, whatever the vehicle's own id.
    return ApplyRacerSetup(&oVehicle, 0, pReflectionMap);
}

// A network session gives the controls itself; the set-ups go on by racer slot all the same.
int RcRaceManager::SetUpVehicles(const TextureHolder& pReflectionMap, std::array<RcVehicle*, 2>& apTargets)
{
    const bool bNetwork = IsInNetworkSession();
    // Counts list positions, not racer slots. With two local players and vehicles of ids 5, 3 and
    // 0 in that order, 5 and 3 go to the players and 0 to the computer, while ApplyRacerSetup
    // receives 5, 3 and 0.
    std::uint32_t k = 0;
    std::size_t uTargets = 0;
    for (RcVehicle* pVehicle : m_lRaceVehicles)
    {
        if (!bNetwork && k < m_uLocalPlayerCount)
        {
            if (!pVehicle->IsHuman())
            {
                HandToPlayer(*pVehicle);
            }
            // Only two cameras are served; a further local player would still get control of a
            // vehicle, but no target.
            if (uTargets < apTargets.size())
            {
                apTargets[uTargets++] = pVehicle;
            }
        }
        else if (!bNetwork && pVehicle->IsHuman())
        {
            HandToComputer(*pVehicle);
        }
        if (const int iResult =
                ApplyRacerSetup(pVehicle, static_cast<std::uint32_t>(pVehicle->m_iVehicleId), pReflectionMap))
        {
            return iResult;
        }
        ++k;
    }
    return CV_OK;
}

int RcRaceManager::RestartRace()
{
    if (!m_pCurrentRace)
    {
        // With no race bound there is nothing to prepare again, so the whole level is restarted.
        return Corvane::QelGameEngine::RestartLevel();
    }
    // Iterates over a copy, so that an actor's Stop or Start may change the registry without
    // invalidating the loop.
    for (RcRigidbodyElement* pElement : std::vector<RcRigidbodyElement*>(RcRigidbodyElement::GetElements()))
    {
        Actor& oActor = pElement->GetOwner();
        if (!IsActive(oActor))
        {
            continue;
        }
        // A failure here or in Start ends the restart at once: elements already handled stay
        // restarted and the race is not prepared again.
        if (const int iResult = oActor.Stop())
        {
            return iResult;
        }
        if (const int iResult = oActor.Start())
        {
            return iResult;
        }
    }
    m_pCurrentRace->PrepareRace();
    if (Corvane::QelGuiMenu::IsOpen())
    {
        Corvane::QelGuiMenu::Depop(false);
    }
    Corvane::QelGameEngine::ClearAllShakes();
    return CV_OK;
}

int RcRaceManager::OnBeginLevelUnload(Corvane::Game::GameContext*)
{
    // The list only refers to the vehicles, so they are forgotten, not deleted. From here on
    // IsCountingDown is false and RestartRace falls back to restarting the level.
    m_lRaceVehicles.clear();
    m_pCurrentRace = nullptr;
    return CV_OK;
}

int RcRaceManager::SetupEditorRace()
{
    // Replaces the full grid that UpdateRacerCount sets offline with a single local racer.
    m_uRacerCount = 1;
    m_uLocalPlayerCount = 1;
    return CV_OK;
}

std::string RcRaceManager::GetSkidMarkTexture() const
{
    return "Data:/Textures/FX/SkidMark.CTX";
}

void RcRaceManager::UpdateRacerCount(bool bNetworkRefresh)
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    // In a network session, or on a network refresh, the count is left as it stands.
    if (!bNetworkRefresh && (pEngine == nullptr || !pEngine->IsInNetworkSession()))
    {
        m_uRacerCount = s_uMaxRacerSlots;
    }
}

bool RcRaceManager::IsCountingDown() const
{
    return m_pCurrentRace && m_pCurrentRace->GetState() == E_RACE_STATE_COUNTDOWN;
}
