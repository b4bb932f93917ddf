/*
 * Creates the label under its actor's name on construction, hangs it in the HUD item list that the
 * context gives for -1 at PostObjectInit, and unlinks it again on destruction.
 */
#include "Corvane/GameServices/HudTextLabel.h"

#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudItemList.h"

namespace Corvane::GameServices
{

HudTextLabel::HudTextLabel(Actor& oOwner, const CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pLabel(new Graphics::HudTextLabel())
{
    Graphics::HudNodeDesc oLabelDesc;
    oLabelDesc.m_oName = oOwner.GetName();
    m_pLabel->Create(oLabelDesc);
}

HudTextLabel::~HudTextLabel()
{
    m_pLabel->Unlink();
}

int HudTextLabel::PostObjectInit(Game::GameContext& oContext)
{
    oContext.GetHudItemList(-1)->AddNode(m_pLabel);
    return 0;
}

} // namespace Corvane::GameServices
