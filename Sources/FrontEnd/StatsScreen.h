#pragma once
// The player statistics screen, opened from the main menu, the championship menus and the pause menu: three
// pages (the whole game, the championship, online play) of one local player's statistics, turned with Left
// and Right (wrapping) and left with Cancel. While it is open it takes the GUI's input and counts as an open
// overlay, so that the menus and driving wait. The race manager builds it and owns it; main thread.

#include "Corvane/Qel/QelGuiInputHandler.h"
#include "Sources/FrontEnd/OverlayScreen.h"
#include "Sources/FrontEnd/ShadowedLabel.h"

#include <array>
#include <string>

namespace Corvane::Graphics
{
class HudTextLabel;
}

struct PlayerStatistics;

class StatsScreen : public OverlayScreen, public Corvane::QelGuiInputHandler
{
public:
    enum StatsPage
    {
        E_STATS_PAGE_GLOBAL = 0,
        E_STATS_PAGE_CHAMPIONSHIP = 1,
        E_STATS_PAGE_ONLINE = 2,
        E_STATS_PAGE_COUNT = 3,
    };
    static constexpr const char* s_szMovie = "DATA:/GUI/FLASH/MENUS/POPUP_STATISTICS.FLS";
    static constexpr const char* s_szSelectorMovie = "DATA:/GUI/FLASH/MENUS/SUBMENU_ELEMENT_SELECTION.FLS";
    static constexpr int s_iLineCount = 7;

    StatsScreen() = default;
    // The screen stops (a pending fill or close is dropped) and leaves the HUD.
    ~StatsScreen() override;

    // Loads the page and its selector, binds the title and the seven lines, hidden: 0, or the failing load's
    // code, 0x10000 for a missing title or value label (the screen then has no page and cannot open).
    int Create();
    // The local player (pad index) whose input opened the screen in a race.
    int GetPlayer() const { return m_iPlayer; }
    void SetPlayer(int iPlayer) { m_iPlayer = iPlayer; }
    // Takes the GUI's input, counts as an open overlay and shows the game page; pOnClosed runs once the
    // screen has closed. Opened already, it only shows the game page again (the overlay counts once).
    void Open(const Callback& pOnClosed);
    // Moves the page out; once out the screen hides, gives the input back, no longer counts as an overlay
    // and runs the callback of Open. Nothing while closed or closing.
    void Close();
    // The page turns and the close, taken only while the page is at rest (not moving in or out).
    void MoveLeft();
    void MoveRight();
    void Cancel();
    // Left, Right and Cancel pressed on any pad.
    void UpdateInput() override;

    StatsPage GetPage() const { return m_ePage; }
    bool IsOpen() const { return m_bOpen; }

    // The truck model (0-5) with the most races, the lower one on equal counts; -1 without races.
    static int GetMostUsedTruck(const PlayerStatistics& oStats);
    // The circuit-name number (offset from the first circuit's name key) and the path of the race with the
    // most runs, the earlier one on equal counts; both -1 without races.
    static void GetMostPlayedCircuitTrack(const PlayerStatistics& oStats, int& iCircuitName, int& iPath);
    // A page's line texts: the title key of each line in use and the value shown.
    struct PageLine
    {
        const char* m_szTitleKey;
        std::u16string m_sValue;
    };
    static std::array<PageLine, s_iLineCount> BuildPage(StatsPage ePage, const PlayerStatistics& oStats,
                                                        int& iLineCount);

private:
    struct StatsLine
    {
        Corvane::Graphics::FlashRenderer* m_pClip = nullptr; // the line's symbol, not owned
        Corvane::Graphics::HudTextLabel* m_pTitle = nullptr; // its "TXT_Title", not owned
        ShadowedLabel m_xValue;                              // its "TXT_Results"
    };

    void ShowPage(StatsPage ePage);
    // Writes the page's texts; the end of a page change's move out.
    int FillPage();
    // The end of Close's move out.
    int OnCloseDone();
    bool IsAtRest() const;
    int BindSelector();
    int BindLines();

    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pSelectorRenderer;
    std::array<Corvane::Graphics::HudTextLabel*, 3> m_apSelectorLabels{};
    ShadowedLabel m_xTitle;
    std::array<StatsLine, s_iLineCount> m_axLines;
    StatsPage m_ePage = E_STATS_PAGE_GLOBAL;
    bool m_bOpen = false;    // from Open to the end of the close
    bool m_bClosing = false; // Close's move out runs
    int m_iPlayer = 0;
};
