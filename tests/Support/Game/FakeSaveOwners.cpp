/*
 * Stands in for the two owners of saved data, so that a test can see which save operations ran, in
 * which order and on which block. Each logged operation first appends its name to m_vCalls, with
 * the player's number where it has one. The write operations put known values at the offsets of
 * GwSaveData, and the read operations keep what they find there for the test to compare.
 */
#include "tests/Support/Game/FakeSaveOwners.h"

#include "Sources/Save/GwSaveData.h"

void FakeRaceProfile::WriteProfileData(GwByteBlock oRacePart, int iPlayer)
{
    m_vCalls.push_back("WriteProfileData " + std::to_string(iPlayer));
    // The value tells the players apart: player 0 writes 5000 and player 1 writes 5001.
    oRacePart.WriteU32(GwSaveData::s_uOffsetBestTimes, BestTime(iPlayer));
}

void FakeRaceProfile::ReadProfileData(const GwByteBlock& oRacePart, int iPlayer)
{
    m_vCalls.push_back("ReadProfileData " + std::to_string(iPlayer));
    oRacePart.ReadU32(GwSaveData::s_uOffsetBestTimes, m_uReadBestTime);
    // Kept so that a test can check which part of the record was handed over, and not only its
    // content.
    m_uReadOrigin = oRacePart.GetOrigin();
    m_uReadSize = oRacePart.GetSize();
}

void FakeRaceProfile::ResetCustomColors(int iPlayer)
{
    m_vCalls.push_back("ResetCustomColors " + std::to_string(iPlayer));
}

FakeRaceProfile::ColorSet FakeRaceProfile::GetColorSet(int iPlayer, int iTruckModel) const
{
    ColorSet aColors{};
    for (int i = 0; i < s_iColorSetSize; ++i)
    {
        // Each entry gets a value of its own: player 1, model 2, entry 3 gives 100 + 20 + 1.5 =
        // 121.5.
        aColors[i] = ColorValue(iPlayer, iTruckModel, i);
    }
    return aColors;
}

void FakeRaceProfile::WriteKeyBindings(GwByteBlock oOptionsPart)
{
    m_vCalls.push_back("WriteKeyBindings");
    for (int i = 0; i < 16; ++i)
    {
        // Each key code takes four bytes, so key 3 lies 12 bytes past the start of the key codes.
        // ReadKeyBindings uses the same layout.
        oOptionsPart.WriteU32(GwSaveData::s_uOffsetKeyCodes + 4 * i, m_aActiveKeys[i]);
    }
}

void FakeRaceProfile::ReadKeyBindings(const GwByteBlock& oOptionsPart)
{
    m_vCalls.push_back("ReadKeyBindings");
    for (int i = 0; i < 16; ++i)
    {
        oOptionsPart.ReadU32(GwSaveData::s_uOffsetKeyCodes + 4 * i, m_aActiveKeys[i]);
    }
}

void FakeRaceProfile::ResetKeyBindings()
{
    m_vCalls.push_back("ResetKeyBindings");
    m_aActiveKeys = GwSaveData::s_aDefaultKeyCodes;
}

void FakeChampionshipSave::ResetSaveData(GwByteBlock oBlock)
{
    m_vCalls.push_back("ResetSaveData");
    m_uBlockSize = oBlock.GetSize();
    // Writes only the current championship, as the recognisable index 4; the rest of the block is
    // left as it came.
    oBlock.WriteI32(GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockCurrentChampionship,
                    s_iResetIndex);
}

void FakeChampionshipSave::FillSaveData(GwByteBlock oBlock)
{
    m_vCalls.push_back("FillSaveData");
    m_uBlockSize = oBlock.GetSize();
    oBlock.WriteI32(GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockCredits, m_iCredits);
}

void FakeChampionshipSave::ApplySaveData(const GwByteBlock& oBlock)
{
    m_vCalls.push_back("ApplySaveData");
    m_uBlockSize = oBlock.GetSize();
    // Reads from the offset that FillSaveData writes to, so credits that were filled in come back
    // through the same block.
    oBlock.ReadI32(GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockCredits, m_iCredits);
}
