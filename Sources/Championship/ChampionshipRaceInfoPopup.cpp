/*
 * Builds the race description box once, then refills it for whichever race is asked for. Build
 * creates the background and the page, finds the five line symbols, binds a title and a value
 * label inside each, and leaves the box hidden. The numbers of the Line enum index the symbols,
 * the titles and the labels alike. ShowRaceInfo goes from race Id to race record to race table
 * level and writes the values it can find into the labels that Build bound.
 */
#include "Sources/Championship/ChampionshipRaceInfoPopup.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Race/GwRaceManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr const char* s_szBackground = "DATA:/GUI/FLASH/MENUS/BACKGROUND.FLS";
constexpr const char* s_aszInfos[ChampionshipRaceInfoPopup::s_iLineCount] = {"Infos1", "Infos2", "Infos3",
                                                                             "Infos4", "Infos5"};
constexpr const char* s_aszTitles[ChampionshipRaceInfoPopup::s_iLineCount] = {
    "INFO_RACE_DIFFICULTY", "INFO_RACE_ROAD", "INFO_RACE_DISTANCE", "INFO_RACE_LAP", "INFO_RACE_TIME"};
// Indexed by the integer value of the race's difficulty, so the order must follow the values of
// ChampionshipDifficulty.
constexpr const char* s_aszDifficulties[] = {"INFO_DIFFICULTY_EASY", "INFO_DIFFICULTY_MEDIUM",
                                             "INFO_DIFFICULTY_HARD", "INFO_DIFFICULTY_EXPERT"};
// The order pairs with s_aszInfos and s_aszTitles: E_LINE_RECORD is 4, which is "Infos5" and
// "INFO_RACE_TIME". A line moved here must move there too.
enum Line
{
    E_LINE_DIFFICULTY,
    E_LINE_GROUND,
    E_LINE_LENGTH,
    E_LINE_LAPS,
    E_LINE_RECORD,
};

Graphics::HudNode* HudList()
{
    return QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot();
}

template <class Value> std::u16string Print(const char* szFormat, Value xValue)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), szFormat, xValue);
    return Core::Utf8ToUtf16(acText);
}

// The ground text of a level's kind; null for a kind that has none.
const char* GroundKey(int iType)
{
    if (iType == 1 || iType == 3)
    {
        return "INFO_SPEC_TYPE_GROUND_1";
    }
    return iType == 2 ? "INFO_SPEC_TYPE_GROUND_2" : nullptr;
}

} // namespace

int ChampionshipRaceInfoPopup::Build(const char* szPath, int iLayer)
{
    // A nonzero code is a failure and ends the build; zero goes on to the next step.
    if (const int iResult =
            CreateRenderer(HudList(), s_szBackground, "BACKGROUNDPOPUP", iLayer + 1, m_pBackground))
    {
        return iResult;
    }
    if (const int iResult = Create(HudList(), szPath, iLayer))
    {
        return iResult;
    }
    Graphics::FlashRenderer& oRoot = *GetRoot();
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        m_apInfos[static_cast<std::size_t>(iLine)] =
            Graphics::HudNodeCast<Graphics::FlashRenderer>(oRoot.GetSymbol(s_aszInfos[iLine]));
        // BindLines looks for the labels inside these symbols, so all five must be there before it
        // runs.
        if (m_apInfos[static_cast<std::size_t>(iLine)] == nullptr)
        {
            return CV_E_FAILED;
        }
    }
    if (const int iResult = m_xValidate.Bind(&oRoot, "TXT_Validate"))
    {
        return iResult;
    }
    m_xValidate.SetText(u"%%Cancel%% " + MenuText("GUI_BACK"));
    if (const int iResult = BindLines())
    {
        return iResult;
    }
    oRoot.SetPivots(0, 0);
    // Titles are set once, after BindLines has bound their labels; ShowRaceInfo later changes
    // values only.
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        SetInfoTitle(iLine, MenuText(s_aszTitles[iLine]));
    }
    SetVisible(false);
    return 0;
}

