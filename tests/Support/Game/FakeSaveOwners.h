#pragma once
// The race manager and the championship manager as the save record sees them: the game's own classes, so
// reached through their globals while they live, whose save operations log the calls they get, write
// recognisable values and keep what they were given.

#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Race/GwRaceManager.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FakeRaceProfile : public GwRaceManager
{
public:
    // Best time of circuit 0, track 0 as written for a player.
    static std::uint32_t BestTime(int iPlayer) { return 5000u + static_cast<std::uint32_t>(iPlayer); }
    // The value of colour set entry i of a player's truck model.
    static float ColorValue(int iPlayer, int iModel, int i)
    {
        return iPlayer * 100.0f + iModel * 10.0f + i * 0.5f;
    }

    void WriteProfileData(GwByteBlock oRacePart, int iPlayer) override;
    void ReadProfileData(const GwByteBlock& oRacePart, int iPlayer) override;
    void ResetCustomColors(int iPlayer) override;
    int GetColorPresetCount(int iTruckModel) const override { return iTruckModel + 2; }
    ColorSet GetColorSet(int iPlayer, int iTruckModel) const override;
    void WriteKeyBindings(GwByteBlock oOptionsPart) override;
    void ReadKeyBindings(const GwByteBlock& oOptionsPart) override;
    void ResetKeyBindings() override;

    std::vector<std::string> m_vCalls;
    std::array<std::uint32_t, 16> m_aActiveKeys{};
    std::uint32_t m_uReadBestTime = 0; // circuit 0, track 0 of the last ReadProfileData
    std::size_t m_uReadOrigin = 0;
    std::size_t m_uReadSize = 0;
};

class FakeChampionshipSave : public GwChampionshipManager
{
public:
    static constexpr std::int32_t s_iResetIndex = 4;

    void ResetSaveData(GwByteBlock oBlock) override;
    void FillSaveData(GwByteBlock oBlock) override;
    void ApplySaveData(const GwByteBlock& oBlock) override;

    std::vector<std::string> m_vCalls;
    std::int32_t m_iCredits = 0;
    std::size_t m_uBlockSize = 0;
};
