#pragma once
// The online leaderboard screen, one for the whole run: ten rows per page (rank, name, best time) of the
// board of one race (circuit) and path (track), in four views, with the previews of the race and the path
// and the board's player count. The engine class creates it with its managers (which also makes the Steam
// online services and starts their worker) and destroys it at shut-down; the front end opens it and runs
// Update every frame while it is open, on the main thread. Downloads run on the services' worker; the
// screen polls their status and copies the rows once a download of its own has ended.

#include "Common/Racing/Hud/ResultLine.h"
#include "Common/Racing/Network/OnlineServices.h"
#include "Corvane/Core/StrongPtr.h"
#include "Sources/FrontEnd/ShadowedLabel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
class HudPanel;
class HudTextLabel;
} // namespace Corvane::Graphics

class RaceData;
struct RacePathData;

class LeaderboardScreen
{
public:
    static constexpr int s_iBoardCount = 46;
    static constexpr int s_iNoBoard = -1;
    static constexpr int s_iRowCount = 10;
    static constexpr const char* s_szMovie = "DATA:/GUI/FLASH/MENUS/LEADERBOARD.FLS";
    static constexpr const char* s_szLoadingBox = "LoadingInProgress";
    static constexpr float s_fRequestTimeout = 55.0f; // s: a download running longer fails with code 3
    static constexpr float s_fRepeatDelay = 0.2f;     // s: after an arrow press, before input is read again

    enum LeaderboardView
    {
        E_VIEW_FRIENDS = 0,
        E_VIEW_AROUND_PLAYER = 1,
        E_VIEW_TOP = 2,
        E_VIEW_BROWSE = 3, // the global board by rank, left AroundPlayer by moving the selection
    };
    enum LeaderboardRequestState
    {
        E_REQUEST_IDLE = 0,    // a request is to be sent
        E_REQUEST_WAITING = 1, // a download runs
        E_REQUEST_FAILED = 2,
        E_REQUEST_READY = 3, // rows available
    };

    // One best lap handed to the online services: for the board of its race (circuit) and path (track).
    struct ScoreUpload
    {
        std::uint32_t m_uTime; // milliseconds
        std::uint32_t m_uPlayer;
        std::uint32_t m_uRace;
        std::uint32_t m_uPath;
    };

    LeaderboardScreen(const LeaderboardScreen&) = delete;
    LeaderboardScreen& operator=(const LeaderboardScreen&) = delete;
    // Clears g_pLeaderboardScreen when it names this screen; the nodes are released, not unlinked
    // (Shutdown unlinks them).
    ~LeaderboardScreen();

    // CV_E_FAILED when the screen exists; otherwise makes it, stores it in g_pLeaderboardScreen and returns
    // Build's result (the screen stays when Build fails).
    static int CreateInstance();
    // CV_E_FAILED without a screen; otherwise Shutdown, whose failure is returned with the screen kept; on 0
    // the screen is deleted and g_pLeaderboardScreen cleared.
    static int DestroyInstance();

    // Makes and initialises the Steam online services with the 46 board names (CV_E_FAILED when services
    // exist), loads the screen's movie hidden and stopped into the HUD of all views, binds its labels, its
    // ten rows and its player count and makes the no-score label. The first failing step's code.
    int Build();
    // Unlinks the movie and the no-score label; CV_E_FAILED without online services; otherwise stops them
    // (a failure is returned and they are kept), then deletes them and clears g_pOnlineServices: 0.
    int Shutdown();

    // Opens the board of a race (circuit) and path (track) in the friends view; the flag says the race-mode
    // screen opened it, so that the front end goes back there once the screen has closed. The first Update
    // sends the request.
    void Open(int iCircuit, int iTrack, bool bReturnToModeSelection);
    // The screen's frame while it is open: the download's progress, then (not while it runs or failed) the
    // pad's input and a request that is due, then the page.
    void Update();
    // Stops the movie and its rows, drops the previews and hides a shown box; the front end then leaves.
    void Close();
    // Hands a best lap to the online services for the board of its race and path, as one int32 column.
    // The upload is always the signed-in user's: only player 0's time goes; a time of 0 (none), past the
    // int32 range or of a race and path without a board sends nothing. Each upload sent is also kept here.
    void UploadScore(std::uint32_t uTime, std::uint32_t uPlayer, std::uint32_t uRace, std::uint32_t uPath);
    const std::vector<ScoreUpload>& GetPendingUploads() const { return m_vPendingUploads; }

