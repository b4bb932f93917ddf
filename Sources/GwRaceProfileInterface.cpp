/*
 * Holds one unowned pointer to the current race profile provider.
 */
#include "Sources/GwRaceProfileInterface.h"

namespace
{

GwRaceProfileInterface* s_pRaceProfile = nullptr;

} // namespace

GwRaceProfileInterface::~GwRaceProfileInterface()
{
    // After a replacement through SetInstance, destroying the old provider must not clear the new
    // one.
    if (s_pRaceProfile == this)
    {
        s_pRaceProfile = nullptr;
    }
}

GwRaceProfileInterface* GwRaceProfileInterface::GetInstance()
{
    return s_pRaceProfile;
}

void GwRaceProfileInterface::SetInstance(GwRaceProfileInterface* pInstance)
{
    s_pRaceProfile = pInstance;
}
