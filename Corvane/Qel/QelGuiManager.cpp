#include "Corvane/Qel/QelGuiManager.h"

namespace Corvane
{

QelGuiManager& QelGuiManager::GetInstance()
{
    static QelGuiManager s_oManager;
    return s_oManager;
}

} // namespace Corvane
