/*
 * Creates the HUD node under the actor's name on construction and unlinks it on destruction, so a
 * node still held elsewhere does not stay linked.
 */
#include "Corvane/GameServices/HudList3D.h"

#include "Corvane/GameServices/Actor.h"

namespace Corvane::GameServices
{

HudList3D::HudList3D(Actor& oOwner, const CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pNode(new Graphics::HudList3D())
{
    Graphics::HudNodeDesc oNodeDesc;
    oNodeDesc.m_oName = oOwner.GetName();
    m_pNode->Create(oNodeDesc);
}

HudList3D::~HudList3D()
{
    m_pNode->Unlink();
}

} // namespace Corvane::GameServices
