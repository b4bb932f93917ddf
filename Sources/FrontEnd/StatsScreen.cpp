/*
 * Runs a paged statistics popup on one Flash movie whose seven lines are refilled for each page.
 * Create loads the movies and binds the labels; Open then takes the input and calls ShowPage.
 * ShowPage fills the page at once when the movie stands still, else it plays the movie out first
 * and FillPage runs as the callback at the end. FillPage takes its texts from BuildPage and plays
 * the movie in. Close plays it out too and ends in OnCloseDone, which gives the input back. Both
 * callbacks point at this object, so the destructor stops the movies.
 */
#include "Sources/FrontEnd/StatsScreen.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"
#include "Sources/FrontEnd/MenuEvent.h"
#include "Sources/FrontEnd/MenuText.h"

#include <cstdio>

using namespace Corvane;

namespace
{

// Entry i is the symbol that shows entry i of BuildPage's array, so the two orders belong
// together. The names follow the global page, but the other pages write into the same symbols.
constexpr const char* s_aszLineSymbols[StatsScreen::s_iLineCount] = {
    "Global_TimeSpent",       "Global_RacesPlayed",   "Global_Distance",    "Global_Accidents",
    "Global_TrucksDestroyed", "Global_FavoriteTruck", "Global_FavoriteRace"};
// Symbols of the file's own championship and online pages, which the screen never shows.
constexpr const char* s_aszUnusedSymbols[] = {
    "Championship",         "Championship_Progress",      "Championship_Races",        "Championship_Podium",
    "Championship_RaceWon", "Championship_CreditsEarned", "Championship_CreditsSpent", "Online",
    "OnlineGames_Games",    "OnlineGames_RacesWon"};
constexpr const char* s_aszTitleKeys[StatsScreen::E_STATS_PAGE_COUNT] = {
    "MENU_STATS_TITLE_GAME", "MENU_STATS_TITLE_CHAMPIONSHIP", "MENU_STATS_TITLE_ONLINE"};
// The circuit-name number of each row of the races-per-circuit grid (rows 11 and 12 share one).
constexpr int s_aiCircuitNameOfRow[13] = {0, 7, 1, 8, 2, 9, 3, 10, 5, 11, 6, 12, 12};
// These three are the extents of the counter arrays in PlayerStatistics that the two searches at
// the end scan; none may exceed its array.
constexpr int s_iTruckModels = 6;
constexpr int s_iRows = 13;
constexpr int s_iColumns = 9;
const Math::Vector2 s_vPosition(0.0f, -0.3f);
constexpr float s_fSelectorRotation = 0.0873f; // radians: 5 degrees
constexpr int s_iDepth = -1000;
constexpr float s_fScale = 1.5f;
constexpr float s_fChangeSpeed = 4.0f;

// The text iOffset keys after szKey in the key table.
std::u16string TextAfter(const char* szKey, int iOffset)
{
    // The offset is added to the id, not to the key's text, so the entries must stand in one
    // unbroken run in the key table: TRUCK_1_MODELNAME with offset 2 reads the second entry after
    // it.
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szKey)) + iOffset);
}

std::u16string Printed(const char* szFormat, int iValue)
{
    // szFormat must hold exactly one int conversion. snprintf cuts a longer text at 63 characters
    // and still ends it with a zero.
    char szText[64];
    std::snprintf(szText, sizeof(szText), szFormat, iValue);
    return Core::Utf8ToUtf16(szText);
}

std::u16string TimeText(float fSeconds)
{
    // The fraction of a second is dropped, then hours and minutes are taken off in turn: 3725 s
    // gives 1 h, (3725 - 3600) / 60 = 2 min and 3725 - 62 * 60 = 5 s, printed as 1h 2' 5".
    const int iSeconds = static_cast<int>(fSeconds);
    const int iHours = iSeconds / 3600;
    const int iMinutes = (iSeconds - iHours * 3600) / 60;
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%ih %i' %i\"", iHours, iMinutes,
                  iSeconds - (iHours * 60 + iMinutes) * 60);
    return Core::Utf8ToUtf16(szText);
}

std::u16string DistanceText(float fMetres)
{
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%.1f km", static_cast<double>(fMetres) / 1000.0);
    return Core::Utf8ToUtf16(szText);
}

std::u16string TruckText(int iModel)
{
    // GetMostUsedTruck returns -1 when no race was run; a negative offset would read the texts
    // before the first truck's.
    if (iModel < 0)
    {
        return u"-";
    }
    return TextAfter("TRUCK_1_CONSTRUCTOR", iModel) + u" " + TextAfter("TRUCK_1_MODELNAME", iModel);
}

