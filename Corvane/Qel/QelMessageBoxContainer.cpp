/*
 * Ties a HUD root node's visibility to a shown flag: both start off and change together in Show
 * and Hide, while the name given last outlives a Hide.
 */
#include "Corvane/Qel/QelMessageBoxContainer.h"

#include <string>

namespace Corvane
{

QelMessageBoxContainer::QelMessageBoxContainer(int iIndex)
    : m_iIndex(iIndex), m_pRoot(new Graphics::HudNode(Core::StringId("MessageBox " + std::to_string(iIndex))))
{
    m_pRoot->SetVisible(false);
}

void QelMessageBoxContainer::Show(const std::string& sName)
{
    m_sName = sName;
    m_bShown = true;
    m_pRoot->SetVisible(true);
}

void QelMessageBoxContainer::Hide()
{
    m_bShown = false;
    m_pRoot->SetVisible(false);
}

void QelMessageBoxContainer::AttachStamp(Graphics::HudNode* pStamp)
{
    // A null stamp is ignored.
    if (pStamp != nullptr)
    {
        m_pRoot->AddNode(pStamp);
    }
}

} // namespace Corvane
