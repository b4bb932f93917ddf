/*
 * Pins the byte layout and the behaviour of one player's save record, 41,640 bytes between a start
 * tag and an end tag. The tests fill the record or the game, let the record reset itself, read the
 * game or apply itself to it, and then look at single offsets, at the engine, audio and input
 * objects, and at the calls two fakes have noted. Many offsets are literal numbers, so a field
 * that moves fails here even when the class's constants move with it. The audio driver and the
 * input manager are shared instances, so a test that judges them first sets known values.
 */
#include "Sources/Save/GwSaveData.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "tests/Support/Game/FakeSaveOwners.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Corvane::Audio::AudioDriver;
using Corvane::Core::DataCheck;
using Corvane::Input::InputManager;

namespace
{

// A failed read is reported with its offset and the test goes on. Googletest's ASSERT macros
// return without a value, so a helper that has a result has to use EXPECT.
std::uint32_t U32At(const GwSaveData& oRecord, std::size_t uOffset)
{
    std::uint32_t uValue = 0;
    EXPECT_TRUE(oRecord.GetBlock().ReadU32(uOffset, uValue)) << uOffset;
    return uValue;
}

// Keeps the bit pattern of the unsigned read: four bytes of FF, read as 4294967295, come out as
// -1, the value many fresh fields hold.
std::int32_t I32At(const GwSaveData& oRecord, std::size_t uOffset)
{
    return static_cast<std::int32_t>(U32At(oRecord, uOffset));
}

float FloatAt(const GwSaveData& oRecord, std::size_t uOffset)
{
    float fValue = 0.0f;
    EXPECT_TRUE(oRecord.GetBlock().ReadFloat(uOffset, fValue)) << uOffset;
    return fValue;
}

// Indexes the raw bytes without a range check, so uOffset must stay below s_uSize.
std::uint8_t U8At(const GwSaveData& oRecord, std::size_t uOffset)
{
    return oRecord.GetBytes()[uOffset];
}

// Works the start out from the class's constants, as a cross-check on the literal numbers of the
// layout test. Championship 2, for example, starts at 2108 + 2 * 1976 = 6060.
std::size_t ChampionshipRecord(int iChampionship)
{
    return GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockChampionships +
           iChampionship * GwSaveData::s_uChampionshipRecordSize;
}

class GwSaveDataTest : public GameFixture
{
protected:
    // Googletest builds a new fixture object for each test, so this record starts fresh every time
    // and carries no bytes over from another test.
    std::unique_ptr<GwSaveData> m_pRecord = std::make_unique<GwSaveData>();
};

} // namespace