    // The board of a race (circuit) and path (track): the circuit's first board plus the track, circuit 10
    // sharing board 0 and circuits past it using the first entry; s_iNoBoard for a track beyond the boards
    // its circuit has before the next circuit's (so also any board of 46 or more).
    static int GetBoardOfTrack(std::uint32_t uCircuit, std::uint32_t uTrack);
    // Board 0 to 45: "STATS_VIEW_LEADERBOARD_SPRINT01_A" ... "STATS_VIEW_LEADERBOARD_CROSS06_E".
    static const char* GetBoardName(int iBoard);
    // A best time in milliseconds as shown in a row: minutes padded to two, seconds, hundredths.
    static std::u16string FormatTime(int iMilliseconds);

    bool IsOpen() const { return m_bOpen; }
    bool IsOpenedFromModeScreen() const { return m_bReturnToModeSelection; }
    ShadowedLabel& GetCircuitLabel() { return m_xCircuitLabel; }
    ShadowedLabel& GetTrackLabel() { return m_xTrackLabel; }
    int GetCircuit() const { return m_iCircuit; }
    int GetTrack() const { return m_iTrack; }
    LeaderboardView GetView() const { return m_eView; }
    LeaderboardRequestState GetState() const { return m_eState; }
    int GetError() const { return m_iError; }
    int GetPageFirst() const { return m_iPageFirst; }
    int GetSelectedRank() const { return m_iSelectedRank; }
    int GetRequestFirst() const { return m_iRequestFirst; }
    Corvane::Graphics::FlashRenderer* GetRoot() const { return m_pRoot.Get(); }
    Corvane::Graphics::HudTextLabel* GetNoScoreLabel() const { return m_pNoScoreLabel.Get(); }

private:
    // The new screen is g_pLeaderboardScreen.
    LeaderboardScreen();

    int LoadRoot();
    int BindNodes();
    int MakeNoScoreLabel();
    int MakePreviewPanels();
    void SetViewMode(LeaderboardView eView);
    void SetBoard(int iCircuit, int iTrack);
    void PollRequest();
    void SendRequest();
    void ShowError();
    void ReadInput();
    void ApplyAction();
    void StepCircuit(int iStep);
    void StepTrack(int iStep);
    void GoToRank(int iTarget);
    void LocateOwnRow();
    void ShowRows();
    void FillPreviews();
    void ShowPage(bool bHasRows);
    void HideShownBox() const;
    // The race record of the shown circuit and its path of the shown track; null when there is none.
    const RaceData* GetRace() const;
    const RacePathData* GetPath() const;
    int GetBoard() const;
    // The rows copied from the services can be drawn: a first rank from 1, one row per rank up to the last
    // and a count they hold.
    bool HasRows() const;

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
    Corvane::Graphics::HudNode* m_pCircuit = nullptr;
    ShadowedLabel m_xCircuitLabel;
    Corvane::Graphics::HudNode* m_pCircuitPreview = nullptr;
    Corvane::Graphics::HudNode* m_pTrack = nullptr;
    ShadowedLabel m_xTrackLabel;
    Corvane::Graphics::HudNode* m_pTrackPreview = nullptr;
    Corvane::Graphics::HudNode* m_pNext = nullptr;
    ShadowedLabel m_xNextLabel;
    Corvane::Graphics::HudNode* m_pPrevious = nullptr;
    ShadowedLabel m_xPreviousLabel;
    Corvane::Graphics::FlashRenderer* m_pRowsClip = nullptr;
    Corvane::Graphics::HudTextLabel* m_pPlayerCount = nullptr;
    std::array<ResultLine, s_iRowCount> m_axRows;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pNoScoreLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pCircuitPanel;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pTrackPanel;
    int m_iCircuit = 0;
    int m_iTrack = 0;
    LeaderboardView m_eView = E_VIEW_FRIENDS;
    int m_iRequestSize = 100;
    int m_iPageSize = s_iRowCount;
    int m_iRequestFirst = 1;
    int m_iPageFirst = 1;
    int m_iSelectedRank = 1; // -1 while the own row is still to be found
    float m_fRequestTime = 0.0f;
    int m_iAction = 0;
    float m_fRepeatDelay = 0.0f;
    bool m_bOpen = false;
    bool m_bRequestPending = false;
    bool m_bErrorShown = false;
    bool m_bReturnToModeSelection = false;
    OnlineServices::Rows m_oResult; // the last download's rows, copied when it ended
    LeaderboardRequestState m_eState = E_REQUEST_IDLE;
    int m_iError = 0;
    int m_iPreviewCircuit = -1; // the race and path the previews show, so that they load once per change
    int m_iPreviewTrack = -1;
    std::vector<ScoreUpload> m_vPendingUploads;
};

extern LeaderboardScreen* g_pLeaderboardScreen;
