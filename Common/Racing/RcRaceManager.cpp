/*
 * Ties the current race and the racer count to the loading of levels. The constructor publishes
 * the manager in g_pRcRaceManager. Beginning a load settles the racer count, a finished load takes
 * over g_pRcRace, and beginning an unload drops both the race and the vehicle list, so queries
 * made between levels find no race.
 */
#include "Common/Racing/RcRaceManager.h"

#include "Common/Racing/RcRace.h"
#include "Common/Racing/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"

#include <algorithm>

RcRaceManager* g_pRcRaceManager = nullptr;

RcRaceManager::RcRaceManager()
{
    g_pRcRaceManager = this;
}

RcRaceManager::~RcRaceManager()
{
    // A manager built later may have taken the pointer over; clearing it regardless would cut that
    // one off.
    if (g_pRcRaceManager == this)
    {
        g_pRcRaceManager = nullptr;
    }
}

RcVehicle* RcRaceManager::FindRaceVehicle(std::uint32_t uRacerSlot) const
{
    // Rejecting large slots first also keeps the cast to int below from turning one into a
    // negative id.
    if (uRacerSlot >= s_uMaxRacerSlots)
    {
        return nullptr;
    }
    // The list must hold no null pointers, since the id of each visited entry is read.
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

int RcRaceManager::OnLevelLoaded(Corvane::Game::GameContext*)
{
    m_pCurrentRace = g_pRcRace;
    return CV_OK;
}

int RcRaceManager::OnBeginLevelUnload(Corvane::Game::GameContext*)
{
    m_lRaceVehicles.clear();
    m_pCurrentRace = nullptr;
    return CV_OK;
}

int RcRaceManager::SetupEditorRace()
{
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
    // In a network session the count is left as it stands.
    if (!bNetworkRefresh && (pEngine == nullptr || !pEngine->IsInNetworkSession()))
    {
        m_uRacerCount = s_uMaxRacerSlots;
    }
}

bool RcRaceManager::IsCountingDown() const
{
    return m_pCurrentRace && m_pCurrentRace->GetState() == E_RACE_STATE_COUNTDOWN;
}