int ChampionshipRaceInfoPopup::BindLines()
{
    for (std::size_t uLine = 0; uLine < m_apInfos.size(); ++uLine)
    {
        // The first label that fails ends the loop, and its own code is replaced by CV_E_FAILED.
        if (m_axTitles[uLine].Bind(m_apInfos[uLine], "TXT_Title") ||
            m_axValues[uLine].Bind(m_apInfos[uLine], "TXT_Content"))
        {
            return CV_E_FAILED;
        }
    }
    return 0;
}

void ChampionshipRaceInfoPopup::Unlink()
{
    // The background was created in the HUD list apart from the page root, so it is unlinked apart
    // from the page.
    if (m_pBackground)
    {
        m_pBackground->Unlink();
    }
    FlashPage::Unlink();
}

void ChampionshipRaceInfoPopup::SetInfoTitle(int iLine, const std::u16string& sText)
{
    if (IsLine(iLine))
    {
        m_axTitles[static_cast<std::size_t>(iLine)].SetText(sText);
    }
}

void ChampionshipRaceInfoPopup::SetInfoValue(int iLine, const std::u16string& sText)
{
    if (IsLine(iLine))
    {
        m_axValues[static_cast<std::size_t>(iLine)].SetText(sText);
    }
}

void ChampionshipRaceInfoPopup::SetVisible(bool bVisible)
{
    // Either pointer can be null, as before Build or after a Build that stopped part way.
    for (Graphics::FlashRenderer* pRenderer : {GetRoot(), m_pBackground.Get()})
    {
        if (pRenderer != nullptr)
        {
            pRenderer->SetVisible(bVisible);
        }
    }
}

void ChampionshipRaceInfoPopup::ShowRaceInfo(int iRace)
{
    // Each lookup gives null when the one before it found nothing, so the single test of pRace
    // below covers a missing manager, championship or race.
    const ChampionshipData* pChampionship =
        g_pGwChampionshipManager ? g_pGwChampionshipManager->GetCurrentChampionship() : nullptr;
    const ChampionshipRaceData* pRace = pChampionship ? pChampionship->GetRaceById(iRace) : nullptr;
    if (pRace == nullptr || GetRoot() == nullptr)
    {
        return;
    }
    // From here the box is on screen even if the level proves unknown; then only the difficulty
    // can have been refreshed.
    SetVisible(true);
    GetRoot()->AutoPlay("infos");
    const int iDifficulty = static_cast<int>(pRace->m_eDifficulty);
    // A value outside 0 to 3 has no text and leaves the line as it was.
    if (iDifficulty >= 0 && iDifficulty < static_cast<int>(std::size(s_aszDifficulties)))
    {
        SetInfoValue(E_LINE_DIFFICULTY, MenuText(s_aszDifficulties[iDifficulty]));
    }
    const RaceData* pLevel = pRace->FindLevel();
    if (pLevel == nullptr)
    {
        return;
    }
    if (const char* szGround = GroundKey(pLevel->m_iType))
    {
        SetInfoValue(E_LINE_GROUND, MenuText(szGround));
    }
    // A track the level does not have is its first, as the race is launched on it.
    const std::uint32_t uTrack = pLevel->GetPath(static_cast<std::uint32_t>(pRace->m_iTrackIndex))
                                     ? static_cast<std::uint32_t>(pRace->m_iTrackIndex)
                                     : 0;
    // Still null for a level without a first track: the length then stays, while laps and record
    // are written all the same.
    if (const RacePathData* pPath = pLevel->GetPath(uTrack))
    {
        SetInfoValue(E_LINE_LENGTH,
                     Print("%.0f ", static_cast<double>(pPath->m_fDistance)) + MenuText("INFO_RACE_METERS"));
    }
    SetInfoValue(E_LINE_LAPS, Print("%d", pRace->m_iLapCount));
    // The record belongs to the resolved track: index 5 on a level of two tracks shows the record
    // of track 0. FindLevel gives no level without a race manager, so g_pGwRaceManager is set
    // here.
    SetInfoValue(E_LINE_RECORD,
                 QelUtils::FormatTime(static_cast<int>(g_pGwRaceManager->GetTrackRecord(pLevel, uTrack))));
}
