/*
 * Runs the online leaderboard screen as a small state machine stepped by Update. A newly opened
 * board, a changed view or a move past the fetched rows marks a request as pending; it is sent to
 * the online services and polled until rows or an error come back, and the rows are copied and
 * drawn a page at a time. A failure shows a box whose answer closes the screen. Circuit and track
 * select the board, the view selects the kind of query. CreateInstance has to come before Open,
 * and DestroyInstance also stops and deletes the online services.
 */
#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Engine/MemberCallback.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

// The one screen: the constructor sets it and the destructor clears it, so CreateInstance can
// refuse a second one.
LeaderboardScreen* g_pLeaderboardScreen = nullptr;

using namespace Corvane;

namespace
{

// By board number; the entries after the last board stay null.
constexpr std::array<const char*, OnlineServicesBoards::s_iMaxBoards> s_aBoardNames = {
    "STATS_VIEW_LEADERBOARD_SPRINT01_A", "STATS_VIEW_LEADERBOARD_SPRINT01_B",
    "STATS_VIEW_LEADERBOARD_SPRINT01_C", "STATS_VIEW_LEADERBOARD_SPRINT02_A",
    "STATS_VIEW_LEADERBOARD_SPRINT02_B", "STATS_VIEW_LEADERBOARD_SPRINT02_C",
    "STATS_VIEW_LEADERBOARD_SPRINT02_D", "STATS_VIEW_LEADERBOARD_SPRINT02_E",
    "STATS_VIEW_LEADERBOARD_SPRINT03_A", "STATS_VIEW_LEADERBOARD_SPRINT03_B",
    "STATS_VIEW_LEADERBOARD_SPRINT03_C", "STATS_VIEW_LEADERBOARD_SPRINT03_D",
    "STATS_VIEW_LEADERBOARD_SPRINT03_E", "STATS_VIEW_LEADERBOARD_SPRINT04_A",
    "STATS_VIEW_LEADERBOARD_SPRINT04_B", "STATS_VIEW_LEADERBOARD_SPRINT04_C",
    "STATS_VIEW_LEADERBOARD_SPRINT04_D", "STATS_VIEW_LEADERBOARD_SPRINT06_A",
    "STATS_VIEW_LEADERBOARD_SPRINT06_B", "STATS_VIEW_LEADERBOARD_SPRINT06_C",
    "STATS_VIEW_LEADERBOARD_SPRINT06_D", "STATS_VIEW_LEADERBOARD_SPRINT06_E",
    "STATS_VIEW_LEADERBOARD_SPRINT06_F", "STATS_VIEW_LEADERBOARD_SPRINT06_G",
    "STATS_VIEW_LEADERBOARD_SPRINT06_H", "STATS_VIEW_LEADERBOARD_CROSS02_A",
    "STATS_VIEW_LEADERBOARD_CROSS02_B",  "STATS_VIEW_LEADERBOARD_CROSS02_C",
    "STATS_VIEW_LEADERBOARD_CROSS02_D",  "STATS_VIEW_LEADERBOARD_CROSS03_A",
    "STATS_VIEW_LEADERBOARD_CROSS03_B",  "STATS_VIEW_LEADERBOARD_CROSS03_C",
    "STATS_VIEW_LEADERBOARD_CROSS03_D",  "STATS_VIEW_LEADERBOARD_CROSS04_A",
    "STATS_VIEW_LEADERBOARD_CROSS04_B",  "STATS_VIEW_LEADERBOARD_CROSS04_C",
    "STATS_VIEW_LEADERBOARD_CROSS04_D",  "STATS_VIEW_LEADERBOARD_CROSS05_A",
    "STATS_VIEW_LEADERBOARD_CROSS05_B",  "STATS_VIEW_LEADERBOARD_CROSS05_C",
    "STATS_VIEW_LEADERBOARD_CROSS05_D",  "STATS_VIEW_LEADERBOARD_CROSS06_A",
    "STATS_VIEW_LEADERBOARD_CROSS06_B",  "STATS_VIEW_LEADERBOARD_CROSS06_C",
    "STATS_VIEW_LEADERBOARD_CROSS06_D",  "STATS_VIEW_LEADERBOARD_CROSS06_E",
};

// The board of track 0 of each circuit, and how many boards it has before the next circuit's first; a
// circuit past the table uses the first entry, and circuit 10 shares circuit 0's boards.
constexpr std::array<int, 11> s_aFirstBoardOfCircuit = {0, 3, 12, 21, 33, 8, 17, 25, 29, 41, 0};
// Read with the same index as the table above: circuit 3 starts at 21 and has 4 boards, 21 to 24.
// The ranges of circuits 0 to 9 do not overlap and together cover boards 0 to 45, so a changed
// count or start has to keep clear of its neighbours.
constexpr std::array<int, 11> s_aBoardsOfCircuit = {3, 5, 5, 4, 8, 4, 4, 4, 4, 5, 3};

constexpr const char* s_szTrackMaterial = "DATA:/Effects/GUITrackPack.CMA";
constexpr std::size_t s_uMaxNameUnits = 64; // a platform name longer than this is cut
constexpr int s_iNoScoreDepth = -2;
constexpr int s_iNoScoreColorMode = 3;
constexpr int s_iNoScorePivot = 2;

// Validate and secondary have no case of their own in ApplyAction: they play the move sound and do
// nothing else.
enum ScreenAction
{
    E_ACTION_NONE = 0,
    E_ACTION_NEXT_VIEW = 13,
    E_ACTION_PREVIOUS_CIRCUIT = 16,
    E_ACTION_NEXT_CIRCUIT = 17,
    E_ACTION_NEXT_PAGE = 18,
    E_ACTION_PREVIOUS_PAGE = 19,
    E_ACTION_UP = 22,
    E_ACTION_DOWN = 23,
    E_ACTION_PREVIOUS_TRACK = 24,
    E_ACTION_NEXT_TRACK = 25,
    E_ACTION_VALIDATE = 38,
    E_ACTION_CLOSE = 39,
    E_ACTION_SECONDARY = 40,
};

// The pad's events in the order they are read: the first one on gives the action; an arrow's press starts
// the repeat delay, its held state repeats it on every frame input is read.
struct InputRow
{
    int m_iEvent;
    int m_iAction;
    bool m_bDelay;
};
// The order is a priority: with validate and an arrow on in the same frame, validate wins. An
// arrow's press row (24) must stand before its held row (28), or the held one would be taken first
// and the repeat delay would not start.
constexpr InputRow s_aInputRows[] = {
    {38, E_ACTION_VALIDATE, false},
    {39, E_ACTION_CLOSE, false},
    {40, E_ACTION_SECONDARY, false},
    {13, E_ACTION_NEXT_VIEW, false},
    {41, E_ACTION_NEXT_VIEW, false},
    {18, E_ACTION_NEXT_PAGE, false},
    {42, E_ACTION_NEXT_PAGE, false},
    {19, E_ACTION_PREVIOUS_PAGE, false},
    {43, E_ACTION_PREVIOUS_PAGE, false},
    {17, E_ACTION_NEXT_CIRCUIT, false},
    {44, E_ACTION_NEXT_CIRCUIT, false},
    {16, E_ACTION_PREVIOUS_CIRCUIT, false},
    {45, E_ACTION_PREVIOUS_CIRCUIT, false},
    {24, E_ACTION_PREVIOUS_TRACK, true},
    {28, E_ACTION_PREVIOUS_TRACK, false},
    {25, E_ACTION_NEXT_TRACK, true},
    {29, E_ACTION_NEXT_TRACK, false},
    {22, E_ACTION_UP, true},
    {26, E_ACTION_UP, false},
    {23, E_ACTION_DOWN, true},
    {27, E_ACTION_DOWN, false},
};

std::u16string Format(const char* szFormat, int iValue)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), szFormat, iValue);
    return Core::Utf8ToUtf16(acText);
}

