/*
 * Builds the loading screen's nodes and changes its tips while a level loads. Create makes the
 * panel first, because the animation and the tip label hang under it. Start looks up the tip
 * texts, shuffles them and shows the first; Update counts time and steps through that order. The
 * tip index and the list of ids are shared by Start, Update and ShowTip.
 */
#include "Sources/FrontEnd/GwLoadingScreen.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/HudNodeDesc.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"
#include "Sources/FrontEnd/MenuText.h"

#include <string>
#include <utility>

using namespace Corvane;

namespace
{

constexpr const char* s_szBackground = "DATA:/GUI/FLASH/LOADING/LOADING.CTX";
constexpr const char* s_szMovie = "DATA:/GUI/FLASH/LOADING/LOADING.FLS";
constexpr const char* s_szFont = "DATA:/FONTS/PILSEN_PLAKAT.FNT";
constexpr int s_iBackgroundColorMode = 3;
constexpr int s_iTipTextSetting = 2;
constexpr int s_iTipDisplayMode = 2;
constexpr int s_iCaptionDisplayMode = 1;
constexpr float s_fTipTextScale = 0.8f;
constexpr float s_fTipRotation = 0.1570796f;      // radians: 9 degrees
const Math::Vector2 s_vTipPosition(0.0f, -40.0f); // pixels
const Math::Vector2 s_vTipSize(1000.0f, 180.0f);  // pixels

// Accepts null, since a Create that stopped early leaves later nodes unmade.
void Unlink(Graphics::HudNode* pNode)
{
    if (pNode != nullptr)
    {
        pNode->Unlink();
    }
}

} // namespace

GwLoadingScreen::~GwLoadingScreen()
{
    // The tip label and the animation leave before the panel, their parent.
    Unlink(m_pTipLabel.Get());
    Unlink(m_pFlash.Get());
    Unlink(m_pPanel.Get());
}

int GwLoadingScreen::Create(Game::GameEngine* pEngine)
{
    if (const int iResult = LoadingScreen::Create(pEngine))
    {
        return iResult;
    }
    // The panel has to succeed before the next two steps, which add their nodes to it without
    // testing the pointer.
    if (const int iResult = CreatePanel())
    {
        return iResult;
    }
    if (const int iResult = CreateFlash())
    {
        return iResult;
    }
    return CreateTipLabel();
}

int GwLoadingScreen::CreatePanel()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Loading screen");
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_iDepth = 1;
    oDesc.m_xTexture = Graphics::GetTextureManager()->Load(Core::VirtualPath(s_szBackground));
    oDesc.m_oColor = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    oDesc.m_iColorMode = s_iBackgroundColorMode;
    m_pPanel.Reset(new Graphics::HudPanel());
    if (const int iResult = m_pPanel->Create(oDesc))
    {
        return iResult;
    }
    // Without a root in the engine's part the panel is still made, but hangs nowhere.
    if (Graphics::HudNode* pRoot = GetRoot())
    {
        pRoot->AddNode(m_pPanel.Get());
    }
    return 0;
}

int GwLoadingScreen::CreateFlash()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("FLASH");
    oDesc.m_iDepth = 0;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szMovie, oDesc, m_pFlash))
    {
        return iResult;
    }
    m_pPanel->AddNode(m_pFlash.Get());
    // The cast gives null both for a missing symbol and for one that is no text label; either way
    // the creation fails. The pointer belongs to the movie, so it is good for as long as m_pFlash
    // is held.
    m_pLoadingLabel = dynamic_cast<Graphics::HudTextLabel*>(m_pFlash->GetSymbol("TXT_Loading"));
    if (m_pLoadingLabel == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pLoadingLabel->SetDisplayMode(s_iCaptionDisplayMode);
    return 0;
}

int GwLoadingScreen::CreateTipLabel()
{
    Graphics::HudNodeDesc oDesc;
    // The font comes first: if it fails, m_pTipLabel stays null and ShowTip does nothing.
    if (const int iResult = Graphics::GetFontManager()->Load(Core::VirtualPath(s_szFont), oDesc.m_pFont))
    {
        return iResult;
    }
    oDesc.m_oName = Core::StringId("Loading...");
    oDesc.m_vPosition = s_vTipPosition;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_vSize = s_vTipSize;
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_fRotation = s_fTipRotation;
    oDesc.m_fTextScale = s_fTipTextScale;
    oDesc.m_bMultiline = true;
    oDesc.m_bFit = true;
    m_pTipLabel.Reset(new Graphics::HudTextLabel());
    if (const int iResult = m_pTipLabel->Create(oDesc))
    {
        return iResult;
    }
    m_pTipLabel->SetTextSetting(s_iTipTextSetting);
    m_pTipLabel->SetDisplayMode(s_iTipDisplayMode);
    m_pPanel->AddNode(m_pTipLabel.Get());
    return 0;
}

void GwLoadingScreen::Start(int iArgument)
{
    LoadingScreen::Start(iArgument);
    // The ids are looked up at the first Start and kept; later loads shuffle the same list again.
    if (m_viTips.empty())
    {
        const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
        // The text names count from 1: LOADINGTIP_1 to LOADINGTIP_11.
        for (int iTip = 1; iTip <= s_iTipCount; ++iTip)
        {
            m_viTips.push_back(oTexts.GetLocaId(Core::StringId("LOADINGTIP_" + std::to_string(iTip))));
        }
    }
    // A Fisher-Yates shuffle from the end. With eleven tips i runs from 10 down to 1, and at 10
    // the partner is any index from 0 to 10, the tip itself included. The list was filled just
    // above, so size() - 1 does not wrap below zero.
    for (std::size_t i = m_viTips.size() - 1; i > 0; --i)
    {
        std::swap(m_viTips[i], m_viTips[Math::gen_rand32() % (i + 1)]);
    }
    m_fTipTime = 0.0f;
    // Reset before ShowTip, which reads the index.
    m_uTipIndex = 0;
    ShowTip();
    // Each node is tested from here on because Create may have stopped before making it.
    if (m_pTipLabel)
    {
        m_pTipLabel->SetRefresh(true);
    }
    if (m_pLoadingLabel != nullptr)
    {
        m_pLoadingLabel->SetText(MenuText("LOADING_IN_PROGRESS_PC"));
    }
    if (m_pPanel)
    {
        m_pPanel->SetVisible(true);
    }
    if (m_pFlash)
    {
        m_pFlash->PlayThenPause("idle", "idle_end");
    }
}

void GwLoadingScreen::Update(float fFrameTime)
{
    LoadingScreen::Update(fFrameTime);
    // Covers an Update before the first Start; the modulo below would otherwise divide by zero.
    if (m_viTips.empty())
    {
        return;
    }
    // Counts the game context's unmodified time instead of fFrameTime, so a changed time factor
    // does not alter how long a tip stays.
    m_fTipTime += QelGameContext::GetInstance().GetUnmodifiedTime();
    if (m_fTipTime >= s_fTipPeriod)
    {
        // The excess is dropped: a tip that reached 8.02 s hands on 0 and not 0.02.
        m_fTipTime = 0.0f;
        // After index 10 comes 0, so a long load repeats the same order without a new shuffle.
        m_uTipIndex = (m_uTipIndex + 1) % static_cast<std::uint32_t>(m_viTips.size());
        ShowTip();
    }
}

void GwLoadingScreen::ShowTip()
{
    // Needs a filled list whenever the label exists; Start and Update both see to that before
    // calling.
    if (m_pTipLabel)
    {
        m_pTipLabel->SetText(Core::LocaleManager::GetInstance().GetString16(m_viTips[m_uTipIndex]));
    }
}
