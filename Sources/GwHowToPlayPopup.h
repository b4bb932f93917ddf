#pragma once
// The race's pad-controls popup, shown over a paused race from the pause menu. Owned by the race. So far
// only its screen, which the engine class asks whether it is up; showing and closing it come with the
// race screens.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class GwHowToPlayPopup
{
public:
    // The popup's screen; null until it is built.
    Corvane::Graphics::FlashRenderer* GetRoot() const { return m_pRoot.Get(); }
    void SetRoot(const Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pRoot) { m_pRoot = pRoot; }
    // True while its screen is visible.
    bool IsVisible() const { return m_pRoot && m_pRoot->IsVisible(); }

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
};
