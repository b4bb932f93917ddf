#pragma once
// The game's race rules: the framework's race plus the race modes (3 team racing, 4 elimination, 5 last
// truck running), the championship grid and the computer drivers' handicaps, the local players'
// achievements and driving statistics, best-lap records, and the in-race screens (background, Validate
// and Back prompts, the pad-controls popup). One per race level, on the actor "Race", owned by it; runs in
// Manage. The race manager keeps it as the current GwRace; the HUD, the engine class and Lua reach its
// prompts, popup and team ranks through it.

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/FrontEnd/GwHowToPlayPopup.h"
#include "Sources/FrontEnd/ShadowedLabel.h"

#include <array>
#include <cstdint>
#include <memory>

class GwRace : public RcRace
{
    CV_COMPONENT_RECORD(GwRace, RcRace);

public:
    using Renderer = Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>;

    static constexpr int s_iRaceModeTeams = 3;
    static constexpr int s_iRaceModeElimination = 4;
    static constexpr int s_iRaceModeLastTruck = 5;
    static constexpr int s_iMaxTeams = 16;
    static constexpr int s_iLocalPlayers = 2;

    // A racer of last truck running: how long it lasted and its place.
    struct Survivor
    {
        std::int32_t m_iSurvivalTime = 0; // ms of race time
        std::int32_t m_iPosition = 0;
        bool m_bInRace = true;
    };
    // Two team-mates of team racing and the team's place.
    struct Team
    {
        RcVehicle* m_pVehicle0 = nullptr;
        RcVehicle* m_pVehicle1 = nullptr;
        RcVehicleRaceStats* m_pRacer0 = nullptr;
        RcVehicleRaceStats* m_pRacer1 = nullptr;
        std::int32_t m_iRank = 0;
    };
    // What the race follows of a local player for the achievements and the best laps.
    struct PlayerRecord
    {
        RcVehicle* m_pVehicle = nullptr;
        RcVehicleRaceStats* m_pRacer = nullptr;
        float m_fDriftTimer = 0.0f; // s of drifting on the ground without a break
        std::uint8_t m_uPlayerIndex = 0;
        std::int32_t m_iGridIndex = 0;
        std::int32_t m_iFinalPlace = -1; // from 0; the HUD's results write it
        bool m_bFullBoostSeen = false;
        bool m_bBoostingFromFull = false;
        bool m_bHitWhileBoostingFromFull = false; // written by the truck's collisions
        bool m_bHitThisLap = false;               // written by the truck's collisions
        bool m_bMotorAlive = true;                // at the last racing frame: a death counts once
        // Where the truck was at the last racing frame: the vehicle's own last position is already this
        // frame's when the race runs, so the driven distance is measured from here.
        Corvane::Math::Vector3 m_vPreviousPosition;
        bool m_bPreviousPositionKnown = false;
    };

    GwRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The framework's start, then the in-race screens: the reverb, the pad-controls popup, the background
    // and the two prompts with their texts, all hidden; achievements are blocked in a race of the first
    // championship. The first failure is returned.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Racing, outside the editor, after the framework's frame: the race mode's rule, then each local
    // player's statistics and achievements. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The reverb off, the screens let go, the racers let go. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The race manager spawns the race's trucks.
    int SpawnRacers() override;
    // The framework's preparation, then the championship grid and handicaps, or the teams and the
    // computer drivers' handicaps, and the local players' records.
    bool PrepareRace() override;
    // The framework's passage, then the clean-lap achievement and the best-lap records of local players.
    void OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock) override;
    // The framework's passage, then the best-lap record of a local player who ends a point-to-point run.
    void OnEndLineCrossed(RcVehicleRaceStats* pRacer, int iClock) override;

    // The rank of the first team holding the vehicle; with none, the number of teams - 1.
    int GetTeamRank(const RcVehicle* pVehicle) const override;
    int GetTeamCount() const override { return m_iTeamCount; }
    const Team& GetTeam(int i) const { return m_aTeams[static_cast<std::size_t>(i)]; }
    const Survivor& GetSurvivor(int iSlot) const { return m_aSurvivors[static_cast<std::size_t>(iSlot)]; }
    int GetLocalPlayersInRace() const { return m_iLocalPlayersInRace; }
    // Null for a player other than 0 and 1.
    PlayerRecord* GetPlayerRecord(int iPlayer);
    // The place (from 0) last truck running gave the racer when it was eliminated; -1 for a racer of no
    // slot of the race.
    int GetEliminationPlace(const RcVehicleRaceStats& oRacer) const;

    // The screens the engine class drives while a menu is open over the race: the in-game background
    // ("DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS"), the Validate and Back (Cancel) prompts
    // ("DATA:/GUI/FLASH/INGAME/BOUTONS.FLS") with their label pairs, and the how-to-play popup. Each null
    // until built.
    Corvane::Graphics::FlashRenderer* GetBackground() const { return m_pBackground.Get(); }
    void SetBackground(const Renderer& pBackground) { m_pBackground = pBackground; }
    Corvane::Graphics::FlashRenderer* GetValidatePrompt() const { return m_pValidatePrompt.Get(); }
    Corvane::Graphics::FlashRenderer* GetCancelPrompt() const { return m_pCancelPrompt.Get(); }
    void SetPrompts(const Renderer& pValidate, const Renderer& pCancel);
    ShadowedLabel& GetValidateLabel() { return m_xValidateLabel; }
    ShadowedLabel& GetCancelLabel() { return m_xCancelLabel; }
    GwHowToPlayPopup* GetHowToPlayPopup() const { return m_pHowToPlayPopup.get(); }
    void SetHowToPlayPopup(std::unique_ptr<GwHowToPlayPopup> pPopup)
    {
        m_pHowToPlayPopup = std::move(pPopup);
    }

    // Set for a championship race of the first championship (Id 0): the race awards achievement 14 only.
    bool AreAchievementsBlocked() const { return m_bAchievementsBlocked; }
    void SetAchievementsBlocked(bool bBlocked) { m_bAchievementsBlocked = bBlocked; }

private:
    int BuildScreens();
    int BuildPrompt(Renderer& pPrompt, ShadowedLabel& xLabel, float fX, const char16_t* szGlyph,
                    const char* szTextKey);
    void PlaceChampionshipGrid();
    void PrepareField();
    void RecordPlayers();
    // In a solo time attack, the level's ghosts follow the player's truck.
    void BindGhosts();
    void UpdateLastTruckRunning();
    void UpdateTeams();
    void UpdateElimination();
    void UpdatePlayer(int iPlayer, float fFrameTime);
    void UpdateBoost(PlayerRecord& oRecord, int iPlayer);
    void UpdateDrift(PlayerRecord& oRecord, int iPlayer, float fFrameTime);
    void RecordBestLap(int iPlayer, const RcVehicleRaceStats& oRacer);

    std::array<Survivor, s_iMaxRacers> m_aSurvivors{};
    std::int32_t m_iLocalPlayersInRace = 0;
    std::array<Team, s_iMaxTeams> m_aTeams{};
    std::int32_t m_iTeamCount = 0;
    std::array<PlayerRecord, s_iLocalPlayers> m_aPlayers{};
    std::unique_ptr<GwHowToPlayPopup> m_pHowToPlayPopup;
    Renderer m_pBackground;
    Renderer m_pValidatePrompt;
    ShadowedLabel m_xValidateLabel;
    Renderer m_pCancelPrompt;
    ShadowedLabel m_xCancelLabel;
    bool m_bAchievementsBlocked = false;
};