// The text of the key that many places after the named one in the key table.
const std::u16string& TextAfter(const char* szKey, int iOffset)
{
    // Relies on the keys standing next to each other in the key table: the caller passes the track
    // number, so track 0 gives the named key itself and track 2 the second one after it.
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szKey)) + iOffset);
}

// Plays the label unless the clip already shows it, so that a page drawn every frame leaves its clips at
// rest.
void Show(Graphics::FlashRenderer* pClip, const char* szLabel)
{
    if (pClip != nullptr && pClip->GetClip() != szLabel)
    {
        pClip->AutoPlay(szLabel);
    }
}

void Stop(Graphics::FlashRenderer* pClip)
{
    if (pClip != nullptr)
    {
        pClip->Stop();
    }
}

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

// Takes the panel out of the HUD while the pointer still reaches it, then lets go. An empty
// pointer is skipped, so Open and Close can both call this without knowing whether panels exist.
void Release(Core::StrongPtr<Graphics::HudPanel>& pPanel)
{
    if (pPanel)
    {
        pPanel->Unlink();
        pPanel = nullptr;
    }
}

Graphics::MaterialDefinition* MaterialOf(const Graphics::HudPanel* pPanel)
{
    return pPanel != nullptr ? pPanel->GetMaterial() : nullptr;
}

// A path's track picture; the engine's default texture when the data names none or it cannot be loaded.
Graphics::TextureManager::TextureHolder LoadPreview(const RacePathData& oPath)
{
    Graphics::TextureManager::TextureHolder xTexture = Graphics::TextureManager::GetDefaultTexture();
    const Core::VirtualPath oPreview(oPath.m_sPreview);
    if (!oPreview.IsEmpty() && !Core::FileSystemController::IsRefused(oPreview))
    {
        Graphics::GetTextureManager()->Load(xTexture, oPath.m_sPreview);
    }
    return xTexture;
}

// One page row as drawn: its three texts and whether it is the highlighted rank.
struct RowTexts
{
    // The dashes are what a row without a score shows; ShowPage starts with a full set of them and
    // replaces those it has entries for.
    std::u16string m_sPosition = u"-";
    std::u16string m_sName = u"-";
    std::u16string m_sTime = u"-";
    bool m_bDrawn = false;
    bool m_bSelected = false;
};

RowTexts MakeRow(const LeaderboardEntry& oEntry, bool bSelected)
{
    // The time is the first column, the one UploadScore fills. A missing column or one of another
    // type counts as 0 and shows as " 0'00''00".
    const int iTime =
        !oEntry.m_vColumns.empty() && oEntry.m_vColumns[0].GetType() == LeaderboardValue::E_TYPE_INT32
            ? oEntry.m_vColumns[0].GetInt()
            : 0;
    // A name is the platform's text: shown as it is, never a glyph.
    return {Format("%i", oEntry.m_iRank),
            Graphics::HudTextLabel::EscapeText(Core::ConvertASCIIToWideChar(oEntry.m_sName, s_uMaxNameUnits)),
            LeaderboardScreen::FormatTime(iTime), true, bSelected};
}

