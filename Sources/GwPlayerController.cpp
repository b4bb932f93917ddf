/*
 * Hands construction to RcHumanController; the view and boost flags start false.
 */
#include "Sources/GwPlayerController.h"

using namespace Corvane;

GwPlayerController::GwPlayerController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcHumanController(oOwner, oDesc)
{
}