// Every byte of a fresh record: the tags, the version, the championship defaults, zero elsewhere.
TEST_F(GwSaveDataTest, AFreshRecordHoldsItsDefaultsAtTheirOffsets)
{
    const GwSaveData& oRecord = *m_pRecord;
    // One flag per byte. The checks below flag the bytes they cover, and the loop at the end
    // demands zero from all the others, so padding and fields without a default of their own are
    // covered as well.
    std::vector<bool> vChecked(GwSaveData::s_uSize, false);
    auto Expect32 = [&](std::size_t uOffset, std::int32_t iValue)
    {
        EXPECT_EQ(I32At(oRecord, uOffset), iValue) << "offset " << uOffset;
        std::fill(vChecked.begin() + uOffset, vChecked.begin() + uOffset + 4, true);
    };
    auto Expect8 = [&](std::size_t uOffset, std::uint8_t uValue)
    {
        EXPECT_EQ(U8At(oRecord, uOffset), uValue) << "offset " << uOffset;
        vChecked[uOffset] = true;
    };
    EXPECT_EQ(std::memcmp(oRecord.GetBytes(), "GWST", 4), 0);
    EXPECT_EQ(std::memcmp(oRecord.GetBytes() + 41636, "GWEN", 4), 0);
    std::fill(vChecked.begin(), vChecked.begin() + 4, true);
    std::fill(vChecked.begin() + 41636, vChecked.end(), true);
    Expect32(4, 1);
    // The championship block starts here with its index, followed by 20 records of 1976 bytes.
    // They end at 2108 + 20 * 1976 = 41628, which is 2104 + 39524, so the truck and the credits
    // fill the last 8 bytes before the end tag at 41636.
    Expect32(2104, -1);
    Expect32(2104 + 39524, -1); // the player's truck
    Expect32(2104 + 39528, 0);  // credits
    for (int iChampionship = 0; iChampionship < 20; ++iChampionship)
    {
        const std::size_t uRecord = 2108 + iChampionship * 1976u;
        // Ties the literal layout to the class's constants. The test stops at a mismatch, because
        // the checks that follow would look in the wrong places.
        ASSERT_EQ(uRecord, ChampionshipRecord(iChampionship));
        Expect32(uRecord + 0, -1);
        Expect32(uRecord + 4, -1);
        Expect32(uRecord + 8, -1);
        // These two fields are one byte each. Bytes 14 and 15 stay unflagged, so the last loop
        // expects zeros there before the races begin at 16.
        Expect8(uRecord + 12, 0);
        Expect8(uRecord + 13, 1);
        for (int iRace = 0; iRace < 10; ++iRace)
        {
            // Ten races of 168 bytes reach from 16 to 1696. Each has two 4-byte values and then 40
            // results: 8 + 40 * 4 = 168.
            const std::size_t uRace = uRecord + 16 + iRace * 168u;
            Expect32(uRace, -1);
            Expect32(uRace + 4, 0);
            for (std::size_t uResult = uRace + 8; uResult < uRace + 168; uResult += 4)
            {
                Expect32(uResult, -1);
            }
        }
        // The 40 standings fill 1696 to 1856, and the ten rewards of 12 bytes after them end at
        // 1856 + 120 = 1976, exactly the size of a championship record.
        for (std::size_t uStanding = uRecord + 1696; uStanding < uRecord + 1856; uStanding += 4)
        {
            Expect32(uStanding, -1);
        }
        for (int iReward = 0; iReward < 10; ++iReward)
        {
            const std::size_t uReward = uRecord + 1856 + iReward * 12u;
            Expect32(uReward, 0);
            Expect32(uReward + 4, -1);
            Expect32(uReward + 8, 7);
        }
    }
    for (std::size_t uOffset = 0; uOffset < GwSaveData::s_uSize; ++uOffset)
    {
        if (!vChecked[uOffset])
        {
            // Ends the test at the first wrong byte; a shifted layout could otherwise print
            // thousands of messages.
            ASSERT_EQ(U8At(oRecord, uOffset), 0) << "offset " << uOffset;
        }
    }
    EXPECT_TRUE(oRecord.IsValid());
}

TEST_F(GwSaveDataTest, OnlyTheVersionAndBothTagsMakeARecordValid)
{
    struct Case
    {
        const char* szName;
        std::size_t uOffset;
        std::vector<std::uint8_t> vBytes;
        bool bValid;
    };
    // Each case changes one place in a fresh, valid record. Numbers are stored low byte first, so
    // the bytes 0 0 0 1 are version 16777216 and not 1. The fields between the tags are not judged
    // by IsValid: a volume past the scale is accepted here and limited only when it is applied.
    const Case aCases[] = {
        {"version 2", 4, {2, 0, 0, 0}, false},
        {"version 1 in the high byte", 4, {0, 0, 0, 1}, false},
        {"start tag misspelt", 0, {'G', 'W', 'S', 'X'}, false},
        {"start tag in lower case", 0, {'g', 'w', 's', 't'}, false},
        {"end tag misspelt", 41636, {'G', 'W', 'E', 'M'}, false},
        {"reserved bytes", 1400, {1, 2, 3, 4}, true},
        {"championship index", 2104, {0x7F, 0x7F, 0x7F, 0x7F}, true},
        {"volumes past the scale", 1404, {0xFF, 0xFF, 0xFF, 0xFF}, true},
    };
    for (const Case& oCase : aCases)
    {
        GwSaveData oRecord;
        oRecord.GetBlock().WriteBytes(oCase.uOffset, oCase.vBytes.data(), oCase.vBytes.size());
        EXPECT_EQ(oRecord.IsValid(), oCase.bValid) << oCase.szName;
    }
}

