/*
 * Assembles a full-screen overlay as one tree of HUD nodes and animates its prompt. Create loads
 * the shared resources, makes the root and puts it in the HUD list, then CreatePanels and
 * CreateMovies hang everything else under that root. The first non-zero result ends the chain and
 * is passed up, so later members stay null. Update and Destroy test for null and can therefore
 * follow a Create that stopped halfway.
 */
#include "Sources/Showroom/HvFirstScreen.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cmath>

using namespace Corvane;

namespace
{

constexpr char s_szFirstScreenMovie[] = "DATA:/GUI_HALVARD/FIRSTSCREEN/FIRSTSCREEN.FLS";
constexpr char s_szRoadMovie[] = "DATA:/GUI/FLASH/MENUS/MAINMENU_ROAD.FLS";
constexpr char s_szBordersMovie[] = "DATA:/GUI_HALVARD/LOADING/BORDERS.FLS";
constexpr char s_szFont[] = "DATA:/FONTS/COOLVETICA_RG.FNT";
constexpr char16_t s_szPrompt[] = u"Press any key to enter the showroom";
constexpr float s_fPi = 3.14159265f;

// A full-screen node of the overlay: the parent's coordinates, anchored at the top left.
Graphics::HudNodeDesc FullScreen(const char* szName, int iDepth)
{
    // With a parent mode of 0 the size is in the parent's units, where 2 spans the whole parent.
    Graphics::HudNodeDesc oDesc = HvHudFactory::Describe(szName, 0, 0, 0, Math::Vector2(0.0f, 0.0f));
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_iDepth = iDepth;
    return oDesc;
}

} // namespace

int HvFirstScreen::Create()
{
    // The movies and the font are loaded before any node exists, because the descriptions in
    // CreateMovies take these pointers. A failure here leaves nothing on the screen.
    if (const int iResult = HvHudFactory::LoadMovie(s_szFirstScreenMovie, m_pFirstScreenResource))
    {
        return iResult;
    }
    if (const int iResult = HvHudFactory::LoadMovie(s_szRoadMovie, m_pRoadResource))
    {
        return iResult;
    }
    if (const int iResult = HvHudFactory::LoadMovie(s_szBordersMovie, m_pBordersResource))
    {
        return iResult;
    }
    if (const int iResult = Graphics::GetFontManager()->Load(Core::VirtualPath(s_szFont), m_pFont))
    {
        return iResult;
    }
    if (const int iResult = HvHudFactory::Create(FullScreen("ROOT", -10), nullptr, m_pRoot))
    {
        return iResult;
    }
    // The root joins the list before its children are made, so a later failure leaves a partial
    // overlay there until Destroy unlinks it.
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pRoot);
    if (const int iResult = CreatePanels())
    {
        return iResult;
    }
    return CreateMovies();
}

int HvFirstScreen::CreatePanels()
{
    struct PanelDesc
    {
        const char* m_szName;
        const char* m_szTexture;
        float m_fHeight;
        int m_iBlendMode;
        int m_iDepth;
        // Points at the member that receives the panel, so one loop can fill all three.
        Core::StrongPtr<Graphics::HudPanel>* m_pOut;
    };
    const PanelDesc aPanels[] = {
        {"LIGHT_GRADIENT", "DATA:/GUI_HALVARD/FIRSTSCREEN/DEGRADELUMIERE.CTX", 2.0f, 2, -1,
         &m_pLightGradient},
        {"BLUE_GRADIENT", "DATA:/GUI_HALVARD/FIRSTSCREEN/DEGRADEBLEU.CTX", 2.0f, 0, -2, &m_pBlueGradient},
        {"LOGO", "DATA:/GUI_HALVARD/FIRSTSCREEN/BRISA.CTX", 1.795f, 0, -3, &m_pLogo},
    };
    for (const PanelDesc& oPanel : aPanels)
    {
        Graphics::HudNodeDesc oDesc = FullScreen(oPanel.m_szName, oPanel.m_iDepth);
        // Replaces the full height set by FullScreen: the logo's 1.795 out of 2 covers about 90 %
        // of the parent's height, while both gradients keep all of it.
        oDesc.m_vSize = Math::Vector2(2.0f, oPanel.m_fHeight);
        oDesc.m_iBlendMode = oPanel.m_iBlendMode;
        oDesc.m_xTexture = Graphics::GetTextureManager()->Load(Core::VirtualPath(oPanel.m_szTexture));
        if (const int iResult = HvHudFactory::Create(oDesc, m_pRoot.Get(), *oPanel.m_pOut))
        {
            return iResult;
        }
    }
    return 0;
}

