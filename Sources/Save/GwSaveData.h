#pragma once
// One player's save record: 41,640 bytes framed by "GWST" and "GWEN", version 1, laid out at fixed
// little-endian offsets. The profile GwSave owns one per local player; the record resets itself, collects
// its contents from the running game and gives them back. Main thread, outside the frame slots.

#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/TruckKeyBindings.h"

#include <array>
#include <cstddef>
#include <cstdint>

class GwSaveData
{
public:
    static constexpr std::size_t s_uSize = 41640;
    static constexpr std::uint32_t s_uVersion = 1;
    static constexpr int s_iCircuits = 13;
    static constexpr int s_iTracks = 9;
    static constexpr int s_iTruckModels = 6;
    static constexpr int s_iUpgradeSlots = 28;
    static constexpr int s_iPaintColors = 3;
    static constexpr int s_iKeyCodes = 16;
    static constexpr std::uint32_t s_uMaxVolume = 12;
    static constexpr std::uint32_t s_uMaxVibration = 20;
    // The largest step a gain is made of: full vibration, and a volume a little above full gain (a stored
    // volume may go beyond its 12 steps and play louder, up to this).
    static constexpr std::uint32_t s_uLargestStep = 20;

    // Offsets in the record.
    static constexpr std::size_t s_uOffsetStartTag = 0;
    static constexpr std::size_t s_uOffsetVersion = 4;
    static constexpr std::size_t s_uOffsetBestTimes = 8;          // 13 x 9 32-bit times, row by row; 0 = none
    static constexpr std::size_t s_uOffsetEquippedUpgrades = 476; // 6 x 28 ranks, one byte each
    static constexpr std::size_t s_uOffsetBoughtUpgrades = 644;   // 6 x 28 bytes, bit r = rank r bought
    static constexpr std::size_t s_uOffsetColorPresets = 812;     // one byte per truck model
    static constexpr std::size_t s_uOffsetPaintMasks = 818;       // one byte per truck model
    static constexpr std::size_t s_uOffsetPaintP = 824;           // Vector4 of model i, colour k: +48i +16k
    static constexpr std::size_t s_uOffsetPaintQ = 1112;
    static constexpr std::size_t s_uOffsetReserved = 1400; // neither read nor written by the game
    static constexpr std::size_t s_uOffsetVolumeBus2 = 1404;
    static constexpr std::size_t s_uOffsetVolumeBus1 = 1408;
    static constexpr std::size_t s_uOffsetVolumeBus0 = 1412;
    static constexpr std::size_t s_uOffsetVibration = 1416;
    static constexpr std::size_t s_uOffsetKeyCodes = 1420; // code k is bound to input event 100 + k
    static constexpr std::size_t s_uOffsetProgress = 1484;
    static constexpr std::size_t s_uOffsetStatistics = 1560;
    static constexpr std::size_t s_uOffsetChampionship = 2104;
    static constexpr std::size_t s_uOffsetEndTag = 41636;

    // The parts that their owners fill.
    static constexpr std::size_t s_uRacePartSize = s_uOffsetReserved - s_uOffsetBestTimes;
    static constexpr std::size_t s_uOptionsPartSize = s_uOffsetProgress - s_uOffsetVolumeBus2;
    static constexpr std::size_t s_uProgressSize = s_uOffsetStatistics - s_uOffsetProgress;
    static constexpr std::size_t s_uStatisticsSize = s_uOffsetChampionship - s_uOffsetStatistics;
    static constexpr std::size_t s_uChampionshipSize = s_uOffsetEndTag - s_uOffsetChampionship;

    // The championship block, offsets from its start.
    static constexpr int s_iChampionships = 20;
    static constexpr int s_iChampionshipRaces = 10;
    static constexpr int s_iRaceResults = 10;
    static constexpr int s_iStandings = 10;
    static constexpr int s_iRewards = 10;
    static constexpr std::int32_t s_iRewardTypeEmpty = 7;
    static constexpr std::size_t s_uChampionshipRecordSize = 1976;
    static constexpr std::size_t s_uChampionshipRaceSize = 168;
    static constexpr std::size_t s_uBlockCurrentChampionship = 0;
    static constexpr std::size_t s_uBlockChampionships = 4;
    static constexpr std::size_t s_uBlockPlayerTruck = 39524;
    static constexpr std::size_t s_uBlockCredits = 39528;
    // A championship record, offsets from its start.
    static constexpr std::size_t s_uChampionshipId = 0;
    static constexpr std::size_t s_uChampionshipCurrentRace = 4;
    static constexpr std::size_t s_uChampionshipBestRank = 8;
    static constexpr std::size_t s_uChampionshipPlatinum = 12;
    static constexpr std::size_t s_uChampionshipLocked = 13;
    static constexpr std::size_t s_uChampionshipRaces = 16; // {Id, pending unlock, 10 x 4 results}
    static constexpr std::size_t s_uChampionshipStandingsBefore = 1696; // 10 pairs of 32-bit values
    static constexpr std::size_t s_uChampionshipStandingsAfter = 1776;
    static constexpr std::size_t s_uChampionshipRewards = 1856; // 10 x {amount, index, type}

    // The race manager's default keyboard codes (DirectInput numbering, 0 = unbound).
    static constexpr std::array<std::uint32_t, s_iKeyCodes> s_aDefaultKeyCodes =
        TruckKeyBindings::s_aDefaultKeys;

    // The tags and version 1, no best times, every championship slot empty.
    GwSaveData();

    // True when the version is 1 and both tags match; nothing else is tested.
    bool IsValid() const;
    // The defaults of a new player (0 or 1); for player 0 also the championship block and the volumes.
    void ResetToDefaults(int iPlayer);
    // Fills the record from the running game; the championship block only for player 0.
    void ReadFromGame(int iPlayer);
    // Gives the record to the running game; key bindings, championship and volumes only for player 0.
    void ApplyToGame(int iPlayer) const;
    // Every field of the other record; the reserved bytes stay.
    void CopyFrom(const GwSaveData& oOther);
    // Takes exactly s_uSize bytes as the record; any other size is refused and changes nothing.
    bool SetBytes(const std::uint8_t* pBytes, std::size_t uSize);

    const std::uint8_t* GetBytes() const { return m_aBytes.data(); }
    GwByteBlock GetBlock() { return GwByteBlock(m_aBytes.data(), m_aBytes.size()); }
    GwByteBlock GetBlock() const { return GwByteBlock(m_aBytes.data(), m_aBytes.size()); }

    // A stored step as a gain: step / full scale (volumes s_uMaxVolume, vibration s_uMaxVibration). Steps
    // above the full scale give a gain above 1, up to s_uLargestStep / full scale; a step with the top bit
    // set counts as 0.
    static float StepToGain(std::uint32_t uStep, std::uint32_t uFullScale);

    // Volume steps (12 is full volume) of the Lua buses: bus 0 at 1412, bus 1 at 1408, any other at 1404.
    std::uint32_t GetVolume(int iLuaBus) const;
    void SetVolume(int iLuaBus, std::uint32_t uVolume);
    // Vibration level step (20 is full strength).
    std::uint32_t GetVibration() const;
    void SetVibration(std::uint32_t uLevel);
    // Applies the three stored volumes to the audio driver, when one exists.
    void ApplyVolumes() const;

private:
    void ResetChampionshipBlock();
    void ResetRacePart(int iPlayer);
    void ResetKeyCodes(int iPlayer);

    std::array<std::uint8_t, s_uSize> m_aBytes{};
};