std::u16string RaceText(const PlayerStatistics& oStats)
{
    int iCircuitName = -1;
    int iPath = -1;
    StatsScreen::GetMostPlayedCircuitTrack(oStats, iCircuitName, iPath);
    if (iCircuitName < 0 || iPath < 0)
    {
        return u"-";
    }
    return TextAfter("CIRCUIT_SPRINT_01_NAME", iCircuitName) + u" - " +
           TextAfter("TRACKS_NAME_TYPE_1", iPath);
}

std::u16string CreditsText(int iCredits)
{
    return Printed("%d ", iCredits) + MenuText("INFO_GARAGE_CREDITS_SHORT");
}

int Count(std::uint32_t uCount)
{
    return static_cast<int>(uCount);
}

// The statistics of the player whose menus are open: a pad past the two local players reads player 0's.
const PlayerStatistics* GetMenuPlayerStatistics()
{
    if (!g_pGwGameEngine)
    {
        return nullptr;
    }
    // Pad 1 is matched exactly, so that another value, a negative one included, cannot index
    // outside entries 0 and 1.
    const int iPlayer = Input::InputManager::GetInstance().GetCurrentInputPlayer();
    return &g_pGwGameEngine->m_aPlayerStats[iPlayer == 1 ? 1 : 0];
}

} // namespace

// Stop is needed because a running move may still hold a callback with a bare pointer to this
// screen; the null tests cover a screen whose Create failed or was not called.
StatsScreen::~StatsScreen()
{
    if (Graphics::FlashRenderer* pRenderer = GetRoot())
    {
        pRenderer->Stop();
        pRenderer->Unlink();
    }
    if (m_pSelectorRenderer)
    {
        m_pSelectorRenderer->Stop();
    }
}

int StatsScreen::Create()
{
    // The selector comes first: it is linked below the statistics movie further down, and its
    // failure ends Create before that movie is loaded.
    if (const int iResult = BindSelector())
    {
        return iResult;
    }
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Truck stats array");
    oDesc.m_vPosition = s_vPosition;
    oDesc.m_iPivot = oDesc.m_iParentPivot = 4;
    oDesc.m_vScale = Math::V_VECTOR2_1 * s_fScale;
    oDesc.m_iDepth = s_iDepth;
    Core::StrongPtr<Graphics::FlashRenderer> pStats;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szMovie, oDesc, pStats))
    {
        return iResult;
    }
    pStats->Stop();
    pStats->AddNode(m_pSelectorRenderer);
    if (const int iResult = m_xTitle.Bind(pStats->GetSymbol("Global"), "TXT_Title_Stats"))
    {
        return iResult;
    }
    for (const char* szSymbol : s_aszUnusedSymbols)
    {
        if (auto* pUnused = Graphics::HudNodeCast<Graphics::FlashRenderer>(pStats->GetSymbol(szSymbol)))
        {
            pUnused->Stop();
        }
    }
    // Set before BindLines, which reads GetRoot; taken back when a line fails, so that Open sees
    // no page and returns at once.
    SetRoot(pStats);
    if (const int iResult = BindLines())
    {
        SetRoot(nullptr);
        return iResult;
    }
    pStats->SetVisible(false);
    return 0;
}

int StatsScreen::BindSelector()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Suspension gauge");
    oDesc.m_vPosition = s_vPosition;
    oDesc.m_iPivot = oDesc.m_iParentPivot = 4;
    oDesc.m_fRotation = s_fSelectorRotation;
    oDesc.m_iDepth = s_iDepth;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szSelectorMovie, oDesc, m_pSelectorRenderer))
    {
        return iResult;
    }
    const char* const aszLabels[] = {"TXT_Selection", "TXT_SelectionA", "TXT_SelectionC"};
    for (std::size_t i = 0; i < m_apSelectorLabels.size(); ++i)
    {
        m_apSelectorLabels[i] =
            Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pSelectorRenderer->GetChild(aszLabels[i], false));
    }
    m_pSelectorRenderer->Stop();
    return 0;
}

int StatsScreen::BindLines()
{
    for (std::size_t i = 0; i < m_axLines.size(); ++i)
    {
        StatsLine& oLine = m_axLines[i];
        Graphics::HudNode* pSymbol = GetRoot()->GetSymbol(s_aszLineSymbols[i]);
        oLine.m_pClip = Graphics::HudNodeCast<Graphics::FlashRenderer>(pSymbol);
        oLine.m_pTitle =
            oLine.m_pClip
                ? Graphics::HudNodeCast<Graphics::HudTextLabel>(oLine.m_pClip->GetSymbol("TXT_Title"))
                : nullptr;
        // Clip and title may be missing and are then skipped, but a line without its value pair
        // fails the load.
        if (const int iResult = oLine.m_xValue.Bind(pSymbol, "TXT_Results"))
        {
            return iResult;
        }
    }
    return 0;
}

