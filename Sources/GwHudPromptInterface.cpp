/*
 * Holds one unowned pointer to the current prompt provider; GetInstance returns null until
 * SetInstance names one and after that one is destroyed.
 */
#include "Sources/GwHudPromptInterface.h"

namespace
{

GwHudPromptInterface* s_pInstance = nullptr;

} // namespace

GwHudPromptInterface::~GwHudPromptInterface()
{
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

GwHudPromptInterface* GwHudPromptInterface::GetInstance()
{
    return s_pInstance;
}

void GwHudPromptInterface::SetInstance(GwHudPromptInterface* pInstance)
{
    s_pInstance = pInstance;
}
