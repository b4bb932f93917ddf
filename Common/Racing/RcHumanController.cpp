/*
 * Registers for the Manage callback when the object is initialised, then checks in each call
 * whether the vehicle's player has pressed Validate during the race intro, and if so starts the
 * countdown.
 */
#include "Common/Racing/RcHumanController.h"

#include "Common/Racing/RcRace.h"
#include "Common/Racing/RcVehicle.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Input/InputManager.h"

using namespace Corvane;

RcHumanController::RcHumanController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

int RcHumanController::PostObjectInit(Game::GameContext& oContext)
{
    RcController::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

// Offline only the player ends the intro; online the session starts every peer's countdown together.
int RcHumanController::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || !m_pVehicle || m_pVehicle->GetControl() != VehicleControl::E_CONTROL_HUMAN)
    {
        return 0;
    }
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // Without an engine instance the game counts as offline.
    const bool bNetworkSession = pEngine && pEngine->IsInNetworkSession();
    // The tests run from left to right, so input is queried only during an offline intro. The
    // event is read for this vehicle's own player index, so another player's press does not count
    // here.
    if (g_pRcRace && g_pRcRace->GetState() == E_RACE_STATE_INTRO && !bNetworkSession &&
        Input::InputManager::GetInstance().GetEventState(s_iValidateEvent, m_pVehicle->m_uPlayerIndex) != 0)
    {
        g_pRcRace->StartCountdown();
    }
    return 0;
}
