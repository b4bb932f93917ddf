/*
 * Hands construction to RcRace and replaces the Validate and Cancel prompts as a pair.
 */
#include "Sources/GwRace.h"

using namespace Corvane;

GwRace::GwRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcRace(oOwner, oDesc)
{
}

void GwRace::SetPrompts(const Renderer& pValidate, const Renderer& pCancel)
{
    m_pValidatePrompt = pValidate;
    m_pCancelPrompt = pCancel;
}