TEST_F(GwSaveDataTest, SetBytesTakesExactlyOneRecordAndCopyFromLeavesTheReservedBytes)
{
    std::vector<std::uint8_t> vBytes(GwSaveData::s_uSize);
    for (std::size_t i = 0; i < vBytes.size(); ++i)
    {
        // 7 and 256 share no factor, so the pattern runs through all 256 byte values before it
        // repeats, and a copy shifted by a few bytes would not match. Byte 0 is 3 and not a 'G',
        // so this also shows that SetBytes and CopyFrom take contents that IsValid would refuse.
        vBytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    for (const std::size_t uSize : {std::size_t(0), GwSaveData::s_uSize - 1, GwSaveData::s_uSize + 1})
    {
        std::vector<std::uint8_t> vOther(uSize, 0x55);
        // A block of the wrong size must be refused before anything is written: the 0x55 bytes
        // would destroy the start tag, so a record that is still valid shows that its frame was
        // not touched.
        EXPECT_FALSE(m_pRecord->SetBytes(vOther.data(), vOther.size())) << uSize;
        EXPECT_TRUE(m_pRecord->IsValid()) << uSize;
    }
    EXPECT_FALSE(m_pRecord->SetBytes(nullptr, GwSaveData::s_uSize));

    auto pSource = std::make_unique<GwSaveData>();
    ASSERT_TRUE(pSource->SetBytes(vBytes.data(), vBytes.size()));
    EXPECT_EQ(std::memcmp(pSource->GetBytes(), vBytes.data(), vBytes.size()), 0);
    // The target gets its own mark in the reserved bytes 1400 to 1403, where the source holds the
    // pattern (0x4B first). Only with different contents can the checks tell a kept byte from a
    // copied one.
    m_pRecord->GetBlock().WriteU32(1400, 0xDEADBEEFu);
    m_pRecord->CopyFrom(*pSource);
    EXPECT_EQ(U32At(*m_pRecord, 1400), 0xDEADBEEFu);
    EXPECT_EQ(std::memcmp(m_pRecord->GetBytes(), vBytes.data(), 1400), 0);
    EXPECT_EQ(std::memcmp(m_pRecord->GetBytes() + 1404, vBytes.data() + 1404, vBytes.size() - 1404), 0);
}

TEST_F(GwSaveDataTest, LuaBusesMapOntoTheirVolumeFields)
{
    struct Case
    {
        int iLuaBus;
        std::size_t uOffset;
    };
    // The fields lie in the reverse order of the bus numbers. Numbers without a field of their
    // own, here 7 and -1, share the field of bus 2, for writing and reading alike.
    const Case aCases[] = {{0, 1412}, {1, 1408}, {2, 1404}, {7, 1404}, {-1, 1404}};
    for (const Case& oCase : aCases)
    {
        GwSaveData oRecord;
        oRecord.SetVolume(oCase.iLuaBus, 9);
        EXPECT_EQ(U32At(oRecord, oCase.uOffset), 9u) << oCase.iLuaBus;
        EXPECT_EQ(oRecord.GetVolume(oCase.iLuaBus), 9u) << oCase.iLuaBus;
    }
    m_pRecord->SetVibration(13);
    EXPECT_EQ(U32At(*m_pRecord, 1416), 13u);
}

TEST_F(GwSaveDataTest, ResetForThePlayersWithoutOwnersKeepsToTheRecordsOwnDefaults)
{
    AudioDriver& oDriver = AudioDriver::CreateInstance();
    // Driver and pad start away from their defaults, so the 1.0 expected below has to come from
    // the reset. It applies what it stores: 12 volume steps are a gain of 1, and 20 vibration
    // steps a scale of 1.
    oDriver.SetMasterVolume(0.25f);
    InputManager::GetInstance().SetVibrationScale(0, 0.5f);
    // Junk goes over the race block (8 to 1400) and over progress and statistics (1484 to 1484 +
    // 620 = 2104). The zeros found afterwards were therefore written by the reset and are not left
    // from construction.
    m_pRecord->GetBlock().Fill(8, 1392, 0x11);
    m_pRecord->GetBlock().Fill(1484, 620, 0x22);
    m_pRecord->GetBlock().WriteI32(2104, 3);
    m_pRecord->ResetToDefaults(0);

    EXPECT_EQ(U32At(*m_pRecord, 1404), 12u);
    EXPECT_EQ(U32At(*m_pRecord, 1408), 12u);
    EXPECT_EQ(U32At(*m_pRecord, 1412), 12u);
    EXPECT_EQ(U32At(*m_pRecord, 1416), 20u);
    EXPECT_FLOAT_EQ(oDriver.GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(InputManager::GetInstance().GetVibrationScale(0), 1.0f);
    for (std::size_t uOffset = 8; uOffset < 1400; ++uOffset)
    {
        ASSERT_EQ(U8At(*m_pRecord, uOffset), 0) << uOffset;
    }
    // Nothing won, and no first truck chosen (the engine's counter 5, at 1496 in the record).
    EXPECT_EQ(I32At(*m_pRecord, 1496), -1);
    for (std::size_t uOffset = 1484; uOffset < 2104; ++uOffset)
    {
        // The -1 of the truck choice is four bytes of FF; all else in progress and statistics is
        // zero.
        ASSERT_EQ(U8At(*m_pRecord, uOffset), uOffset >= 1496 && uOffset < 1500 ? 0xFF : 0) << uOffset;
    }
    for (int iKey = 0; iKey < 16; ++iKey)
    {
        EXPECT_EQ(U32At(*m_pRecord, 1420 + 4 * iKey), GwSaveData::s_aDefaultKeyCodes[iKey]) << iKey;
    }
    EXPECT_EQ(I32At(*m_pRecord, 2104), -1); // without a championship manager, the record's own fresh block
    // The 39,532 bytes from 2104 end right at the end tag, so the whole championship block is
    // compared, and the index 3 written above must be gone.
    EXPECT_EQ(std::memcmp(m_pRecord->GetBytes() + 2104, GwSaveData().GetBytes() + 2104, 39532), 0);
}

TEST_F(GwSaveDataTest, ResetAsksTheOwnersAndTakesTheDefaultPaint)
{
    // The record is never handed these fakes; being alive is enough to make them the owners it
    // finds. They have to exist before the reset, or it falls back on its own defaults as in the
    // test above.
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    m_pRecord->ResetToDefaults(0);
    EXPECT_EQ(oRaces.m_vCalls, (std::vector<std::string>{"ResetCustomColors 0", "ResetKeyBindings"}));
    EXPECT_EQ(oChampionships.m_vCalls, (std::vector<std::string>{"ResetSaveData"}));
    EXPECT_EQ(oChampionships.m_uBlockSize, 39532u);
    EXPECT_EQ(I32At(*m_pRecord, 2104), FakeChampionshipSave::s_iResetIndex);
    for (int iModel = 0; iModel < 6; ++iModel)
    {
        EXPECT_EQ(U8At(*m_pRecord, 812 + iModel), iModel + 1) << iModel; // preset count - 1
        EXPECT_EQ(U8At(*m_pRecord, 818 + iModel), 0) << iModel;
        for (int iColor = 0; iColor < 3; ++iColor)
        {
            for (int iComponent = 0; iComponent < 4; ++iComponent)
            {
                // Each group holds 6 models with 3 colours of 4 floats, 288 bytes: one from 824 to
                // 1112, the other from 1112 to 1400. Model 2, colour 1, component 3 lies 96 + 16 +
                // 12 = 124 bytes into its group.
                const std::size_t uVector = 48 * iModel + 16 * iColor + 4 * iComponent;
                // On the owner's side the colours are nine values apart. For colour 1, values 9 to
                // 12 go to the group at 1112 and values 13 to 16 to the one at 824, so the later
                // values come first in the record. The ninth value of each colour goes to neither
                // group.
                EXPECT_EQ(FloatAt(*m_pRecord, 1112 + uVector),
                          FakeRaceProfile::ColorValue(0, iModel, 9 * iColor + iComponent));
                EXPECT_EQ(FloatAt(*m_pRecord, 824 + uVector),
                          FakeRaceProfile::ColorValue(0, iModel, 9 * iColor + 4 + iComponent));
            }
        }
    }
}

TEST_F(GwSaveDataTest, ResetForTheSecondPlayerLeavesTheChampionshipAndTheAudioAlone)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    AudioDriver& oDriver = AudioDriver::CreateInstance();
    oDriver.SetMasterVolume(0.25f);
    InputManager& oInput = InputManager::GetInstance();
    oInput.SetVibrationScale(0, 0.5f);
    oInput.SetVibrationScale(1, 0.5f);
    // The frame hook hands the first pad to the second player while the first one plays on the keyboard:
    // the second player's vibration is still the second pad's.
    const int iSlot = oInput.GetPlayerPad(1);
    oInput.SetPlayerPad(1, 0);
    m_pRecord->GetBlock().WriteI32(2104, 3);
    m_pRecord->ResetToDefaults(1);
    // The input manager is a shared instance, so the changed pad mapping is put back as soon as
    // the reset has run.
    oInput.SetPlayerPad(1, iSlot);
    EXPECT_TRUE(oChampionships.m_vCalls.empty());
    EXPECT_EQ(oRaces.m_vCalls, (std::vector<std::string>{"ResetCustomColors 1"}));
    EXPECT_EQ(I32At(*m_pRecord, 2104), 3);
    EXPECT_FLOAT_EQ(oDriver.GetMasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(oInput.GetVibrationScale(1), 1.0f);
    EXPECT_FLOAT_EQ(oInput.GetVibrationScale(0), 0.5f);
    // The second player's record still gets the default volumes; only the driver is left as it
    // was.
    EXPECT_EQ(U32At(*m_pRecord, 1404), 12u);
    EXPECT_EQ(U32At(*m_pRecord, 1416), 20u);
    EXPECT_EQ(U8At(*m_pRecord, 812), 1); // preset count - 1 of model 0
}

TEST_F(GwSaveDataTest, ReadAndApplyTalkToTheOwnersInOrderAndOnlyPlayerZeroCarriesTheChampionship)
{
    struct Case
    {
        int iPlayer;
        std::vector<std::string> vReadRaces;
        std::vector<std::string> vReadChampionships;
        std::vector<std::string> vApplyRaces;
        std::vector<std::string> vApplyChampionships;
    };
    // Reading takes the key bindings for both players, but applying gives them back for player 0
    // only, and before the profile data. The call lists are compared whole, so an extra call or a
    // changed order fails too.
    const Case aCases[] = {
        {0,
         {"WriteProfileData 0", "WriteKeyBindings"},
         {"FillSaveData"},
         {"ReadKeyBindings", "ReadProfileData 0"},
         {"ApplySaveData"}},
        {1, {"WriteProfileData 1", "WriteKeyBindings"}, {}, {"ReadProfileData 1"}, {}},
    };
    for (const Case& oCase : aCases)
    {
        FakeRaceProfile oRaces;
        FakeChampionshipSave oChampionships;
        oChampionships.m_iCredits = 1234;
        oRaces.m_aActiveKeys[3] = 77;
        auto pRecord = std::make_unique<GwSaveData>();
        pRecord->ReadFromGame(oCase.iPlayer);
        EXPECT_EQ(oRaces.m_vCalls, oCase.vReadRaces) << oCase.iPlayer;
        EXPECT_EQ(oChampionships.m_vCalls, oCase.vReadChampionships) << oCase.iPlayer;
        EXPECT_EQ(U32At(*pRecord, 8), FakeRaceProfile::BestTime(oCase.iPlayer));
        EXPECT_EQ(U32At(*pRecord, 1420 + 12), 77u);
        EXPECT_EQ(I32At(*pRecord, 2104 + 39528), oCase.iPlayer == 0 ? 1234 : 0);

        // Wipes what the fakes hold between reading and applying, so that the values found
        // afterwards can only have come back out of the record.
        oRaces.m_vCalls.clear();
        oChampionships.m_vCalls.clear();
        oChampionships.m_iCredits = 0;
        oRaces.m_aActiveKeys[3] = 0;
        pRecord->ApplyToGame(oCase.iPlayer);
        EXPECT_EQ(oRaces.m_vCalls, oCase.vApplyRaces) << oCase.iPlayer;
        EXPECT_EQ(oChampionships.m_vCalls, oCase.vApplyChampionships) << oCase.iPlayer;
        EXPECT_EQ(oRaces.m_uReadBestTime, FakeRaceProfile::BestTime(oCase.iPlayer));
        // The profile's owner works on a view of the race block alone: it starts at offset 8 and
        // is 1392 bytes long, which ends it at the reserved bytes.
        EXPECT_EQ(oRaces.m_uReadOrigin, 8u);
        EXPECT_EQ(oRaces.m_uReadSize, 1392u);
        EXPECT_EQ(oRaces.m_aActiveKeys[3], oCase.iPlayer == 0 ? 77u : 0u);
        EXPECT_EQ(oChampionships.m_iCredits, oCase.iPlayer == 0 ? 1234 : 0);
    }
}

TEST_F(GwSaveDataTest, ApplyingGivesTheVolumesToPlayerZerosDriverAndTheVibrationToEachPad)
{
    struct Case
    {
        int iPlayer;
        std::uint32_t uBus2, uBus1, uBus0, uVibration;
        float fMaster, fBuses24, fBus1, fPad;
    };
    // Volumes count in twelfths and vibration in twentieths: 6 steps give 0.5, 3 give 0.25, and a
    // vibration of 10 gives 0.5. The field of bus 2 sets the master gain, that of bus 1 the
    // driver's buses 2 and 4, and that of bus 0 the driver's bus 1. 2000000000 is below 2^31, so
    // it is held at 20 steps, while 0xFFFFFFFF has its top bit set and becomes 0.
    const Case aCases[] = {
        {0, 6, 3, 12, 10, 0.5f, 0.25f, 1.0f, 0.5f},
        {0, 0, 12, 0, 0, 0.0f, 1.0f, 0.0f, 0.0f},
        // Steps beyond the scale amplify up to 20 steps; a step with the top bit set (a negative one that
        // wrapped) is 0.
        {0, 24, 0xFFFFFFFFu, 18, 0x80000000u, 20.0f / 12.0f, 0.0f, 1.5f, 0.0f},
        {0, 2000000000u, 20, 0x7FFFFFFFu, 21, 20.0f / 12.0f, 20.0f / 12.0f, 20.0f / 12.0f, 1.0f},
        // The second player's record moves its own pad only.
        {1, 6, 6, 6, 5, 0.75f, 0.75f, 0.75f, 0.25f},
    };
    for (const Case& oCase : aCases)
    {
        AudioDriver& oDriver = AudioDriver::CreateInstance();
        // None of player 0's rows expects 0.75, so a gain that was not written shows up. In player
        // 1's row it is the value that has to survive.
        oDriver.SetMasterVolume(0.75f);
        for (int iBus = 1; iBus <= 4; ++iBus)
        {
            oDriver.SetBusVolume(iBus, 0.75f);
        }
        InputManager::GetInstance().SetVibrationScale(0, 0.75f);
        InputManager::GetInstance().SetVibrationScale(1, 0.75f);
        GwSaveData oRecord;
        oRecord.SetVolume(2, oCase.uBus2);
        oRecord.SetVolume(1, oCase.uBus1);
        oRecord.SetVolume(0, oCase.uBus0);
        oRecord.SetVibration(oCase.uVibration);
        oRecord.ApplyToGame(oCase.iPlayer);
        EXPECT_FLOAT_EQ(oDriver.GetMasterVolume(), oCase.fMaster) << oCase.uBus2;
        EXPECT_FLOAT_EQ(oDriver.GetBusVolume(2), oCase.fBuses24) << oCase.uBus1;
        EXPECT_FLOAT_EQ(oDriver.GetBusVolume(4), oCase.fBuses24) << oCase.uBus1;
        EXPECT_FLOAT_EQ(oDriver.GetBusVolume(1), oCase.fBus1) << oCase.uBus0;
        // No field of the record leads to the driver's bus 3, so it keeps its starting value in
        // every case.
        EXPECT_FLOAT_EQ(oDriver.GetBusVolume(3), 0.75f);
        EXPECT_FLOAT_EQ(InputManager::GetInstance().GetVibrationScale(oCase.iPlayer), oCase.fPad);
        EXPECT_FLOAT_EQ(InputManager::GetInstance().GetVibrationScale(1 - oCase.iPlayer), 0.75f);
        // Each case ends without a driver, which also sets the scene for the apply after the loop.
        AudioDriver::DestroyInstance();
    }
    // Without a driver the volumes stay in the record only.
    m_pRecord->ApplyToGame(0);
    EXPECT_EQ(AudioDriver::GetInstance(), nullptr);
}

TEST_F(GwSaveDataTest, APlayerOtherThanTheTwoLocalOnesIsReportedAndChangesNothing)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    for (const int iPlayer : {-1, 2, 3})
    {
        DataCheck::ClearReports();
        m_pRecord->ResetToDefaults(iPlayer);
        m_pRecord->ReadFromGame(iPlayer);
        m_pRecord->ApplyToGame(iPlayer);
        // One report for each of the three calls, counted from an empty list.
        EXPECT_EQ(DataCheck::GetReports().size(), 3u) << iPlayer;
    }
    EXPECT_TRUE(oRaces.m_vCalls.empty());
    EXPECT_TRUE(oChampionships.m_vCalls.empty());
    EXPECT_EQ(std::memcmp(m_pRecord->GetBytes(), GwSaveData().GetBytes(), GwSaveData::s_uSize), 0);
}

// Any bytes with the right frame are applied without harm; every other byte pattern is invalid.
TEST_F(GwSaveDataTest, RandomRecordsAreAppliedSafely)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    AudioDriver& oDriver = AudioDriver::CreateInstance();
    std::mt19937 oRandom(20240611u);
    std::vector<std::uint8_t> vBytes(GwSaveData::s_uSize);
    for (int iRun = 0; iRun < 50; ++iRun)
    {
        for (std::uint8_t& uByte : vBytes)
        {
            uByte = static_cast<std::uint8_t>(oRandom());
        }
        auto pRecord = std::make_unique<GwSaveData>();
        ASSERT_TRUE(pRecord->SetBytes(vBytes.data(), vBytes.size()));
        // The tags and the version make up a frame of 12 bytes, which these random bytes do not
        // hit. The seed is fixed, so the outcome is the same on every run.
        EXPECT_FALSE(pRecord->IsValid());
        // Puts a valid frame around the random contents. The length is given as 8 because the
        // version's zero bytes would end a C string early.
        std::memcpy(vBytes.data(), "GWST\x01\x00\x00\x00", 8);
        std::memcpy(vBytes.data() + 41636, "GWEN", 4);
        ASSERT_TRUE(pRecord->SetBytes(vBytes.data(), vBytes.size()));
        ASSERT_TRUE(pRecord->IsValid());
        // Alternates the players, so both pads meet random vibration steps; the driver takes its
        // volumes from the even runs only.
        pRecord->ApplyToGame(iRun % 2);
        // Steps inside the record are not range-tested, but no step gives more than 20 steps' gain.
        const float fLargestVolume = 20.0f / 12.0f;
        const float fLargestScale = 1.0f;
        EXPECT_GE(oDriver.GetMasterVolume(), 0.0f);
        EXPECT_LE(oDriver.GetMasterVolume(), fLargestVolume);
        EXPECT_GE(InputManager::GetInstance().GetVibrationScale(iRun % 2), 0.0f);
        EXPECT_LE(InputManager::GetInstance().GetVibrationScale(iRun % 2), fLargestScale);
    }
}

