#pragma once
// A 3D HUD item of a garage scene: the actor it sits on is one item the garage manager highlights when it
// is the nearest to the camera, and selecting it plays its camera animation ("CamAnim"). The item's HUD is
// the nodes of the HudList3D and HudItemContainer components down its actor tree: they take the item's
// state (normal, highlighted, active) and its visibility. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane
{
class QelCamAnim;
}

namespace Corvane::Graphics
{
class HudNode;
}

class RcGarageManager;

class RcHUDShowroom : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcHUDShowroom, Corvane::GameServices::Component);

public:
    enum HudState
    {
        E_HUD_STATE_NORMAL = 0,
        E_HUD_STATE_HIGHLIGHTED = 1,
        E_HUD_STATE_ACTIVE = 2,
    };

    using Component::Component;

    void SetGarageManager(RcGarageManager* pManager) { m_pGarageManager = pManager; }
    // Plays the "CamAnim" animation and marks the item active and playing until it ends; an item without
    // one ends at once (OnCamAnimEnd).
    void PlayCamAnim();
    // The animation is over: the garage shows its HUD again and forgets its selection.
    void OnCamAnimEnd();
    // The camera animation "CamAnim" links to, or null.
    Corvane::QelCamAnim* GetCamAnim() const;

    bool IsPlaying() const { return m_bPlaying; }

    // Raises the state on the HUD nodes of the actor and its descendants: the actor's HudList3D node, then
    // its HudItemContainer node, each stopping the walk with a non-zero code, then each child's tree in
    // order. 0, or the code of the last call made.
    static int RaiseHudStateActive(Corvane::GameServices::Actor& oActor)
    {
        return RaiseHudState(oActor, E_HUD_STATE_ACTIVE);
    }
    static int RaiseHudStateHighlighted(Corvane::GameServices::Actor& oActor)
    {
        return RaiseHudState(oActor, E_HUD_STATE_HIGHLIGHTED);
    }
    static int RaiseHudStateNormal(Corvane::GameServices::Actor& oActor)
    {
        return RaiseHudState(oActor, E_HUD_STATE_NORMAL);
    }
    // Shows or hides the HUD nodes of the actor and its descendants, the actor first.
    static void SetHudItemsVisible(bool bVisible, Corvane::GameServices::Actor& oActor);

    // The item's HUD as it shows: the state and the visibility of the first HUD node of its actor tree
    // (depth first, the list before the container); normal and hidden without one.
    int GetHudState() const;
    bool IsVisible() const;

private:
    static int RaiseHudState(Corvane::GameServices::Actor& oActor, HudState eState);
    static Corvane::Graphics::HudNode* FindHudNode(const Corvane::GameServices::Actor& oActor);

    RcGarageManager* m_pGarageManager = nullptr; // set when the manager collects its items
    Corvane::Core::EntityProperty m_oCamAnim;    // the actor whose camera animation selection plays
    bool m_bPlaying = false;                     // the item's animation is playing
};
