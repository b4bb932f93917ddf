#include "Sources/Championship/GwChampionshipInterface.h"

using namespace Corvane;

GwChampionshipInterface::GwChampionshipInterface(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
