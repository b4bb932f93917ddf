#pragma once
// The race rules of the showroom's test drive on its fixed circuit: the showroom cars instead of the
// usual racers, the first-screen overlay through the intro, the cars held through the countdown, no
// close-up before the start, the music on the bus the close-up pauses (the player may mute it), and no
// finish: the car drives on until the level is left. Owned by the test-drive level's race actor; runs in
// the race's Manage slot; its editor properties are its ancestors'.

#include "Corvane/Audio/BusSounds.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Showroom/HvFirstScreen.h"

#include <string>

class HvRace : public GwRace
{
    CV_COMPONENT_RECORD(HvRace, GwRace);

public:
    // The bus that carries the music and that a close-up pauses.
    static constexpr int s_iMusicBus = 2;

    HvRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~HvRace() override;

    // The framework's, then outside the editor no laps and the first-screen overlay.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The race manager spawns the showroom cars.
    int SpawnRacers() override;
    // The music on the music bus, looping.
    void PlayRaceSound() override;
    void UpdateInGameMenuBlock() override {}
    // The first car handed back to the player when the computer drives it, then the framework's
    // preparation.
    bool PrepareRace() override;
    void FinishRace() override {}

    // The test drive's state for the GUI dump: the cars with their models and choices, the first car's
    // driving, boost, blur and clock, the music, the pause counter, the showroom's remembered choices and
    // the close-up of player 0's camera.
    void AppendGuiDump(std::string& sOut) const;

    Corvane::Audio::BusSounds::Handle GetMusic() const { return m_hMusic; }
    const HvFirstScreen& GetFirstScreen() const { return m_oFirstScreen; }

    bool m_bMusicMuted = false; // the player muted the music (the car toggles it)

private:
    // States 1 and 2: no close-up survives into the start; through the countdown the cars keep no speed.
    void HoldCars(bool bCountdown);
    void ApplyMute();
    void HandBackFirstCar();

    HvFirstScreen m_oFirstScreen;
    Corvane::Audio::BusSounds::Handle m_hMusic = 0;
};