TEST_F(GwSaveDataTest, ProgressAndStatisticsSitAtTheirOffsetsWithTheCountersReordered)
{
    GwGameEngine oEngine;
    PlayerProgress& oProgress = oEngine.m_aPlayerProgress[1];
    // In the struct the values stand for counters 1 to 5, the six flags and the unlock list. The
    // record stores the counters in the order 1, 3, 2, 5, 4, and since all five differ, a swapped
    // pair is caught.
    oProgress = {11, 22, 33, 44, 3, {1, 0, 1, 0, 0, 1}, {}};
    oProgress.m_aUnlocked[0] = 1;
    oProgress.m_aUnlocked[49] = 1;
    PlayerStatistics& oStats = oEngine.m_aPlayerStats[1];
    oStats.m_fTimeSpentRacing = 12.5f;
    oStats.m_uRacesRun = 4;
    oStats.m_fDistanceDriven = 800.25f;
    oStats.m_uDeaths = 5;
    oStats.m_uEliminations = 6;
    oStats.m_aRacesPerTruckModel[5] = 7;
    oStats.m_aRacesPerCircuitTrack[0][1] = 8;
    oStats.m_aRacesPerCircuitTrack[12][8] = 9;
    oStats.m_uChampionshipProgress = 10;
    oStats.m_iCreditsEarned = -11;
    oStats.m_uOnlineWins = 12;
    m_pRecord->ReadFromGame(1);

    struct Case
    {
        std::size_t uOffset;
        std::int32_t iValue;
    };
    // The track table has nine columns and starts at 1604, so entry [12][8] lies at 1604 + 4 * (12
    // * 9 + 8) = 2068. The online wins at 2100 are the last four bytes before the championship
    // block.
    const Case aCases[] = {{1484, 11}, {1488, 33}, {1492, 22},  {1496, 3}, {1500, 44},
                           {1564, 4},  {1572, 5},  {1576, 6},   {1600, 7}, {1608, 8},
                           {2068, 9},  {2072, 10}, {2088, -11}, {2100, 12}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(I32At(*m_pRecord, oCase.uOffset), oCase.iValue) << oCase.uOffset;
    }
    EXPECT_EQ(FloatAt(*m_pRecord, 1560), 12.5f);
    EXPECT_EQ(FloatAt(*m_pRecord, 1568), 800.25f);
    EXPECT_EQ(std::vector<std::uint8_t>(m_pRecord->GetBytes() + 1504, m_pRecord->GetBytes() + 1510),
              (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(U8At(*m_pRecord, 1510), 1);
    EXPECT_EQ(U8At(*m_pRecord, 1559), 1);

    // Back into the engine field by field; the other player's records are not touched.
    const PlayerProgress oSavedProgress = oProgress;
    // oProgress and oStats are references into the engine, so copies have to be taken before the
    // lines below clear them. Comparing whole structs also covers the fields that were never set
    // here.
    const PlayerStatistics oSavedStats = oStats;
    oProgress = PlayerProgress();
    oStats = PlayerStatistics();
    oEngine.m_aPlayerProgress[0].m_iCounter1 = 99;
    m_pRecord->ApplyToGame(1);
    EXPECT_EQ(std::memcmp(&oProgress, &oSavedProgress, sizeof(oProgress)), 0);
    EXPECT_EQ(std::memcmp(&oStats, &oSavedStats, sizeof(oStats)), 0);
    EXPECT_EQ(oEngine.m_aPlayerProgress[0].m_iCounter1, 99);
}

TEST_F(GwSaveDataTest, AFirstTruckThatIsNoTruckModelLoadsAsNoneChosen)
{
    GwGameEngine oEngine;
    struct Case
    {
        std::int32_t iStored;
        std::int32_t iApplied;
    };
    // There are six truck models, 0 to 5, so 6 is the first number past the end. Anything outside
    // that range is applied as -1.
    const Case aCases[] = {{-1, -1}, {0, 0}, {5, 5}, {6, -1}, {-2, -1}, {0x7FFFFFFF, -1}};
    for (const Case& oCase : aCases)
    {
        m_pRecord->GetBlock().WriteI32(1496, oCase.iStored);
        // No case expects 2, so an apply that left the counter alone would fail.
        oEngine.m_aPlayerProgress[0].m_iCounter5 = 2;
        m_pRecord->ApplyToGame(0);
        EXPECT_EQ(oEngine.m_aPlayerProgress[0].m_iCounter5, oCase.iApplied) << oCase.iStored;
    }
}
