/*
 * Passes the owner and creation description straight to RcLevelCubeMap and adds no behaviour.
 */
#include "Sources/Effects/GwLevelCubeMap.h"

using namespace Corvane;

GwLevelCubeMap::GwLevelCubeMap(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcLevelCubeMap(oOwner, oDesc)
{
}
