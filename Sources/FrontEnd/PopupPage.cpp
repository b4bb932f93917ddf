/*
 * Builds the options box from two movies and writes the race mode's lap and opponent counts into
 * its lines. Create must succeed before the lines are used: it finds the line symbols, then
 * BindLines ties the title, value and selector labels inside them. After that PlayIdle opens the
 * box and Select redraws it, reading the counts from the front end each time and storing none
 * here.
 */
#include "Sources/FrontEnd/PopupPage.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/QuickRaceModes.h"
#include "Sources/Race/GwRaceManager.h"

using namespace Corvane;

namespace
{

constexpr const char* s_szBackground = "DATA:/GUI/FLASH/MENUS/BACKGROUND.FLS";
constexpr const char* s_aszInfos[PopupPage::s_iLineCount] = {"Infos1", "Infos2", "Infos"};
constexpr int s_iLapLine = 0;
constexpr int s_iOpponentLine = 1;
constexpr int s_iSingleLine = 2;

Graphics::HudTextLabel* FindSymbolLabel(const Graphics::FlashRenderer& oRenderer, const std::string& sName)
{
    return Graphics::HudNodeCast<Graphics::HudTextLabel>(oRenderer.GetSymbol(sName));
}

Graphics::HudTextLabel* FindChildLabel(const Graphics::HudNode& oNode, const std::string& sName)
{
    return Graphics::HudNodeCast<Graphics::HudTextLabel>(oNode.GetChild(sName, false));
}

// The pair sName and sName + "_S" among the line symbol's own children.
int BindLinePair(ShadowedLabel& oLabel, const Graphics::FlashRenderer& oLine, const std::string& sName)
{
    return oLabel.SetLabels(FindChildLabel(oLine, sName), FindChildLabel(oLine, sName + "_S"));
}

void PlayLine(Graphics::FlashRenderer* pLine, const char* szLabel)
{
    if (pLine)
    {
        pLine->AutoPlay(szLabel);
    }
}

void StopLine(Graphics::FlashRenderer* pLine)
{
    if (pLine)
    {
        pLine->Stop();
    }
}

// Elimination (4) has lap bounds in the table but is left out: its laps follow from the opponent
// count, which EditOpponents turns into laps.
bool HasLapAndOpponentLines(int iRaceMode)
{
    return iRaceMode == 0 || iRaceMode == 1 || iRaceMode == 3;
}

} // namespace

int PopupPage::Create(Graphics::HudNode* pParent, const char* szPath, int iDepth)
{
    if (const int iResult =
            CreateRenderer(pParent, s_szBackground, "BACKGROUNDPOPUP", iDepth + 1, m_pBackground))
    {
        return iResult;
    }
    if (const int iResult = FlashPage::Create(pParent, szPath, iDepth))
    {
        return iResult;
    }
    Graphics::FlashRenderer& oRoot = *GetRoot();
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        m_apInfos[iLine] = Graphics::HudNodeCast<Graphics::FlashRenderer>(oRoot.GetSymbol(s_aszInfos[iLine]));
        // BindLines dereferences these pointers without a test, so a missing symbol has to end
        // Create here.
        if (!m_apInfos[iLine])
        {
            return CV_E_FAILED;
        }
    }
    if (m_xValidate.SetLabels(FindSymbolLabel(oRoot, "TXT_Validate"),
                              FindSymbolLabel(oRoot, "TXT_Validate_S")))
    {
        return CV_E_FAILED;
    }
    m_xValidate.SetText(u"%%Validate%% " + MenuText("GUI_VALIDATE"));
    if (const int iResult = BindLines())
    {
        return iResult;
    }
    oRoot.SetPivots(0, 0);
    SetVisible(false);
    return 0;
}

// The titles of the three lines, then their values, then their selectors.
int PopupPage::BindLines()
{
    // Ties each label array to the name its labels carry inside a line symbol, so one loop binds 3
    // x 3 = 9 pairs. The arrays go in by pointer; by value the list would hold copies and the
    // members would stay unbound.
    for (const auto& [pLabels, szName] :
         {std::pair{&m_axTitles, "TXT_Title"}, std::pair{&m_axValues, "TXT_Content"},
          std::pair{&m_axSelectors, "TXT_Select"}})
    {
        for (int iLine = 0; iLine < s_iLineCount; ++iLine)
        {
            if (BindLinePair((*pLabels)[static_cast<std::size_t>(iLine)], *m_apInfos[iLine], szName))
            {
                return CV_E_FAILED;
            }
        }
    }
    return 0;
}

