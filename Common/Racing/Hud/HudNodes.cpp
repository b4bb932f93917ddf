/*
 * Gives the HUD code one place for steps that can meet something absent: a movie that fails to
 * load, a symbol that is not there, a text key the table lacks, or no race manager or engine.
 * Creation reports failure through a result code, while lookups answer with null, -1 or 0. The
 * node operations accept those null results, so callers can chain a lookup and an operation
 * without testing in between.
 */
#include "Common/Racing/Hud/HudNodes.h"

#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

namespace HudNodes
{

int LoadMovie(const char* szPath, Graphics::HudNodeDesc& oDesc)
{
    return Graphics::GetFlashResourceManager()->Load(Core::VirtualPath(szPath), oDesc.m_pFlashResource);
}

int CreateRenderer(const Graphics::HudNodeDesc& oDesc, Core::StrongPtr<Graphics::FlashRenderer>& pOut)
{
    // Created in a local pointer and handed to pOut after success, so a caller never receives a
    // renderer whose creation failed.
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
    if (const int iResult = pRenderer->Create(oDesc))
    {
        return iResult;
    }
    pOut = pRenderer;
    return 0;
}

int CreateMovieUnder(const char* szPath, Graphics::HudNodeDesc oDesc, Graphics::HudNode* pParent,
                     Core::StrongPtr<Graphics::FlashRenderer>& pOut)
{
    // Tested before the load, so a missing parent costs no work. The description is a copy, and
    // the movie loaded into it does not reach the caller's. The renderer joins the parent last,
    // once it is complete.
    if (pParent == nullptr)
    {
        return CV_E_FAILED;
    }
    if (const int iResult = LoadMovie(szPath, oDesc))
    {
        return iResult;
    }
    if (const int iResult = CreateRenderer(oDesc, pOut))
    {
        return iResult;
    }
    pParent->AddNode(pOut);
    return 0;
}

Graphics::FlashRenderer* FindMovie(const Graphics::FlashRenderer* pRenderer, std::string_view sName)
{
    return pRenderer ? Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol(sName)) : nullptr;
}

Graphics::HudTextLabel* FindLabel(const Graphics::FlashRenderer* pRenderer, std::string_view sName)
{
    return pRenderer ? Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol(sName)) : nullptr;
}

const std::u16string& GetText(const char* szKey)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    // A missing key travels on as id -1, which yields the empty text.
    return oTexts.GetString16(GetTextId(szKey));
}

int GetTextId(const char* szKey)
{
    return Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(szKey));
}

int GetTrackTextId(std::uint32_t uTrack)
{
    const int iFirst = GetTextId("TRACKS_NAME_TYPE_1");
    // The -1 is tested before adding, since track 1 would otherwise turn it into id 0, which looks
    // valid. If the first id is 500, track 3 gives 503, the id of TRACKS_NAME_TYPE_4. The upper
    // end is not checked, so uTrack must be a real track index.
    return iFirst < 0 ? -1 : iFirst + static_cast<int>(uTrack);
}

// Accepts what FindMovie returns as it is, so a movie that lacks a symbol loses that display and
// the rest goes on.
void SetVisible(Graphics::HudNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
    {
        pNode->SetVisible(bVisible);
    }
}

void SetText(Graphics::HudTextLabel* pLabel, const std::u16string& sText)
{
    if (pLabel != nullptr)
    {
        pLabel->SetText(sText);
    }
}

void PlayThenPause(Graphics::FlashRenderer* pRenderer, const char* szFrom, const char* szTo)
{
    if (pRenderer != nullptr)
    {
        pRenderer->PlayThenPause(szFrom, szTo);
    }
}

void Stop(Graphics::FlashRenderer* pRenderer)
{
    if (pRenderer != nullptr)
    {
        pRenderer->Stop();
    }
}

void AutoPlay(Graphics::FlashRenderer* pRenderer, std::string_view sLabel)
{
    if (pRenderer != nullptr)
    {
        pRenderer->AutoPlay(sLabel);
    }
}

RcRace* CurrentRace()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
}

int RaceMode()
{
    // Callers cannot tell this 0 from a race manager whose mode is 0.
    return g_pRcRaceManager ? g_pRcRaceManager->GetRaceMode() : 0;
}

int SessionType()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetSessionType() : 0;
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // Without an engine the answer is false, so online-only steps are skipped.
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// A player's name as text that shows as it is.
std::u16string PlainName(const std::u16string& sName)
{
    // Names from racers and from the network session pass through here before they enter a message
    // text, so special characters in them show literally.
    return Graphics::HudTextLabel::EscapeText(sName);
}

} // namespace HudNodes
