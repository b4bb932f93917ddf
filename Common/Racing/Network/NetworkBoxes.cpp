/*
 * Passes the session's box requests on to the engine's message-box manager and keeps no state of
 * its own. What is shown in a slot is asked of that manager each time.
 */
#include "Common/Racing/Network/NetworkBoxes.h"

#include "Common/Racing/Network/NetworkLog.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Input/InputManager.h"

void NetworkBoxes::Show(int iSlot, const std::string& sName, Callback pValidate, Callback pCancel)
{
    NetworkLog::Write("box %d %s", iSlot, sName.c_str());
    const int iDevice = Corvane::Input::InputManager::GetInstance().GetCurrentInputPlayer();
    // Both callbacks are moved into the call, so Show must not use them after this line.
    Corvane::Game::MessageBoxManager::GetInstance().PopMessageBox(iSlot, sName, iDevice, std::move(pValidate),
                                                                  std::move(pCancel));
}

void NetworkBoxes::Hide(int iSlot)
{
    Corvane::Game::MessageBoxManager::GetInstance().HideMessageBox(iSlot);
}

void NetworkBoxes::HideAll()
{
    Corvane::Game::MessageBoxManager::GetInstance().HideMessageBox();
}

bool NetworkBoxes::IsShown(int iSlot)
{
    return Corvane::Game::MessageBoxManager::GetInstance().IsMessageBoxShown(iSlot);
}
