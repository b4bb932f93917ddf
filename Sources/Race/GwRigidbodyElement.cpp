/*
 * Construction only forwards the actor and description to RcRigidbodyElement.
 */
#include "Sources/Race/GwRigidbodyElement.h"

using namespace Corvane;

GwRigidbodyElement::GwRigidbodyElement(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcRigidbodyElement(oOwner, oDesc)
{
}
