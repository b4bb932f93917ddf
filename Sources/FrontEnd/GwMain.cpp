#include "Sources/FrontEnd/GwMain.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Race/GwRaceManager.h"

using namespace Corvane;

GwMain* g_pGwMain = nullptr;

GwMain::GwMain(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pGwMain = this;
}

GwMain::~GwMain()
{
    if (g_pGwMain == this)
    {
        g_pGwMain = nullptr;
    }
}

void GwMain::CloseMainMenu()
{
    QelGuiManager::GetInstance().CloseMenu();
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (pChild->IsRunning())
        {
            pChild->Stop();
        }
    }
}

int GwMain::EnableSecondPlayer()
{
    m_bSecondPlayer = true;
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_uLocalPlayerCount = 2;
    }
    return CV_OK;
}

void GwMain::OpenCircuitSelection()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const bool bSession = pEngine != nullptr && pEngine->IsInNetworkSession();
    m_eState = bSession ? E_FRONT_END_ONLINE_TRACK : E_FRONT_END_CIRCUIT_SELECTION;
}

void GwMain::OpenChampionship()
{
    CloseMainMenu();
    m_eState = E_FRONT_END_CHAMPIONSHIP;
}

void GwMain::OpenOnlineLobby()
{
    if (m_eState == E_FRONT_END_MAIN_MENU)
    {
        CloseMainMenu();
    }
    m_eState = E_FRONT_END_ONLINE_LOBBY;
}
