#include "Corvane/Qel/QelGuiMenu.h"

#include "Corvane/Qel/QelGuiManager.h"

namespace Corvane
{

bool QelGuiMenu::IsOpen()
{
    return QelGuiManager::GetInstance().HasCurrentMenu();
}

void QelGuiMenu::Depop(bool)
{
    QelGuiManager& oManager = QelGuiManager::GetInstance();
    oManager.CloseMenu();
    oManager.ShowMenu();
}

} // namespace Corvane
