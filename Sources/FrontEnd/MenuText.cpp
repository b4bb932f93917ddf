/*
 * Resolves a menu key to its text id through the locale manager; MenuText goes one step further
 * and returns the text.
 */
#include "Sources/FrontEnd/MenuText.h"

#include "Corvane/Core/LocaleManager.h"

using namespace Corvane;

const std::u16string& MenuText(const char* szKey)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szKey)));
}

int MenuTextId(const char* szKey)
{
    return Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(szKey));
}