void DrawRow(const ResultLine& oLine, const RowTexts& oRow)
{
    oLine.m_xPosition.SetText(oRow.m_sPosition);
    oLine.m_xUserName.SetText(oRow.m_sName);
    oLine.m_xTime.SetText(oRow.m_sTime);
    // A row without an entry gets its dashes but its line clip is not started. The selection clip
    // is set either way, so the highlight of an earlier page goes away.
    if (oRow.m_bDrawn)
    {
        Show(oLine.m_pLine, "time");
    }
    Show(oLine.m_pSelect, oRow.m_bSelected ? "pos1" : "idle");
}

// Picks the message box for a failed request. The codes without a box of their own, among them the
// 3 that PollRequest sets on a timeout, share the last one.
const char* ErrorBox(int iError)
{
    switch (iError)
    {
    case 2:
        return "X360NoOnlinePrivilege";
    case 5:
        return "NetworkServerMaintenance";
    case 6:
        return "NetworkContentDeactivateParentalRestriction";
    default:
        return "UserAccess";
    }
}

// The default serves both the view around the player and browsing, which starts from it.
const char* NoScoreKey(LeaderboardScreen::LeaderboardView eView)
{
    switch (eView)
    {
    case LeaderboardScreen::E_VIEW_FRIENDS:
        return "LEADERBOARD_INFO_NO_FRIENDS_PC";
    case LeaderboardScreen::E_VIEW_TOP:
        return "LEADERBOARD_INFO_NO_SCORE_PC";
    default:
        return "LEADERBOARD_INFO_NO_SAVE_PC";
    }
}

const char* SubtitleKey(LeaderboardScreen::LeaderboardView eView)
{
    switch (eView)
    {
    case LeaderboardScreen::E_VIEW_FRIENDS:
        return "LEADERBOARD_TITLE_FRIENDS_PC";
    case LeaderboardScreen::E_VIEW_TOP:
        return "LEADERBOARD_TITLE_TOP_PC";
    default:
        return "LEADERBOARD_TITLE_GENERAL_PC";
    }
}

// Friends, AroundPlayer, Top and round again; browsing goes on with the top.
LeaderboardScreen::LeaderboardView NextView(LeaderboardScreen::LeaderboardView eView)
{
    switch (eView)
    {
    case LeaderboardScreen::E_VIEW_FRIENDS:
        return LeaderboardScreen::E_VIEW_AROUND_PLAYER;
    case LeaderboardScreen::E_VIEW_TOP:
        return LeaderboardScreen::E_VIEW_FRIENDS;
    default:
        return LeaderboardScreen::E_VIEW_TOP;
    }
}

// Gives 0 without a race manager, which makes StepCircuit do nothing and GetRace give null.
int RaceCount()
{
    return g_pGwRaceManager != nullptr ? static_cast<int>(g_pGwRaceManager->GetRaces().GetCount()) : 0;
}

// The value brought into [iLow, iHigh].
int Bound(int iValue, int iLow, int iHigh)
{
    return iValue <= iLow ? iLow : (iValue >= iHigh ? iHigh : iValue);
}

} // namespace

LeaderboardScreen::LeaderboardScreen()
{
    g_pLeaderboardScreen = this;
}

LeaderboardScreen::~LeaderboardScreen()
{
    if (g_pLeaderboardScreen == this)
    {
        g_pLeaderboardScreen = nullptr;
    }
}

// The constructor publishes the screen before Build runs, so after a failed Build it still exists:
// DestroyInstance can reach it, and another CreateInstance is refused.
int LeaderboardScreen::CreateInstance()
{
    if (g_pLeaderboardScreen != nullptr)
    {
        return CV_E_FAILED;
    }
    return (new LeaderboardScreen())->Build();
}

// A failed Shutdown leaves the object and the global pointer in place. On success the destructor
// clears the pointer.
int LeaderboardScreen::DestroyInstance()
{
    if (g_pLeaderboardScreen == nullptr)
    {
        return CV_E_FAILED;
    }
    if (const int iResult = g_pLeaderboardScreen->Shutdown())
    {
        return iResult;
    }
    delete g_pLeaderboardScreen;
    return 0;
}

// Circuit 9 with track 4 gives 41 + 4 = 45; track 5 is past its 5 boards and gives s_iNoBoard, so
// a track cannot spill into another circuit's range. Circuit 12 is past the table and uses entry
// 0, so its track 1 is board 1.
int LeaderboardScreen::GetBoardOfTrack(std::uint32_t uCircuit, std::uint32_t uTrack)
{
    const std::size_t uEntry = uCircuit < s_aFirstBoardOfCircuit.size() ? uCircuit : 0;
    if (uTrack >= static_cast<std::uint32_t>(s_aBoardsOfCircuit[uEntry]))
    {
        return s_iNoBoard;
    }
    return s_aFirstBoardOfCircuit[uEntry] + static_cast<int>(uTrack);
}

const char* LeaderboardScreen::GetBoardName(int iBoard)
{
    // The range is checked against the board count, not the size of the array, whose remaining
    // entries are null.
    return iBoard >= 0 && iBoard < s_iBoardCount ? s_aBoardNames[static_cast<std::size_t>(iBoard)] : nullptr;
}

// Minutes, seconds and hundredths, the last cut and not rounded: 83456 ms gives 83456 / 60000 = 1,
// 83 % 60 = 23 and 8345 % 100 = 45, so " 1'23''45".
std::u16string LeaderboardScreen::FormatTime(int iMilliseconds)
{
    char acText[48];
    std::snprintf(acText, sizeof(acText), "%2d'%02d''%02d", iMilliseconds / 60000,
                  (iMilliseconds / 1000) % 60, (iMilliseconds / 10) % 100);
    return Core::Utf8ToUtf16(acText);
}

