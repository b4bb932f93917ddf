/*
 * Resets by assigning a default-built object, so the member initialisers give the values.
 */
#include "Sources/Online/GwNetworkPlayerData.h"

void GwNetworkPlayerData::Reset()
{
    *this = GwNetworkPlayerData();
}
