#pragma once
// The player statistics screen, opened from the menus and the pause menu. The race manager builds it and
// owns it. So far only its screen, which the engine class asks whether it is up; its pages come with the
// front-end screens.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class StatsScreen
{
public:
    // Prepares the screen when the race manager builds it: 0. Its Flash pages come with the front end.
    int Create() { return 0; }
    // The screen; null until it is built.
    Corvane::Graphics::FlashRenderer* GetRoot() const { return m_pRoot.Get(); }
    void SetRoot(const Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pRoot) { m_pRoot = pRoot; }
    // True while its screen is visible.
    bool IsVisible() const { return m_pRoot && m_pRoot->IsVisible(); }

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
};