void LeaderboardScreen::UploadScore(std::uint32_t uTime, std::uint32_t uPlayer, std::uint32_t uRace,
                                    std::uint32_t uPath)
{
    const int iBoard = GetBoardOfTrack(uRace, uPath);
    // Drops a time of 0, a time too large for the signed column it is sent in, a score of another
    // player than 0, and a race and path without a board.
    if (uTime == 0 || uTime > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
        uPlayer != 0 || iBoard == s_iNoBoard)
    {
        return;
    }
    // Noted before the services are looked at, so the entry is there even when nothing can be
    // sent.
    m_vPendingUploads.push_back({uTime, uPlayer, uRace, uPath});
    if (g_pOnlineServices != nullptr)
    {
        std::vector<LeaderboardValue> vColumns(1);
        vColumns[0].SetInt(static_cast<std::int32_t>(uTime));
        g_pOnlineServices->UploadScore(iBoard, 0, vColumns);
    }
}

// The steps depend on each other: the nodes are children of the root, and the no-score label
// borrows its font from a node that BindNodes finds. The first failure ends the building with its
// code. Existing online services are refused because this screen makes its own and deletes them in
// Shutdown.
int LeaderboardScreen::Build()
{
    if (g_pOnlineServices != nullptr)
    {
        return CV_E_FAILED;
    }
    auto* pServices = new SteamOnlineServices(); // g_pOnlineServices from here on
    if (const int iResult = pServices->Initialize(OnlineServicesBoards{s_iBoardCount, s_aBoardNames.data()}))
    {
        return iResult;
    }
    if (const int iResult = LoadRoot())
    {
        return iResult;
    }
    if (const int iResult = BindNodes())
    {
        // The game does not start without the screen: the stop names the file that lacks it.
        Core::DataRefusal::Note(s_szMovie, "lacks a symbol of the leaderboard screen");
        return iResult;
    }
    return MakeNoScoreLabel();
}

// Loads the movie and hangs the root into the HUD hidden and stopped; it stays at rest until Open
// plays it.
int LeaderboardScreen::LoadRoot()
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult = Graphics::GetFlashResourceManager()->Load(s_szMovie, oDesc.m_pFlashResource))
    {
        return iResult;
    }
    oDesc.m_oName = Core::StringId("Leaderboard root");
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_iPivot = oDesc.m_iParentPivot = 0;
    oDesc.m_iDepth = -1;
    oDesc.m_bVisible = false;
    m_pRoot.Reset(new Graphics::FlashRenderer());
    if (const int iResult = m_pRoot->Create(oDesc))
    {
        return iResult;
    }
    QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot()->AddNode(m_pRoot);
    m_pRoot->Stop();
    return 0;
}

// Looks up the movie's nodes by name. The four labels, the rows clip with its rows and the player
// count are required; the two preview nodes are not, and MakePreviewPanels checks them before use.
int LeaderboardScreen::BindNodes()
{
    const auto Child = [this](const char* szName) { return m_pRoot->GetChild(szName, false); };
    m_pCircuit = Child("Circuit");
    const bool bCircuit = m_xCircuitLabel.Bind(m_pCircuit, "TXT_Circuit") == 0;
    m_xCircuitLabel.SetMultiline(false);
    m_pCircuitPreview = Child("Preview_Race");
    m_pTrack = Child("Track");
    const bool bTrack = m_xTrackLabel.Bind(m_pTrack, "TXT_Track") == 0;
    m_xTrackLabel.SetMultiline(false);
    m_pTrackPreview = Child("Preview_Track");
    m_pNext = Child("Next");
    const bool bNext = m_xNextLabel.Bind(m_pNext, "TXT_Next") == 0;
    m_pPrevious = Child("Previous");
    const bool bPrevious = m_xPreviousLabel.Bind(m_pPrevious, "TXT_Previous") == 0;
    m_pRowsClip = Graphics::HudNodeCast<Graphics::FlashRenderer>(Child("Race_Array"));
    Stop(m_pRowsClip);
    if (!bCircuit || !bTrack || !bNext || !bPrevious || m_pRowsClip == nullptr)
    {
        return CV_E_FAILED;
    }
    // The rows are bound inside the rows clip, so this has to follow the null check above.
    for (int i = 0; i < s_iRowCount; ++i)
    {
        if (m_axRows[static_cast<std::size_t>(i)].Bind(m_pRowsClip, i) != 0)
        {
            return CV_E_FAILED;
        }
    }
    m_pPlayerCount = Graphics::HudNodeCast<Graphics::HudTextLabel>(Child("TXT_PlayerCount"));
    return m_pPlayerCount != nullptr ? 0 : CV_E_FAILED;
}

// The movie has no node for this message, so a label is made in code with the font and scale of
// the player count. The blank text is a filler: ShowPage sets the real one when it shows the
// label.
int LeaderboardScreen::MakeNoScoreLabel()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Leaderboard message noscore");
    oDesc.m_sText = u" ";
    oDesc.m_pFont = m_pPlayerCount->GetFont();
    oDesc.m_fTextScale = m_pPlayerCount->GetTextScale();
    oDesc.m_oColor = Math::Color(1.0f, 1.0f, 1.0f);
    oDesc.m_iColorMode = s_iNoScoreColorMode;
    oDesc.m_iPositionSpace = oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = oDesc.m_iParentPivot = s_iNoScorePivot;
    oDesc.m_vPosition = Math::Vector2(-150.0f, 0.0f);
    oDesc.m_vSize = Math::Vector2(500.0f, 0.0f);
    oDesc.m_iDepth = s_iNoScoreDepth;
    oDesc.m_bVisible = false;
    m_pNoScoreLabel.Reset(new Graphics::HudTextLabel());
    if (const int iResult = m_pNoScoreLabel->Create(oDesc))
    {
        return iResult;
    }
    m_pRoot->AddNode(m_pNoScoreLabel);
    return 0;
}