void StatsScreen::Open(const Callback& pOnClosed)
{
    // Without a page the callback runs at once, so a caller waiting for the screen to close is not
    // left hanging.
    if (!GetRoot())
    {
        if (pOnClosed)
        {
            pOnClosed->Call();
        }
        return;
    }
    // Input is taken once for each opening, to match the single GiveInputBack in OnCloseDone.
    if (!m_bOpen)
    {
        TakeInput(this);
        m_bOpen = true;
    }
    m_bClosing = false;
    Present(pOnClosed);
    ShowPage(E_STATS_PAGE_GLOBAL);
}

void StatsScreen::ShowPage(StatsPage ePage)
{
    Graphics::FlashRenderer& oStats = *GetRoot();
    oStats.SetVisible(true);
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(&oStats);
    // Stored before either path, because FillPage reads the page from here, perhaps not until the
    // move out ends.
    m_ePage = ePage;
    // A standing movie has nothing to move out and is filled now. Otherwise the old texts stay
    // until the movie is back at "idle_start", so that they do not change in view.
    if (!oStats.IsPlaying())
    {
        FillPage();
        return;
    }
    if (m_pSelectorRenderer)
    {
        m_pSelectorRenderer->AutoPlay("validate");
    }
    oStats.SetPlaySpeed(s_fChangeSpeed);
    oStats.SmoothStop("idle_start",
                      Callback(new MemberResultCallback<StatsScreen>(this, &StatsScreen::FillPage)));
}

// The array has seven entries whatever the page; iLineCount tells how many are in use: 7, 6 or 2.
// Entries from there on hold a null title key and must not be looked up. A value other than the
// first two pages builds the online page.
std::array<StatsScreen::PageLine, StatsScreen::s_iLineCount>
StatsScreen::BuildPage(StatsPage ePage, const PlayerStatistics& oStats, int& iLineCount)
{
    std::array<PageLine, s_iLineCount> aLines{};
    if (ePage == E_STATS_PAGE_GLOBAL)
    {
        aLines = {{{"MENU_STATS_GAME_TIME", TimeText(oStats.m_fTimeSpentRacing)},
                   {"MENU_STATS_GAME_RACES", Printed("%d", Count(oStats.m_uRacesRun))},
                   {"MENU_STATS_GAME_DISTANCE", DistanceText(oStats.m_fDistanceDriven)},
                   {"MENU_STATS_GAME_DEATH", Printed("%d", Count(oStats.m_uDeaths))},
                   {"MENU_STATS_GAME_ELIMINATION", Printed("%d", Count(oStats.m_uEliminations))},
                   {"MENU_STATS_GAME_FAV_TRUCK", TruckText(GetMostUsedTruck(oStats))},
                   {"MENU_STATS_GAME_FAV_RACE", RaceText(oStats)}}};
        iLineCount = 7;
    }
    else if (ePage == E_STATS_PAGE_CHAMPIONSHIP)
    {
        aLines = {
            {{"MENU_STATS_CHMPSHP_PROGRESS", Printed("%d%%", Count(oStats.m_uChampionshipProgress))},
             {"MENU_STATS_CHMPSHP_PARTICIPATION", Printed("%d", Count(oStats.m_uChampionshipParticipations))},
             {"MENU_STATS_CHMPSHP_PODIUM", Printed("%d", Count(oStats.m_uPodiums))},
             {"MENU_STATS_CHMPSHP_WIN", Printed("%d", Count(oStats.m_uWins))},
             {"MENU_STATS_CHMPSHP_CREDITS_TOTAL", CreditsText(oStats.m_iCreditsEarned)},
             {"MENU_STATS_CHMPSHP_CREDITS_SPENT", CreditsText(oStats.m_iCreditsSpent)},
             {nullptr, u""}}};
        iLineCount = 6;
    }
    else
    {
        aLines[0] = {"MENU_STATS_ONLINE_GAMES", Printed("%d", Count(oStats.m_uOnlineRaces))};
        aLines[1] = {"MENU_STATS_ONLINE_WIN", Printed("%d", Count(oStats.m_uOnlineWins))};
        iLineCount = 2;
    }
    return aLines;
}

