#pragma once
// The online leaderboard screen, one for the whole run: the engine class creates it with its managers and
// destroys it at shut-down; creating it also creates the Steam online services and starts their worker,
// destroying it stops and deletes them. Reached through g_pLeaderboardScreen. It holds whether it is open
// and from which screen, and its circuit and track label pairs, which the engine class refreshes when the
// input device changes; it shows no Flash screen and no board pages.

#include "Sources/FrontEnd/ShadowedLabel.h"

#include <cstdint>
#include <vector>

class LeaderboardScreen
{
public:
    static constexpr int s_iBoardCount = 46;

    // One best lap to go on the board of a race (circuit) and path (track).
    struct ScoreUpload
    {
        std::uint32_t m_uTime; // milliseconds
        std::uint32_t m_uPlayer;
        std::uint32_t m_uRace;
        std::uint32_t m_uPath;
    };

    LeaderboardScreen(const LeaderboardScreen&) = delete;
    LeaderboardScreen& operator=(const LeaderboardScreen&) = delete;
    // Clears g_pLeaderboardScreen when it names this screen.
    ~LeaderboardScreen();

    // CV_E_FAILED when the screen exists; otherwise makes it, stores it in g_pLeaderboardScreen and returns
    // Build's result (the screen stays when Build fails).
    static int CreateInstance();
    // CV_E_FAILED without a screen; otherwise Shutdown, whose failure is returned with the screen kept; on 0
    // the screen is deleted and g_pLeaderboardScreen cleared.
    static int DestroyInstance();

    // CV_E_FAILED when the online services exist; otherwise makes the Steam online services, stores them in
    // g_pOnlineServices and initialises them with the 46 board names: their result.
    int Build();
    // CV_E_FAILED without online services; otherwise stops them (a failure is returned and they are kept),
    // then deletes them and clears g_pOnlineServices: 0.
    int Shutdown();

    // Opens the boards of a race (circuit) and path (track); the flag says the race-mode screen opened it, so
    // that the front end goes back there once the screen has closed. No board page is shown.
    void Open(std::uint32_t uCircuit, std::uint32_t uTrack, bool bFromModeScreen);
    // The screen's frame while it is open; nothing otherwise.
    void Update() {}
    void Close() { m_bOpen = false; }
    bool IsOpen() const { return m_bOpen; }
    bool IsOpenedFromModeScreen() const { return m_bReturnToModeSelection; }
    ShadowedLabel& GetCircuitLabel() { return m_xCircuitLabel; }
    ShadowedLabel& GetTrackLabel() { return m_xTrackLabel; }
    // Hands a best lap of the signed-in user to the online services for the board of its race and path (one
    // int32 column); a time of 0 (none) or past the int32 range sends nothing. Each upload is also kept here
    // as a record.
    void UploadScore(std::uint32_t uTime, std::uint32_t uPlayer, std::uint32_t uRace, std::uint32_t uPath);
    const std::vector<ScoreUpload>& GetPendingUploads() const { return m_vPendingUploads; }
    // The board of a race (circuit) and path (track): the circuit's first board plus the track.
    static int GetBoardOfTrack(std::uint32_t uCircuit, std::uint32_t uTrack);

    // Board 0 to 45: "STATS_VIEW_LEADERBOARD_SPRINT01_A" ... "STATS_VIEW_LEADERBOARD_CROSS06_E".
    static const char* GetBoardName(int iBoard);

private:
    // The new screen is g_pLeaderboardScreen.
    LeaderboardScreen();

    bool m_bOpen = false;
    bool m_bReturnToModeSelection = false;
    ShadowedLabel m_xCircuitLabel;
    ShadowedLabel m_xTrackLabel;
    std::vector<ScoreUpload> m_vPendingUploads;
};

extern LeaderboardScreen* g_pLeaderboardScreen;