int LeaderboardScreen::Shutdown()
{
    if (m_pRoot)
    {
        m_pRoot->Unlink();
    }
    if (m_pNoScoreLabel)
    {
        m_pNoScoreLabel->Unlink();
    }
    if (g_pOnlineServices == nullptr)
    {
        return CV_E_FAILED;
    }
    // The services are deleted after a successful stop; if stopping fails they stay, and the code
    // goes back through DestroyInstance.
    if (const int iResult = g_pOnlineServices->Stop())
    {
        return iResult;
    }
    delete g_pOnlineServices;
    return 0;
}

// One description serves both panels in turn: the circuit panel is created while it has no
// material, then the track material is loaded into it for the second panel. Swapping the steps
// would give the circuit panel the track material too.
int LeaderboardScreen::MakePreviewPanels()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    m_pCircuitPanel.Reset(new Graphics::HudPanel());
    if (const int iResult = m_pCircuitPanel->Create(oDesc))
    {
        return iResult;
    }
    if (m_pCircuitPreview != nullptr)
    {
        m_pCircuitPreview->AddNode(m_pCircuitPanel);
    }
    if (const int iResult = Graphics::GetMaterialManager()->Load(s_szTrackMaterial, oDesc.m_pMaterial))
    {
        return iResult;
    }
    m_pTrackPanel.Reset(new Graphics::HudPanel());
    if (const int iResult = m_pTrackPanel->Create(oDesc))
    {
        return iResult;
    }
    if (m_pTrackPreview != nullptr)
    {
        m_pTrackPreview->AddNode(m_pTrackPanel);
    }
    return 0;
}

// Sends nothing itself: SetViewMode marks the request as pending and the next Update sends it.
// Panels left from an earlier opening are released and made anew.
void LeaderboardScreen::Open(int iCircuit, int iTrack, bool bReturnToModeSelection)
{
    if (!m_pRoot)
    {
        return; // not built: there is no screen to show
    }
    Release(m_pTrackPanel);
    Release(m_pCircuitPanel);
    MakePreviewPanels();
    // No valid circuit or track is -1, so FillPreviews below sees a change and fills the new
    // panels, even for the board shown last time.
    m_iPreviewCircuit = m_iPreviewTrack = -1;
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->SetTitle(MenuText("LEADERBOARD_PC"), MenuText("EMPTY"));
    }
    m_bOpen = true;
    m_pRoot->AutoPlay("idle");
    SetVisible(m_pNoScoreLabel.Get(), false);
    m_bReturnToModeSelection = bReturnToModeSelection;
    m_bErrorShown = false;
    m_iError = 0;
    m_iCircuit = iCircuit;
    m_iTrack = iTrack;
    FillPreviews();
    SetViewMode(E_VIEW_FRIENDS);
}

// Going back to idle drops the wait for an earlier answer and lets the next Update send the new
// request. Browsing keeps the page and the selected rank; the other views start at rank 1.
void LeaderboardScreen::SetViewMode(LeaderboardView eView)
{
    m_eView = eView;
    m_bRequestPending = true;
    Stop(m_pRowsClip);
    m_eState = E_REQUEST_IDLE;
    if (eView == E_VIEW_BROWSE)
    {
        return;
    }
    m_iPageFirst = m_iRequestFirst = 1;
    // -1 means that the player's own rank is not known yet; PollRequest looks for it when the rows
    // arrive.
    m_iSelectedRank = eView == E_VIEW_AROUND_PLAYER ? -1 : 1;
}

void LeaderboardScreen::SetBoard(int iCircuit, int iTrack)
{
    // The browsed rank belongs to the old board, so browsing falls back to the view around the
    // player, which it came from.
    if (m_eView == E_VIEW_BROWSE)
    {
        m_eView = E_VIEW_AROUND_PLAYER;
    }
    m_iCircuit = iCircuit;
    m_iTrack = iTrack;
    SetViewMode(m_eView);
}

// Polls or reports first, then reads input, sends and draws. While a request waits, input is not
// read but the page is still drawn, with dashes. A failure stops the frame after the box, so
// nothing but the box's answer leads on. When a poll brings the rows, input is read in that same
// frame, and the loading box goes in the next one.
void LeaderboardScreen::Update()
{
    if (!m_bOpen)
    {
        return;
    }
    switch (m_eState)
    {
    case E_REQUEST_WAITING:
        PollRequest();
        break;
    case E_REQUEST_FAILED:
        ShowError();
        break;
    case E_REQUEST_READY:
        // Whatever box is shown goes once the rows are there, the loading box among them.
        HideShownBox();
        break;
    case E_REQUEST_IDLE:
        break;
    }
    if (m_eState == E_REQUEST_FAILED)
    {
        return;
    }
    if (m_eState != E_REQUEST_WAITING)
    {
        ReadInput();
        ApplyAction();
        // The action just applied may have closed the screen, so the flag is tested again before a
        // request goes out.
        if (m_bOpen && m_bRequestPending)
        {
            SendRequest();
            m_bRequestPending = false;
        }
    }
    if (m_bOpen)
    {
        ShowRows();
    }
}

