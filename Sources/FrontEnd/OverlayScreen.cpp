#include "Sources/FrontEnd/OverlayScreen.h"

void OverlayScreen::AttachNode(Corvane::Graphics::HudNode* pNode)
{
    if (m_pRoot && pNode)
    {
        m_pRoot->AddNode(pNode);
    }
}

void OverlayScreen::Present(const Callback& pOnClosed)
{
    m_pOnClosed = pOnClosed;
    if (m_pRoot)
    {
        m_pRoot->SetVisible(true);
    }
}

// The callback is let go before it runs, so that it may open the screen again.
void OverlayScreen::Dismiss()
{
    if (m_pRoot)
    {
        m_pRoot->SetVisible(false);
    }
    const Callback pOnClosed = m_pOnClosed;
    m_pOnClosed.Reset();
    if (pOnClosed)
    {
        pOnClosed->Call();
    }
}
