/*
 * Gives an actor a HUD node and hangs at most one item, loaded from the level's movie or texture,
 * under it. The constructor makes the node, AddMembers binds the two file names, and
 * PostObjectInit, which needs them filled in, has MakeItem load, create and link the item.
 */
#include "Corvane/Qel/HudItemContainer.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/TextureManager.h"

#include <cstdio>

namespace Corvane
{

HudItemContainer::HudItemContainer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_pNode(new Graphics::HudNode())
{
    Graphics::HudNodeDesc oNodeDesc;
    oNodeDesc.m_oName = oOwner.GetName();
    // Made here and not with the item, so the container can be shown, hidden and linked even when
    // no item loads.
    m_pNode->Create(oNodeDesc);
}

HudItemContainer::~HudItemContainer()
{
    // Releasing m_pNode alone would not take the node out of a tree that still holds it.
    m_pNode->Unlink();
}

void HudItemContainer::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::string>("Movie", &HudItemContainer::m_sMovie));
    pMap->Add(new Core::FieldMember<std::string>("Texture", &HudItemContainer::m_sTexture));
}

int HudItemContainer::PostObjectInit(Game::GameContext&)
{
    if (const int iResult = MakeItem())
    {
        std::fprintf(stderr, "HudItemContainer %s: its item \"%s\" does not load (%d)\n",
                     GetOwner().GetName().c_str(), m_sMovie.empty() ? m_sTexture.c_str() : m_sMovie.c_str(),
                     iResult);
    }
    return 0;
}

int HudItemContainer::MakeItem()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = GetOwner().GetName();
    Core::StrongPtr<Graphics::HudNode> pItem;
    // The movie goes first: when both are given the texture is ignored. Neither is no error and
    // gives 0 without an item.
    if (!m_sMovie.empty())
    {
        if (const int iResult = Graphics::GetFlashResourceManager()->Load(Core::VirtualPath(m_sMovie),
                                                                          oDesc.m_pFlashResource))
        {
            return iResult;
        }
        pItem.Reset(new Graphics::FlashRenderer());
    }
    else if (!m_sTexture.empty())
    {
        if (const int iResult = Graphics::GetTextureManager()->Load(oDesc.m_xTexture, m_sTexture))
        {
            return iResult;
        }
        pItem.Reset(new Graphics::HudPanel());
    }
    else
    {
        return 0;
    }
    oDesc.m_vSize = Math::V_VECTOR2_2;
    if (const int iResult = pItem->Create(oDesc))
    {
        return iResult;
    }
    // Kept and linked only after Create has succeeded, so a failure leaves GetItem null and no
    // half-made child.
    m_pItem = pItem;
    m_pNode->AddNode(m_pItem);
    return 0;
}

} // namespace Corvane
