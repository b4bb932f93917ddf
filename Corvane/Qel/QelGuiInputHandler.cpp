/*
 * On destruction, clears the GUI manager's pointer only if it still points here, so a handler set
 * since stays.
 */
#include "Corvane/Qel/QelGuiInputHandler.h"

#include "Corvane/Qel/QelGuiManager.h"

namespace Corvane
{

QelGuiInputHandler::~QelGuiInputHandler()
{
    QelGuiManager& oManager = QelGuiManager::GetInstance();
    if (oManager.GetInputHandler() == this)
    {
        oManager.SetInputHandler(nullptr);
    }
}

} // namespace Corvane