// Moves a waiting request on to ready or failed. Rows are copied, so drawing and scrolling later
// work on the screen's own data.
void LeaderboardScreen::PollRequest()
{
    if (g_pOnlineServices == nullptr)
    {
        m_eState = E_REQUEST_FAILED;
        m_iError = OnlineServices::s_iErrorRefused;
        return;
    }
    const int iStatus = g_pOnlineServices->GetRetrieveStatus();
    if (iStatus == OnlineServices::s_iStatusDone)
    {
        m_oResult = g_pOnlineServices->CopyRows();
        m_eState = E_REQUEST_READY;
        // Stands for the view around the player just asked for. If none of the rows is the
        // player's, -1 stays, no row is highlighted, and a step down goes to Bound(0, 1, count) =
        // 1.
        if (m_iSelectedRank == -1)
        {
            LocateOwnRow();
        }
    }
    else if (iStatus == OnlineServices::s_iStatusFailed)
    {
        m_eState = E_REQUEST_FAILED;
        m_iError = g_pOnlineServices->GetRetrieveError();
    }
    else
    {
        // Adds up the frame times since SendRequest reset the sum, so the limit is measured in
        // time and not in frames.
        m_fRequestTime += QelGameContext::GetInstance().GetUnmodifiedTime();
        if (m_fRequestTime > s_fRequestTimeout)
        {
            m_eState = E_REQUEST_FAILED;
            m_iError = 3;
        }
    }
}

void LeaderboardScreen::SendRequest()
{
    const int iBoard = GetBoard();
    if (iBoard == s_iNoBoard || g_pOnlineServices == nullptr)
    {
        // A race and path without a board of their own have no scores to show.
        m_oResult = OnlineServices::Rows();
        m_eState = E_REQUEST_READY;
        return;
    }
    // The last rank is included: a first rank of 11 and a size of 10 ask for 11 to 20. The query
    // around the player takes the size alone.
    const int iLast = m_iRequestFirst + m_iRequestSize - 1;
    switch (m_eView)
    {
    case E_VIEW_FRIENDS:
        g_pOnlineServices->RetrieveFriendsByRange(iBoard, m_iRequestFirst, iLast);
        break;
    case E_VIEW_AROUND_PLAYER:
        g_pOnlineServices->RetrieveAroundPlayer(iBoard, m_iRequestSize);
        break;
    case E_VIEW_TOP:
    case E_VIEW_BROWSE:
        g_pOnlineServices->RetrieveByRange(iBoard, m_iRequestFirst, iLast);
        break;
    }
    m_fRequestTime = 0.0f;
    m_eState = E_REQUEST_WAITING;
    if (!m_bErrorShown)
    {
        Game::MessageBoxManager::GetInstance().PopMessageBox(s_szLoadingBox, 0, nullptr, nullptr);
    }
}

void LeaderboardScreen::ShowError()
{
    // Update comes here on each frame of the failed state; the flag lets the box be popped once.
    if (m_bErrorShown)
    {
        return;
    }
    // The loading box is taken away before the error box comes up. That box's first answer is
    // bound to Close, so this object has to outlive it.
    HideShownBox();
    Game::MessageBoxManager::GetInstance().PopMessageBox(
        ErrorBox(m_iError), 0,
        Game::MessageBoxManager::Callback(
            new MemberCallback<LeaderboardScreen>(this, &LeaderboardScreen::Close)),
        nullptr);
    m_bErrorShown = true;
}

// Hides whatever box is shown in slot 0, not just one this screen popped. Close therefore calls it
// for an open screen only.
void LeaderboardScreen::HideShownBox() const
{
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    const QelMessageBoxContainer* pBox = oBoxes.GetMessageBox(0);
    if (pBox != nullptr && pBox->IsShown())
    {
        oBoxes.HideMessageBox();
    }
}

void LeaderboardScreen::ReadInput()
{
    m_iAction = E_ACTION_NONE;
    // During the delay no control is read at all, not just the arrows. With 0.25 left and frames
    // of 0.1, three frames pass (0.15, 0.05, -0.05) and the fourth reads again; from then on a
    // held arrow repeats on each reading frame.
    if (m_fRepeatDelay >= 0.0f)
    {
        m_fRepeatDelay -= QelGameContext::GetInstance().GetUnmodifiedTime();
        return;
    }
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const InputRow& oRow : s_aInputRows)
    {
        if (oInput.GetEventState(oRow.m_iEvent, 0) != 0)
        {
            m_iAction = oRow.m_iAction;
            if (oRow.m_bDelay)
            {
                m_fRepeatDelay = s_fRepeatDelay;
            }
            return;
        }
    }
}

// Turns the action into a new view, board or rank; those calls mark a request where one is needed,
// and Update sends it right after. Closing is kept out of the move sound because it plays the back
// sound.
void LeaderboardScreen::ApplyAction()
{
    if (m_iAction == E_ACTION_NONE)
    {
        return;
    }
    QelGuiManager& oGui = QelGuiManager::GetInstance();
    if (m_iAction != E_ACTION_CLOSE)
    {
        oGui.PlaySound(QelGuiManager::s_iMoveSound);
    }
    switch (m_iAction)
    {
    case E_ACTION_NEXT_VIEW:
        SetViewMode(NextView(m_eView));
        break;
    case E_ACTION_PREVIOUS_CIRCUIT:
        StepCircuit(-1);
        break;
    case E_ACTION_NEXT_CIRCUIT:
        StepCircuit(1);
        break;
    case E_ACTION_PREVIOUS_TRACK:
        StepTrack(-1);
        break;
    case E_ACTION_NEXT_TRACK:
        StepTrack(1);
        break;
    case E_ACTION_NEXT_PAGE:
        GoToRank(m_iSelectedRank + m_iPageSize);
        break;
    case E_ACTION_PREVIOUS_PAGE:
        GoToRank(m_iSelectedRank - m_iPageSize);
        break;
    case E_ACTION_UP:
        GoToRank(m_iSelectedRank - 1);
        break;
    case E_ACTION_DOWN:
        GoToRank(m_iSelectedRank + 1);
        break;
    case E_ACTION_CLOSE:
        Close();
        oGui.PlaySound(QelGuiManager::s_iBackSound);
        break;
    default:
        break;
    }
}

