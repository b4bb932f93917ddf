/*
 * Builds the component; its race figures start from the header's defaults.
 */
#include "Common/Racing/RcVehicleRaceStats.h"

using namespace Corvane;

RcVehicleRaceStats::RcVehicleRaceStats(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}