int StatsScreen::FillPage()
{
    Graphics::FlashRenderer& oStats = *GetRoot();
    // Undoes the raised speed of ShowPage's move out before the movie plays in.
    oStats.SetPlaySpeed(1.0f);
    oStats.SmoothGoto("idle_end");
    if (m_pSelectorRenderer)
    {
        m_pSelectorRenderer->AutoPlay("idle");
    }
    const PlayerStatistics* pStats = GetMenuPlayerStatistics();
    const PlayerStatistics oNone{};
    int iLineCount = 0;
    const auto aLines = BuildPage(m_ePage, pStats ? *pStats : oNone, iLineCount);
    const std::u16string& sTitle = MenuText(s_aszTitleKeys[m_ePage]);
    for (Graphics::HudTextLabel* pLabel : m_apSelectorLabels)
    {
        if (pLabel)
        {
            pLabel->SetText(u"<" + sTitle + u">");
        }
    }
    m_xTitle.SetText(sTitle);
    for (int i = 0; i < s_iLineCount; ++i)
    {
        StatsLine& oLine = m_axLines[static_cast<std::size_t>(i)];
        if (i >= iLineCount)
        {
            if (oLine.m_pClip)
            {
                oLine.m_pClip->Stop();
            }
            continue;
        }
        if (oLine.m_pTitle)
        {
            oLine.m_pTitle->SetText(MenuText(aLines[static_cast<std::size_t>(i)].m_szTitleKey));
        }
        oLine.m_xValue.SetText(aLines[static_cast<std::size_t>(i)].m_sValue);
        if (oLine.m_pClip)
        {
            oLine.m_pClip->AutoPlay("idle");
        }
    }
    return 0;
}

bool StatsScreen::IsAtRest() const
{
    return GetRoot() && (GetRoot()->GetStateFlags() & Graphics::FlashRenderer::E_FLASH_STATE_AT_REST) != 0;
}

void StatsScreen::MoveLeft()
{
    // A press during a move is dropped, not kept for later.
    if (IsAtRest() && !m_bClosing)
    {
        QelGuiManager::GetInstance().PlaySound(QelGuiManager::s_iMoveSound);
        ShowPage(m_ePage == E_STATS_PAGE_GLOBAL ? E_STATS_PAGE_ONLINE : static_cast<StatsPage>(m_ePage - 1));
    }
}

void StatsScreen::MoveRight()
{
    if (IsAtRest() && !m_bClosing)
    {
        QelGuiManager::GetInstance().PlaySound(QelGuiManager::s_iMoveSound);
        ShowPage(m_ePage == E_STATS_PAGE_ONLINE ? E_STATS_PAGE_GLOBAL : static_cast<StatsPage>(m_ePage + 1));
    }
}

void StatsScreen::Cancel()
{
    if (IsAtRest() && !m_bClosing)
    {
        QelGuiManager::GetInstance().PlayBackSound();
        Close();
    }
}

void StatsScreen::UpdateInput()
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iAny = Input::InputManager::s_iAnyPlayer;
    // One action a call: Left wins over Right, and Right over Cancel, when several come together.
    if (oInput.GetEventState(E_MENU_EVENT_LEFT, iAny))
    {
        MoveLeft();
    }
    else if (oInput.GetEventState(E_MENU_EVENT_RIGHT, iAny))
    {
        MoveRight();
    }
    else if (oInput.GetEventState(Input::E_INPUT_EVENT_CANCEL, iAny))
    {
        Cancel();
    }
}

void StatsScreen::Close()
{
    // A second call during the move out would ask for OnCloseDone again, hence the m_bClosing
    // test.
    if (!m_bOpen || m_bClosing || !GetRoot())
    {
        return;
    }
    m_bClosing = true;
    GetRoot()->SmoothStop("idle_start",
                          Callback(new MemberResultCallback<StatsScreen>(this, &StatsScreen::OnCloseDone)));
}

int StatsScreen::OnCloseDone()
{
    // State and input are settled before Dismiss, so that code it runs finds the screen closed and
    // may open it again.
    m_bOpen = false;
    m_bClosing = false;
    GiveInputBack(this);
    Dismiss();
    return 0;
}

int StatsScreen::GetMostUsedTruck(const PlayerStatistics& oStats)
{
    int iModel = -1;
    std::uint32_t uBest = 0;
    for (int iTruck = 0; iTruck < s_iTruckModels; ++iTruck)
    {
        // A strict comparison from 0 leaves unused models out and keeps the lower index on a tie:
        // counts 0, 3, 5, 5, 0, 0 give model 2.
        if (oStats.m_aRacesPerTruckModel[iTruck] > uBest)
        {
            uBest = oStats.m_aRacesPerTruckModel[iTruck];
            iModel = iTruck;
        }
    }
    return iModel;
}

void StatsScreen::GetMostPlayedCircuitTrack(const PlayerStatistics& oStats, int& iCircuitName, int& iPath)
{
    iCircuitName = iPath = -1;
    std::uint32_t uBest = 0;
    for (int iRow = 0; iRow < s_iRows; ++iRow)
    {
        for (int iColumn = 0; iColumn < s_iColumns; ++iColumn)
        {
            // Cells are compared one by one, not summed by circuit name. A highest count in row 3,
            // column 4 gives name 8 and path 4.
            if (oStats.m_aRacesPerCircuitTrack[iRow][iColumn] > uBest)
            {
                uBest = oStats.m_aRacesPerCircuitTrack[iRow][iColumn];
                iCircuitName = s_aiCircuitNameOfRow[iRow];
                iPath = iColumn;
            }
        }
    }
}
