#pragma once
// A 3D HUD item of a garage scene: the actor it sits on is one item the garage manager highlights when it
// is the nearest to the camera, and selecting it plays its camera animation ("CamAnim"). Headless the
// item's HUD nodes are its state (normal, highlighted, active) and its visibility. Owned by its actor.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane
{
class QelCamAnim;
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
    HudState GetHudState() const { return m_eHudState; }
    void SetHudState(HudState eState) { m_eHudState = eState; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }

private:
    RcGarageManager* m_pGarageManager = nullptr; // set when the manager collects its items
    Corvane::Core::EntityProperty m_oCamAnim;    // the actor whose camera animation selection plays
    bool m_bPlaying = false;                     // the item's animation is playing
    HudState m_eHudState = E_HUD_STATE_NORMAL;
    bool m_bVisible = true;
};