int HvFirstScreen::CreateMovies()
{
    Graphics::HudNodeDesc oRoad = FullScreen("ROAD", -1);
    oRoad.m_pFlashResource = m_pRoadResource;
    // The negative x scale mirrors the movie left to right.
    oRoad.m_vScale = Math::Vector2(-1.0f, 1.0f);
    if (const int iResult = HvHudFactory::Create(oRoad, m_pRoot.Get(), m_pRoadMovie))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oMovie = FullScreen("FIRSTSCREEN", -4);
    oMovie.m_pFlashResource = m_pFirstScreenResource;
    if (const int iResult = HvHudFactory::Create(oMovie, m_pRoot.Get(), m_pFirstScreenMovie))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oPrompt =
        HvHudFactory::Describe("PROMPT", 1, 10, 10, Math::Vector2(-30.0f, -60.0f));
    oPrompt.m_vSize = Math::Vector2(1000.0f, 180.0f);
    oPrompt.m_oColor = Math::Color(0.0f, 0.3765f, 0.6941f, 1.0f);
    oPrompt.m_iDepth = -10;
    oPrompt.m_pFont = m_pFont;
    oPrompt.m_sText = s_szPrompt;
    if (const int iResult = HvHudFactory::Create(oPrompt, m_pRoot.Get(), m_pPromptLabel))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oBorder = HvHudFactory::Describe("FLASH", 0, 5, 5, Math::Vector2(0.0f, 0.0f));
    oBorder.m_pFlashResource = m_pBordersResource;
    oBorder.m_iDepth = -5;
    if (const int iResult = HvHudFactory::Create(oBorder, m_pRoot.Get(), m_pTopBorder))
    {
        return iResult;
    }
    // The same description serves both borders; only the pivots change, and the name, movie and
    // depth carry over.
    oBorder.m_iPivot = 10;
    oBorder.m_iParentPivot = 10;
    if (const int iResult = HvHudFactory::Create(oBorder, m_pRoot.Get(), m_pBottomBorder))
    {
        return iResult;
    }
    // Both borders start together, once both exist, so a failed creation above leaves neither
    // playing.
    m_pTopBorder->PlayThenLoop("top_start", "top_loop", "top_end");
    m_pBottomBorder->PlayThenLoop("bottom_start", "bottom_loop", "bottom_end");
    return 0;
}

void HvFirstScreen::Update(float fFrameTime)
{
    m_fPulsePhase += 0.5f * fFrameTime;
    // Taking off 2 is two full periods of |cos(pi x phase)|, so the wrap causes no jump in the
    // prompt's alpha. The alpha is 1 at phase 0, 0 at phase 0.5 (after 1 s) and 1 again at phase 1
    // (after 2 s).
    if (m_fPulsePhase > 2.0f)
    {
        m_fPulsePhase -= 2.0f;
    }
    if (m_pPromptLabel)
    {
        Math::Color oColor = m_pPromptLabel->GetColor();
        // Only the alpha changes; the colour given at creation is read back and kept.
        oColor.a = std::fabs(std::cos(s_fPi * m_fPulsePhase));
        m_pPromptLabel->SetColor(oColor);
    }
}

void HvFirstScreen::Destroy()
{
    // The children are unlinked before the root. The members keep their references, so the getters
    // still return the nodes afterwards.
    Core::StrongPtr<Graphics::HudNode> aNodes[] = {
        m_pPromptLabel,   m_pFirstScreenMovie, m_pRoadMovie,    m_pBlueGradient, m_pLogo,
        m_pLightGradient, m_pTopBorder,        m_pBottomBorder, m_pRoot};
    for (const Core::StrongPtr<Graphics::HudNode>& pNode : aNodes)
    {
        if (pNode)
        {
            pNode->Unlink();
        }
    }
}
