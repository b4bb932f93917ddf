#include "Corvane/Qel/HudItemContainer.h"

#include "Corvane/GameServices/Actor.h"

namespace Corvane
{

HudItemContainer::HudItemContainer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_pNode(new Graphics::HudNode())
{
    Graphics::HudNodeDesc oNodeDesc;
    oNodeDesc.m_oName = oOwner.GetName();
    m_pNode->Create(oNodeDesc);
}

HudItemContainer::~HudItemContainer()
{
    m_pNode->Unlink();
}

} // namespace Corvane
