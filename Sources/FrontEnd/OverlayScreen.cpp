/*
 * Shows and hides an overlay's Flash screen and keeps the GUI's input handler and the engine's
 * open-overlay count in step with it. Present and Dismiss touch just the screen and its callback,
 * so a derived screen must itself pair one TakeInput with one GiveInputBack, or the count drifts.
 */
#include "Sources/FrontEnd/OverlayScreen.h"

#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Engine/GwGameEngine.h"

using namespace Corvane;

namespace
{

void CountOverlay(int iChange)
{
    if (g_pGwGameEngine)
    {
        g_pGwGameEngine->m_iOpenOverlayCount += iChange;
    }
}

} // namespace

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
    // The local strong pointer holds the callback through Call once the member has let it go.
    const Callback pOnClosed = m_pOnClosed;
    m_pOnClosed.Reset();
    if (pOnClosed)
    {
        pOnClosed->Call();
    }
}

void OverlayScreen::TakeInput(QelGuiInputHandler* pHandler)
{
    QelGuiManager::GetInstance().SetInputHandler(pHandler);
    CountOverlay(1);
}

void OverlayScreen::GiveInputBack(const QelGuiInputHandler* pHandler)
{
    QelGuiManager& oGui = QelGuiManager::GetInstance();
    // Another handler may have taken the input since; it then stays in place, while the count
    // drops all the same.
    if (oGui.GetInputHandler() == pHandler)
    {
        oGui.SetInputHandler(nullptr);
    }
    CountOverlay(-1);
}