void LeaderboardScreen::StepCircuit(int iStep)
{
    const int iCount = RaceCount();
    if (iCount > 0)
    {
        // Adding the count before the remainder keeps it from going negative: from circuit 0 of 5,
        // a step of -1 gives (0 - 1 + 5) % 5 = 4. The track starts again at 0 because circuits can
        // differ in their number of tracks.
        SetBoard((m_iCircuit + iStep + iCount) % iCount, 0);
    }
}

// A race without paths has no track to step to.
void LeaderboardScreen::StepTrack(int iStep)
{
    const RaceData* pRace = GetRace();
    const int iCount = pRace != nullptr ? static_cast<int>(pRace->m_vPaths.size()) : 0;
    if (iCount > 0)
    {
        SetBoard(m_iCircuit, (m_iTrack + iStep + iCount) % iCount);
    }
}

// Moves the selection and lets the page follow. With a page size of 10 and the page at rank 1,
// stepping from 10 to 11 reaches 1 + 10 and moves the page to 11. One page is enough, since the
// callers step by a page at most.
void LeaderboardScreen::GoToRank(int iTarget)
{
    if (m_eState != E_REQUEST_READY || !HasRows())
    {
        return;
    }
    const int iCount = m_oResult.m_iRowCount;
    const int iRank = Bound(iTarget, 1, iCount);
    if (iRank >= m_iPageFirst + m_iPageSize)
    {
        m_iPageFirst += m_iPageSize;
    }
    if (iRank < m_iPageFirst)
    {
        m_iPageFirst -= m_iPageSize;
    }
    // The page can start below 1 when LocateOwnRow centred it on a high rank such as the first; it
    // is brought back here.
    m_iPageFirst = Bound(m_iPageFirst, 1, iCount);
    const int iLow = std::max(m_iPageFirst, 1);
    const int iHigh = std::min(m_iPageFirst + m_iPageSize - 1, iCount);
    // The page reaches outside the copied ranks, so new rows are asked for, starting at the page's
    // first rank.
    if (iLow < m_oResult.m_iStartRank || iHigh > m_oResult.m_iEndRank)
    {
        m_bRequestPending = true;
    }
    if (m_bRequestPending)
    {
        m_iRequestFirst = iLow;
    }
    // Asking around the player again would jump back to the own row, so leaving that row switches
    // to browsing, which asks by range. The test needs the old selection and so stands before the
    // assignment below.
    if (m_eView == E_VIEW_AROUND_PLAYER && iRank != m_iSelectedRank)
    {
        m_eView = E_VIEW_BROWSE;
    }
    m_iSelectedRank = iRank;
}

// Puts the player's own row near the middle of the page. With rows from rank 41, the player at
// index 5 and a page size of 10, the rank is 46 and the page starts at 46 - 5 + 1 = 42, which
// makes it the fifth row.
void LeaderboardScreen::LocateOwnRow()
{
    if (!HasRows() || m_oResult.m_iRowCount <= 0)
    {
        return;
    }
    for (const LeaderboardEntry& oEntry : m_oResult.m_vRows)
    {
        if (oEntry.m_bLocalPlayer != 0)
        {
            // The rows lie next to each other in the vector, so the difference of the addresses is
            // the row's index.
            const int iRank = m_oResult.m_iStartRank + static_cast<int>(&oEntry - m_oResult.m_vRows.data());
            m_iRequestFirst = m_oResult.m_iStartRank;
            m_iPageFirst = iRank - m_iPageSize / 2 + 1;
            m_iSelectedRank = iRank;
        }
    }
}

// Checks that the ranks and the rows of an answer fit together: ranks start at 1 or later and
// there is one row per rank from start to end. ShowPage relies on it when it turns a rank into an
// index. The sums are done in long long so that extreme ranks cannot overflow.
bool LeaderboardScreen::HasRows() const
{
    const auto uRows = static_cast<long long>(m_oResult.m_vRows.size());
    return uRows > 0 && m_oResult.m_iStartRank >= 1 &&
           static_cast<long long>(m_oResult.m_iEndRank) - m_oResult.m_iStartRank + 1 == uRows &&
           m_oResult.m_iRowCount >= 0 && m_oResult.m_iRowCount <= uRows;
}

// Null for a circuit outside the races; the test for a negative number must come before the cast
// to unsigned. GetPath and GetBoard build on this, so their casts see no negative number either.
const RaceData* LeaderboardScreen::GetRace() const
{
    return g_pGwRaceManager != nullptr && m_iCircuit >= 0 && m_iCircuit < RaceCount()
               ? g_pGwRaceManager->GetRace(static_cast<std::uint32_t>(m_iCircuit))
               : nullptr;
}

const RacePathData* LeaderboardScreen::GetPath() const
{
    const RaceData* pRace = GetRace();
    return pRace != nullptr && m_iTrack >= 0 ? pRace->GetPath(static_cast<std::uint32_t>(m_iTrack)) : nullptr;
}

// A circuit or track that names no race record or path has no board either.
int LeaderboardScreen::GetBoard() const
{
    return GetPath() != nullptr
               ? GetBoardOfTrack(static_cast<std::uint32_t>(m_iCircuit), static_cast<std::uint32_t>(m_iTrack))
               : s_iNoBoard;
}

