/*
 * Builds a text label inside its own 3D list and moves that list to follow a truck. Create must
 * run first, since SetWorldPosition does nothing without the list.
 */
#include "Common/Racing/Hud/NameTag.h"

#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

using namespace Corvane;

namespace
{

constexpr const char* s_szFont = "DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT";
constexpr float s_fTextScale = 10.0f;
constexpr float s_fHeight = 3.5f;    // m above the truck
constexpr int s_iProjectionMode = 3; // the engine's HudProjectionMode of names in the world

} // namespace

int NameTag::Create()
{
    // The list exists from here on, even if the font or the label fails below; m_pLabel is set
    // only once its creation has succeeded.
    m_pList.Reset(new Graphics::HudList3D());
    Graphics::HudNodeDesc oDesc;
    if (const int iResult = Graphics::GetFontManager()->Load(s_szFont, oDesc.m_pFont))
    {
        return iResult;
    }
    oDesc.m_fTextScale = s_fTextScale;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel());
    if (const int iResult = pLabel->Create(oDesc))
    {
        return iResult;
    }
    m_pLabel = pLabel;
    m_pList->AddNode(m_pLabel);
    m_pList->SetProjectionMode(s_iProjectionMode);
    return 0;
}

void NameTag::SetWorldPosition(const Math::Vector3& vPosition) const
{
    if (!m_pList)
    {
        return;
    }
    Math::Matrix34 oMatrix;
    // The offset goes on the third axis: a truck at height 2 has its name at 5.5.
    oMatrix.SetTranslation(vPosition + Math::Vector3(0.0f, 0.0f, s_fHeight));
    m_pList->SetWorldMatrix(oMatrix);
}