void PopupPage::Unlink()
{
    if (m_pBackground)
    {
        m_pBackground->Unlink();
    }
}

Graphics::FlashRenderer* PopupPage::GetInfo(int iLine) const
{
    return IsLine(iLine) ? m_apInfos[static_cast<std::size_t>(iLine)].Get() : nullptr;
}

void PopupPage::SetInfoText(int iLine, const std::u16string& sText)
{
    // GetTitle indexes its array without a check, so the range test has to come first.
    if (IsLine(iLine))
    {
        GetTitle(iLine).SetText(sText);
    }
}

void PopupPage::SetInfoValue(int iLine, int iValue)
{
    if (IsLine(iLine))
    {
        // A value of 3 gives "3" on the value label and "<3>" on the selector label.
        GetValue(iLine).SetText(WSprintf(u"%d", {iValue}));
        GetSelector(iLine).SetText(WSprintf(u"<%d>", {iValue}));
    }
}

void PopupPage::SetVisible(bool bVisible)
{
    // The root is null until Create has built it, and Create itself ends with a call to this
    // method.
    for (Graphics::FlashRenderer* pRenderer : {GetRoot(), GetBackground()})
    {
        if (pRenderer)
        {
            pRenderer->SetVisible(bVisible);
        }
    }
}

void PopupPage::PlayIdle(int iRaceMode, int iLine)
{
    for (Graphics::FlashRenderer* pRenderer : {GetRoot(), GetBackground()})
    {
        if (pRenderer)
        {
            pRenderer->AutoPlay("idle");
        }
    }
    // Select follows the two "idle" calls, so that the lines end on its own labels.
    Select(iRaceMode, iLine);
}

void PopupPage::Select(int iRaceMode, int iLine)
{
    if (g_pGwMain == nullptr)
    {
        return;
    }
    const int iOpponents = g_pGwMain->GetOpponentCount(iRaceMode);
    if (!HasLapAndOpponentLines(iRaceMode))
    {
        SetInfoText(s_iSingleLine, MenuText("INFO_RACE_OPPONENTS"));
        SetInfoValue(s_iSingleLine, iOpponents);
        // The unused lines are stopped, here and at the end of the other branch, because the
        // previous mode may have left them playing.
        PlayLine(GetInfo(s_iSingleLine), "select");
        StopLine(GetInfo(s_iLapLine));
        StopLine(GetInfo(s_iOpponentLine));
        return;
    }
    SetInfoText(s_iLapLine, MenuText("INFO_RACE_LAP"));
    SetInfoText(s_iOpponentLine, MenuText("INFO_RACE_OPPONENTS"));
    SetInfoValue(s_iLapLine, g_pGwMain->GetLapCount(iRaceMode));
    // The clamped number is just shown; the front end's stored count is not changed here.
    SetInfoValue(s_iOpponentLine, ClampOpponents(iRaceMode, iOpponents));
    // Any line but 1 highlights the laps. The other line is then the sum less the selected one: 0
    // + 1 - 1 = 0, or 0 + 1 - 0 = 1.
    const int iSelected = iLine == s_iOpponentLine ? s_iOpponentLine : s_iLapLine;
    PlayLine(GetInfo(iSelected), "select");
    PlayLine(GetInfo(s_iLapLine + s_iOpponentLine - iSelected), "idle");
    StopLine(GetInfo(s_iSingleLine));
}

// Unsigned, as the table's bounds less the players can never be negative for these modes: a value not
// above the lower bound takes it, a value below the upper bound stays, any other takes the upper bound.
int PopupPage::ClampOpponents(int iRaceMode, int iOpponents)
{
    // The row is there without a test because Select calls this for modes 0, 1 and 3 alone.
    const QuickRaceMode* pMode = QuickRaceModes::Find(iRaceMode);
    const int iPlayers = g_pGwRaceManager ? g_pGwRaceManager->GetLocalPlayerCount() : 1;
    // With one player mode 0 allows 2 - 1 = 1 to 10 - 1 = 9 opponents: 0 becomes 1, 5 stays and 12
    // becomes 9. A negative count turns into a huge unsigned value and takes the upper bound too.
    const auto uValue = static_cast<std::uint32_t>(iOpponents);
    const auto uLow = static_cast<std::uint32_t>(pMode->m_iRacersMin - iPlayers);
    const auto uHigh = static_cast<std::uint32_t>(pMode->m_iRacersMax - iPlayers);
    if (uValue <= uLow)
    {
        return static_cast<int>(uLow);
    }
    return static_cast<int>(uValue < uHigh ? uValue : uHigh);
}
