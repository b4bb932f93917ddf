/*
 * Holds one unowned pointer to the current race session provider; SetInstance replaces it without
 * deleting the previous one, and null unregisters it.
 */
#include "Sources/GwRaceSessionInterface.h"

namespace
{

GwRaceSessionInterface* s_pInstance = nullptr;

} // namespace

GwRaceSessionInterface::~GwRaceSessionInterface()
{
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

GwRaceSessionInterface* GwRaceSessionInterface::GetInstance()
{
    return s_pInstance;
}

void GwRaceSessionInterface::SetInstance(GwRaceSessionInterface* pInstance)
{
    s_pInstance = pInstance;
}
