#pragma once
// The engine's container of 3D HUD items: an actor's HUD panel (a node named after its actor) that the game
// shows and hides as a whole and raises to its items' states. Its item, when the level gives one, hangs under
// that node: a Flash renderer of the movie "Movie", else a HUD panel showing the texture "Texture". Owned by
// its actor; runs in no frame slot.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/HudNode.h"

#include <string>

namespace Corvane
{

class HudItemContainer : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(HudItemContainer, GameServices::Component);

public:
    HudItemContainer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc);
    ~HudItemContainer() override;

    // Makes the item the level gives; a file that does not load is reported and leaves no item. 0.
    int PostObjectInit(Game::GameContext& oContext) override;

    Graphics::HudNode* GetNode() const { return m_pNode.Get(); }
    void SetVisible(bool bVisible) { m_pNode->SetVisible(bVisible); }
    bool IsVisible() const { return m_pNode->IsVisible(); }
    // The item when it is of that kind (Graphics::FlashRenderer, Graphics::HudPanel); null otherwise.
    template <class T> T* GetItem() const { return Graphics::HudNodeCast<T>(m_pItem.Get()); }

private:
    int MakeItem();

    Core::StrongPtr<Graphics::HudNode> m_pNode;
    Core::StrongPtr<Graphics::HudNode> m_pItem;
    std::string m_sMovie;   // from the level: a Flash file, or empty
    std::string m_sTexture; // from the level: a texture file, or empty
};

} // namespace Corvane
