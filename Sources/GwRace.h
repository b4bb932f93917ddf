#pragma once
// The game's race rules: race modes, in-race menus and statistics on top of the framework's rules. One
// per race level, on the actor "Race", owned by it; runs in Manage.

#include "Common/Racing/RcRace.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Sources/GwHowToPlayPopup.h"
#include "Sources/ShadowedLabel.h"

#include <memory>

class GwRace : public RcRace
{
    CV_COMPONENT_RECORD(GwRace, RcRace);

public:
    using Renderer = Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>;

    GwRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The screens the engine class drives while a menu is open over the race: the in-game background
    // ("DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS"), the Validate and Cancel prompts
    // ("DATA:/GUI/FLASH/INGAME/BOUTONS.FLS") with their label pairs, and the how-to-play popup. Each null
    // until built.
    Corvane::Graphics::FlashRenderer* GetBackground() const { return m_pBackground.Get(); }
    void SetBackground(const Renderer& pBackground) { m_pBackground = pBackground; }
    Corvane::Graphics::FlashRenderer* GetValidatePrompt() const { return m_pValidatePrompt.Get(); }
    Corvane::Graphics::FlashRenderer* GetCancelPrompt() const { return m_pCancelPrompt.Get(); }
    void SetPrompts(const Renderer& pValidate, const Renderer& pCancel);
    ShadowedLabel& GetValidateLabel() { return m_xValidateLabel; }
    ShadowedLabel& GetCancelLabel() { return m_xCancelLabel; }
    GwHowToPlayPopup* GetHowToPlayPopup() const { return m_pHowToPlayPopup.get(); }
    void SetHowToPlayPopup(std::unique_ptr<GwHowToPlayPopup> pPopup)
    {
        m_pHowToPlayPopup = std::move(pPopup);
    }

    // Set for a championship race of the first championship (Id 0): the race awards achievement 14 only.
    bool AreAchievementsBlocked() const { return m_bAchievementsBlocked; }
    void SetAchievementsBlocked(bool bBlocked) { m_bAchievementsBlocked = bBlocked; }

private:
    Renderer m_pBackground;
    Renderer m_pValidatePrompt;
    Renderer m_pCancelPrompt;
    ShadowedLabel m_xValidateLabel;
    ShadowedLabel m_xCancelLabel;
    std::unique_ptr<GwHowToPlayPopup> m_pHowToPlayPopup;
    bool m_bAchievementsBlocked = false;
};