void LeaderboardScreen::FillPreviews()
{
    // ShowRows calls this every time it draws; the comparison limits the work to a change of
    // circuit or track. The pair is noted before the look-ups, so a race or path that is missing
    // is not tried again on each frame.
    if (m_iPreviewCircuit == m_iCircuit && m_iPreviewTrack == m_iTrack)
    {
        return;
    }
    m_iPreviewCircuit = m_iCircuit;
    m_iPreviewTrack = m_iTrack;
    const RaceData* pRace = GetRace();
    if (pRace != nullptr && m_pCircuitPanel)
    {
        m_pCircuitPanel->SetTexture(pRace->m_xMap);
    }
    const RacePathData* pPath = GetPath();
    Graphics::MaterialDefinition* pMaterial = MaterialOf(m_pTrackPanel.Get());
    if (pPath != nullptr && pMaterial != nullptr)
    {
        pMaterial->SetTexture(Core::StringId("DiffuseMap"), LoadPreview(*pPath));
        pMaterial->SetVector(Core::StringId("ChannelSelect"), pPath->m_vPreviewChannel);
        pMaterial->SetFloat(Core::StringId("ChannelTrackIndex"), pPath->m_fPreviewIndex);
    }
}

// Refreshes the labels, titles and page for the current state, also while a request is waiting;
// without online services nothing is drawn. The words between "%%" become pictures of the buttons.
void LeaderboardScreen::ShowRows()
{
    if (g_pOnlineServices == nullptr)
    {
        return;
    }
    FillPreviews();
    if (m_pRowsClip != nullptr && !m_pRowsClip->IsPlaying())
    {
        m_pRowsClip->AutoPlay("in");
    }
    const RaceData* pRace = GetRace();
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    m_xCircuitLabel.SetText(
        u"%%LB%% " + (pRace != nullptr ? oTexts.GetString16(pRace->m_iName) : std::u16string()) + u" %%RB%%");
    m_xTrackLabel.SetText(u"%%Left%% " + TextAfter("TRACKS_NAME_TYPE_1", m_iTrack) + u" %%Right%%");
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->GetTitlePage().GetSubtitle().SetText(MenuText(SubtitleKey(m_eView)));
        g_pGwMain->GetSelectionPage().GetPromptLine(0).SetText(u"%%Cancel%% " + MenuText("GUI_BACK") +
                                                               u" %%Y%% " + MenuText("GUI_FILTER"));
    }
    ShowPage(m_eState == E_REQUEST_READY);
}

// Fills the page's rows from the copied result. Without a ready result the rows stay dashes and
// both page hints are empty.
void LeaderboardScreen::ShowPage(bool bReady)
{
    std::array<RowTexts, s_iRowCount> aRows;
    std::u16string sPrevious;
    std::u16string sNext;
    if (bReady)
    {
        SetVisible(m_pRowsClip, true);
        const bool bRows = HasRows() && m_oResult.m_iRowCount > 0;
        const int iCount = bRows ? m_oResult.m_iRowCount : 0;
        SetVisible(m_pNoScoreLabel.Get(), !bRows);
        if (!bRows)
        {
            SetText(m_pNoScoreLabel.Get(), MenuText(NoScoreKey(m_eView)));
            SetVisible(m_pRowsClip, false);
        }
        else
        {
            const int iFirst = m_oResult.m_iStartRank;
            const int iEnd = m_oResult.m_iEndRank + 1;
            // With ranks 1 to 25 fetched, a page size of 10 and the page at 21, the end is 26, the
            // start 21 and the stop Bound(31, 1, 26) = 26: ranks 21 to 25 are drawn, the other
            // rows keep their dashes, and only the hint for the previous page shows.
            const int iStart = Bound(m_iPageFirst, iFirst, iEnd);
            const int iStop = Bound(iStart + m_iPageSize, iFirst, iEnd);
            if (iStart > 1)
            {
                sPrevious = u"%%LT%% " + MenuText("LEADERBOARD_GUI_PREV_PC");
            }
            if (iStop < iEnd)
            {
                sNext = MenuText("LEADERBOARD_GUI_NEXT_PC") + u" %%RT%%";
            }
            for (int iRank = iStart; iRank < iStop; ++iRank)
            {
                // The row index counts from the page's start, the entry index from the first
                // fetched rank. The page size must not exceed s_iRowCount, or the row index would
                // leave the array.
                aRows[static_cast<std::size_t>(iRank - iStart)] = MakeRow(
                    m_oResult.m_vRows[static_cast<std::size_t>(iRank - iFirst)], iRank == m_iSelectedRank);
            }
        }
        SetText(m_pPlayerCount, MenuText("LEADERBOARD_PLAYER_COUNT_PC") + Format(" %i", iCount));
    }
    for (int i = 0; i < s_iRowCount; ++i)
    {
        DrawRow(m_axRows[static_cast<std::size_t>(i)], aRows[static_cast<std::size_t>(i)]);
    }
    m_xNextLabel.SetText(sNext);
    m_xPreviousLabel.SetText(sPrevious);
}

// The front end also closes a screen that is not open (with the menu level): then no box of another part
// of the game is taken away.
void LeaderboardScreen::Close()
{
    // Remembered before the flag is cleared, because the box at the end depends on it.
    const bool bWasOpen = m_bOpen;
    m_bOpen = false;
    Stop(m_pRoot.Get());
    Stop(m_pRowsClip);
    Release(m_pTrackPanel);
    Release(m_pCircuitPanel);
    if (bWasOpen)
    {
        HideShownBox();
    }
    // Lets the next request show its loading box, and the next failure its error box, again.
    m_bErrorShown = false;
}
