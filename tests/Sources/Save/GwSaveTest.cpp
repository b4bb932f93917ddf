/*
 * Tests the save profile as the engine owns it, with fakes for the race profile and the
 * championship. Game state goes into the record, the record into a file in a temporary profile
 * folder, and a load takes the way back, where the contents are checked before anything in the
 * game changes. Around that, the tests cover the on-screen notice with its player stamp, resets,
 * and players out of range. Damaged files are judged by comparing a snapshot of the game from
 * before the load with one from after it.
 */
#include "Sources/Save/GwSave.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/SafeArea.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwGameEngine.h"
#include "tests/Support/Game/FakeSaveOwners.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::TempFolder;

namespace
{

// Recognisable values in every part of the game that the first player's record carries.
void SetGameState(GwGameEngine& oEngine, FakeRaceProfile& oRaces, FakeChampionshipSave& oChampionships,
                  int iSeed)
{
    // The seed makes each state distinct yet repeatable. Seed 9 gives counter 5 the value 9 % 6 =
    // 3, credits of 900 and volume step 9, while seed 4 gives 4, 400 and 4.
    oEngine.m_aPlayerProgress[0].m_iCounter2 = iSeed;
    oEngine.m_aPlayerProgress[0].m_iCounter5 = iSeed % 6;
    // Sets a flag and clears none. After seeds 9 and 4 both flags are on, so loading the save made
    // with seed 9 also has to switch flag 4 off again.
    oEngine.m_aPlayerProgress[0].m_aUnlocked[iSeed % 50] = 1;
    oEngine.m_aPlayerStats[0].m_fDistanceDriven = 10.5f * iSeed;
    oEngine.m_aPlayerStats[0].m_aRacesPerCircuitTrack[12][8] = iSeed;
    oRaces.m_aActiveKeys[0] = iSeed;
    oChampionships.m_iCredits = 100 * iSeed;
    GwSave& oSave = *oEngine.m_pSave;
    // As the options menu does: stored in the record and applied at once.
    oSave.GetSaveData(0).SetVolume(2, iSeed % 13);
    oSave.GetSaveData(0).ApplyVolumes();
    oSave.GetSaveData(0).SetVibration(iSeed % 21);
    // The record keeps whole steps and the input manager a scale, so step 9 is 9 / 20 = 0.45. Both
    // are set together because a snapshot holds both.
    Input::InputManager::GetInstance().SetVibrationScale(0, (iSeed % 21) / 20.0f);
}

// What the game holds for the first player, to compare before and after a load.
struct GameSnapshot
{
    // A copy of the whole record, so that a refused load which had already overwritten the record
    // would show even if the game itself was not changed.
    std::vector<std::uint8_t> vRecord;
    PlayerProgress oProgress;
    PlayerStatistics oStats;
    std::uint32_t uKey0 = 0;
    std::int32_t iCredits = 0;
    float fMasterVolume = 0.0f;
    float fPadScale = 0.0f;

    bool operator==(const GameSnapshot& oOther) const
    {
        // Comparing the structs by their bytes also lets a NaN, which a random save can put into
        // the statistics, count as equal to itself.
        return vRecord == oOther.vRecord &&
               std::memcmp(&oProgress, &oOther.oProgress, sizeof(oProgress)) == 0 &&
               std::memcmp(&oStats, &oOther.oStats, sizeof(oStats)) == 0 && uKey0 == oOther.uKey0 &&
               iCredits == oOther.iCredits && fMasterVolume == oOther.fMasterVolume &&
               fPadScale == oOther.fPadScale;
    }
};

GameSnapshot TakeSnapshot(GwGameEngine& oEngine, const FakeRaceProfile& oRaces,
                          const FakeChampionshipSave& oChampionships)
{
    GameSnapshot oSnapshot;
    // GetBytes points into the live record, so the bytes are copied out. The engine must have its
    // profile and the audio driver must exist, as both are used without a test for null.
    const std::uint8_t* pBytes = oEngine.m_pSave->GetSaveData(0).GetBytes();
    oSnapshot.vRecord.assign(pBytes, pBytes + GwSaveData::s_uSize);
    oSnapshot.oProgress = oEngine.m_aPlayerProgress[0];
    oSnapshot.oStats = oEngine.m_aPlayerStats[0];
    oSnapshot.uKey0 = oRaces.m_aActiveKeys[0];
    oSnapshot.iCredits = oChampionships.m_iCredits;
    oSnapshot.fMasterVolume = Audio::AudioDriver::GetInstance()->GetMasterVolume();
    oSnapshot.fPadScale = Input::InputManager::GetInstance().GetVibrationScale(0);
    return oSnapshot;
}

class GwSaveTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The sample game has to be in place before CreateProfile, which loads the notice's
        // screens. A failed ASSERT here keeps the test body from running without a profile.
        UseSampleGame();
        ASSERT_EQ(m_oEngine.CreateProfile(), 0);
        ASSERT_NE(m_oEngine.m_pSave, nullptr);
    }
    // A test that made the game's managers lets them go.
    void TearDown() override
    {
        // Must also give 0 for the tests that never created the managers, since this runs after
        // every test. The managers go before the fixture's own surroundings do.
        EXPECT_EQ(m_oEngine.DestroyGameManagers(), 0);
        GameFixture::TearDown();
    }

    GwSave& Save() { return *m_oEngine.m_pSave; }
    std::string SaveFile(int iPlayer) const
    {
        // Reads the file on disk and not the record in memory, so the tests can see whether a load
        // left the file alone.
        return TempFolder::ReadFile(m_oProfile.GetPath() / ("Save" + std::to_string(iPlayer) + ".sav"));
    }

    GwGameEngine m_oEngine;
};

} // namespace

TEST_F(GwSaveTest, TheEngineKeepsTheGameProfileAndHandsItTrophies)
{
    EXPECT_EQ(m_oEngine.GetProfile(), m_oEngine.m_pSave);
    EXPECT_EQ(Save().GetSaveName(), "Save");
    EXPECT_EQ(Save().GetSaveDataSize(), 41640u);
    m_oEngine.UnlockAchievement(1, 9);
    // Achievement 9 arrives in the profile as trophy 16: the two are numbered differently, and the
    // number is translated on the way.
    EXPECT_EQ(Save().GetUnlockedTrophies(), (std::vector<std::pair<int, int>>{{1, 16}}));
}

TEST_F(GwSaveTest, SaveTextsAreTheGameNameAndTheAutosaveText)
{
    // Creating the managers is also what gives the profile its save texts, so it has to come
    // before the two checks.
    EXPECT_EQ(m_oEngine.CreateGameManagers(), 0);
    EXPECT_EQ(Save().GetSaveText(0), u"Gritway");
    EXPECT_EQ(Save().GetSaveText(1), u"Autosave");
}

TEST_F(GwSaveTest, CreationBuildsTheNoticeWithItsHiddenStampInTheSafeAreasCorner)
{
    const Graphics::FlashRenderer* pNotification = Save().GetNotification();
    const Graphics::FlashRenderer* pStamp = Save().GetStamp();
    ASSERT_NE(pNotification, nullptr);
    ASSERT_NE(pStamp, nullptr);
    EXPECT_EQ(pNotification->GetName(), Core::StringId("GwSave Notification"));
    EXPECT_EQ(pNotification->GetDepth(), -1000);
    EXPECT_EQ(pNotification->GetPivot(), 10);
    EXPECT_EQ(pNotification->GetParentPivot(), 10);
    // The same inset on both axes with opposite signs: a safe area of 0.9 would give (-0.1, 0.1).
    EXPECT_EQ(pNotification->GetPosition(),
              Math::Vector2(Graphics::g_fSafeArea - 1.0f, 1.0f - Graphics::g_fSafeArea));
    EXPECT_FALSE(pNotification->IsPlaying());
    // The notice is built without a parent and joins the HUD tree only when it is shown.
    EXPECT_EQ(pNotification->GetParent(), nullptr);
    EXPECT_EQ(pStamp->GetName(), Core::StringId("results_stamp"));
    EXPECT_EQ(pStamp->GetParent(), pNotification);
    EXPECT_EQ(pStamp->GetDepth(), 0);
    EXPECT_EQ(pStamp->GetPivot(), 9);
    EXPECT_EQ(pStamp->GetParentPivot(), 9);
    EXPECT_FALSE(pStamp->IsVisible());
}

TEST_F(GwSaveTest, AScreenThatCannotBeLoadedFailsTheProfileAndTheEngineDoesNotKeepIt)
{
    for (const char* szMovie :
         {"DATA:/GUI/FLASH/MENUS/POPUP_WAIT.FLS", "DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS"})
    {
        // Fails one of the two movies at a time, so the notice and its stamp are each shown to
        // stop the creation on their own.
        Graphics::FlashResourceManager::GetInstance().SetLoadFailure(Core::VirtualPath(szMovie),
                                                                     CV_E_MISSING);
        // A second engine, because the fixture's own engine already made its profile before the
        // failure was set.
        GwGameEngine oEngine;
        // The loader's code comes through unchanged, and the half-built profile is not kept: both
        // the member and the getter give null.
        EXPECT_EQ(oEngine.CreateProfile(), CV_E_MISSING) << szMovie;
        EXPECT_EQ(oEngine.m_pSave, nullptr) << szMovie;
        EXPECT_EQ(oEngine.GetProfile(), nullptr) << szMovie;
        EXPECT_EQ(oEngine.CreateGameManagers(), 0) << szMovie; // no profile, no save texts, no crash
        EXPECT_EQ(oEngine.DestroyGameManagers(), 0) << szMovie;
        // The resource manager is a shared instance. A failure left in place would reach the next
        // movie's case and later tests.
        Graphics::FlashResourceManager::GetInstance().ClearLoadFailures();
    }
}

TEST_F(GwSaveTest, TheNoticeNamesThePlayerOnlyWhenASecondPlayerIsBound)
{
    struct Case
    {
        bool bSecondPlayer;
        int iPlayer;
        bool bSaving;
        const char16_t* szText;
        const char16_t* szStamp;
    };
    // The stamp depends on whether a second player is bound, not on which player is current: the
    // second row has player 1 but shows no stamp. The stamp's number is the player index plus one.
    const Case aCases[] = {
        {false, 0, true, u"Saving... Please do not quit the game.", u""},
        {false, 1, false, u"Loading...", u""},
        {true, 0, true, u"Saving... Please do not quit the game.", u"P1"},
        {true, 1, false, u"Loading...", u"P2"},
    };
    Graphics::FlashRenderer& oNotification = *Save().GetNotification();
    Graphics::FlashRenderer& oStamp = *Save().GetStamp();
    auto Text = [](const Graphics::HudNode& oScreen, const char* szLabel)
    {
        const auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(oScreen.GetChild(szLabel, true));
        // The fallback text equals no expected one, so a missing label fails the comparison
        // instead of being read through a null pointer.
        return pLabel ? pLabel->GetText() : std::u16string(u"(missing)");
    };
    for (const Case& oCase : aCases)
    {
        Save().BindProfile(1, oCase.bSecondPlayer ? 1 : Game::ProfileBase::s_uNoProfile);
        Save().AutoSave(oCase.iPlayer, false); // makes the player the profile's current one
        if (oCase.bSaving)
        {
            Save().ShowSavingNotice();
        }
        else
        {
            Save().ShowLoadingNotice();
        }
        // Showing the notice is what hangs it under the HUD's root node.
        EXPECT_EQ(oNotification.GetParent(), QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot());
        EXPECT_TRUE(oNotification.IsPlaying());
        EXPECT_EQ(oNotification.GetClip(), "idle");
        EXPECT_EQ(Text(oNotification, "TXT_Loading"), oCase.szText);
        // The second label carries the same text and has to be set along with the first.
        EXPECT_EQ(Text(oNotification, "TXT_Loading_S"), oCase.szText);
        EXPECT_EQ(oStamp.IsVisible(), oCase.bSecondPlayer);
        EXPECT_EQ(oStamp.IsPlaying(), oCase.bSecondPlayer);
        if (oCase.bSecondPlayer)
        {
            EXPECT_EQ(Text(oStamp, "TXT_Player"), oCase.szStamp);
        }
        Save().HideNotice();
        // The notice itself leaves through its exit clip, while the stamp disappears at once.
        EXPECT_EQ(oNotification.GetClip(), "exit_start");
        EXPECT_FALSE(oStamp.IsVisible());
        EXPECT_FALSE(oStamp.IsPlaying());
        // Undoes the binding and makes player 0 current again, as all cases work on the same
        // profile.
        Save().BindProfile(1, Game::ProfileBase::s_uNoProfile);
        Save().AutoSave(0, false);
    }
    // A save plays the notice out when it is done; the end of a level stops it.
    Save().AutoSave(0, true);
    EXPECT_EQ(oNotification.GetClip(), "exit_start");
    m_oEngine.OnLevelUnLoaded(&QelGameContext::GetInstance());
    EXPECT_FALSE(oNotification.IsPlaying());
}

TEST_F(GwSaveTest, ResettingGameDataResetsAndAppliesTheFirstPlayerOnly)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    SetGameState(m_oEngine, oRaces, oChampionships, 7);
    Save().GetSaveData(1).SetVolume(2, 3);
    Audio::AudioDriver::GetInstance()->SetMasterVolume(0.25f);

    // A copy, since the pointer from GetBytes would only show the record as it is after the reset.
    const std::vector<std::uint8_t> vRecord1(Save().GetSaveData(1).GetBytes(),
                                             Save().GetSaveData(1).GetBytes() + GwSaveData::s_uSize);
    // For player 1 the call has no effect at all: no owner is asked, and the record keeps its
    // volume step 3. The audio gain of 0.25 also stays, though the first player's record holds
    // step 7.
    Save().ResetGameData(1);
    EXPECT_TRUE(oRaces.m_vCalls.empty());
    EXPECT_TRUE(oChampionships.m_vCalls.empty());
    EXPECT_EQ(std::memcmp(Save().GetSaveData(1).GetBytes(), vRecord1.data(), vRecord1.size()), 0);
    EXPECT_FLOAT_EQ(Audio::AudioDriver::GetInstance()->GetMasterVolume(), 0.25f);

    m_oEngine.m_aPlayerProgress[0].m_iCounter5 = 3;
    Save().ResetGameData(0);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_iCounter5, -1); // a new player has chosen no truck yet
    // The record is reset first and then applied, so the owner sees both calls in this order.
    EXPECT_EQ(oChampionships.m_vCalls, (std::vector<std::string>{"ResetSaveData", "ApplySaveData"}));
    EXPECT_EQ(oRaces.m_aActiveKeys, GwSaveData::s_aDefaultKeyCodes);
    EXPECT_FLOAT_EQ(Audio::AudioDriver::GetInstance()->GetMasterVolume(), 1.0f);
    // The seed 7 put into the counter and the track table is gone from the engine too, not just
    // from the record.
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_iCounter2, 0);
    EXPECT_EQ(m_oEngine.m_aPlayerStats[0].m_aRacesPerCircuitTrack[12][8], 0u);
}

TEST_F(GwSaveTest, PreparingTheSecondPlayersSaveLeavesTheChampionshipBlockAlone)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    oChampionships.m_iCredits = 55;
    // The last statistics field, at 540 bytes into the block that starts at 1560, so a correct
    // value there shows that the statistics were filled up to their end.
    m_oEngine.m_aPlayerStats[1].m_uOnlineWins = 12;
    const std::uint8_t* pBytes = Save().PrepareSaveData(1);
    ASSERT_EQ(pBytes, Save().GetSaveData(1).GetBytes());
    EXPECT_TRUE(oChampionships.m_vCalls.empty());
    std::uint32_t uOnlineWins = 0;
    Save().GetSaveData(1).GetBlock().ReadU32(1560 + 540, uOnlineWins);
    EXPECT_EQ(uOnlineWins, 12u);
    // The credits of 55 must not reach this record. Its championship block, 39,532 bytes from
    // 2104, still equals that of a fresh one.
    EXPECT_EQ(std::memcmp(pBytes + 2104, GwSaveData().GetBytes() + 2104, 39532), 0);

    for (const int iPlayer : {2, -1})
    {
        Core::DataCheck::ClearReports();
        EXPECT_EQ(Save().PrepareSaveData(iPlayer), nullptr);
        EXPECT_FALSE(Save().OnLoadedGameData(iPlayer));
        // One report for each of the two refused calls.
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    }
    // This getter returns a reference and so has no null to give; an index out of range gets the
    // first player's record.
    EXPECT_EQ(&Save().GetSaveData(5), &Save().GetSaveData(0));
}

TEST_F(GwSaveTest, ASaveLoadedBackRestoresTheGame)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    SetGameState(m_oEngine, oRaces, oChampionships, 9);
    ASSERT_EQ(Save().AutoSave(0, true), 0);
    // Taken after the save, so it holds the state the file was made from. Seed 4 then overwrites
    // it, and the load has to bring all of it back.
    const GameSnapshot oSaved = TakeSnapshot(m_oEngine, oRaces, oChampionships);
    SetGameState(m_oEngine, oRaces, oChampionships, 4);
    ASSERT_EQ(Save().LoadAutoSave(0), 0);
    GameSnapshot oLoaded = TakeSnapshot(m_oEngine, oRaces, oChampionships);
    EXPECT_EQ(oLoaded.oProgress.m_iCounter2, 9);
    EXPECT_EQ(oLoaded.iCredits, 900);
    EXPECT_EQ(oLoaded.uKey0, 9u);
    // Seed 9 stored volume step 9, which is applied as 9 / 12 = 0.75.
    EXPECT_FLOAT_EQ(oLoaded.fMasterVolume, 9.0f / 12.0f);
    EXPECT_FLOAT_EQ(oLoaded.fPadScale, 9.0f / 20.0f);
    // The volumes and the vibration live in the record itself, so it is whole again too.
    EXPECT_TRUE(oLoaded == oSaved);
}

// A save that is not one of ours, whole and of this version, changes neither the game nor the file.
TEST_F(GwSaveTest, ARejectedSaveLeavesTheGameAndTheFileAsTheyWere)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    SetGameState(m_oEngine, oRaces, oChampionships, 9);
    ASSERT_EQ(Save().AutoSave(0, true), 0);
    const std::string sGood = SaveFile(0);
    ASSERT_EQ(sGood.size(), 41640u);

    std::mt19937 oRandom(77u);
    auto RandomBytes = [&oRandom](std::size_t uSize)
    {
        std::string sBytes(uSize, '\0');
        for (char& c : sBytes)
        {
            c = static_cast<char>(oRandom());
        }
        return sBytes;
    };
    auto Patched = [&sGood](std::size_t uOffset, const char* szBytes)
    {
        std::string sBytes = sGood;
        // The count of 4 is needed for the version bytes: without it, the zeros after the 2 would
        // end the text early.
        sBytes.replace(uOffset, 4, szBytes, 4);
        return sBytes;
    };
    struct Case
    {
        const char* szName;
        std::string sFile;
    };
    // The cases cover the frame, the size by one byte either way, and plain garbage. The random
    // block has the right size, so it gets past a size test and has to fail at its tags.
    const Case aCases[] = {
        {"version 2", Patched(4, "\x02\x00\x00\x00")},
        {"wrong start tag", Patched(0, "GWSX")},
        {"wrong end tag", Patched(41636, "GWEM")},
        {"41,639 bytes", sGood.substr(0, 41639)},
        {"41,641 bytes", sGood + '\0'},
        {"empty file", ""},
        {"random bytes of the record's size", RandomBytes(41640)},
        {"random bytes of another size", RandomBytes(1000)},
    };
    for (const Case& oCase : aCases)
    {
        // The game gets a state other than the saved one, so a load that wrongly went through
        // would change the snapshot.
        SetGameState(m_oEngine, oRaces, oChampionships, 4);
        m_oProfile.WriteFile("Save0.sav", oCase.sFile);
        const GameSnapshot oBefore = TakeSnapshot(m_oEngine, oRaces, oChampionships);
        Core::DataCheck::ClearReports();
        EXPECT_EQ(Save().LoadAutoSave(0), CV_E_FAILED) << oCase.szName;
        EXPECT_TRUE(TakeSnapshot(m_oEngine, oRaces, oChampionships) == oBefore) << oCase.szName;
        EXPECT_EQ(SaveFile(0), oCase.sFile) << oCase.szName;
        // Exactly one report per refused file, and from the same function whether the size or the
        // contents are wrong.
        ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u) << oCase.szName;
        EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sFunction, "GwSave::OnLoadedGameData") << oCase.szName;
    }
}

TEST_F(GwSaveTest, WithoutALoadTaskTheRecordIsAppliedAsItStands)
{
    Save().GetSaveData(0).SetVolume(2, 3);
    m_oEngine.m_aPlayerProgress[0].m_iCounter1 = 8;
    // Called directly, with no file read before it. Volume step 3 becomes 3 / 12 = 0.25, and
    // counter 1 drops from 8 to the 0 that the fresh record holds.
    EXPECT_TRUE(Save().OnLoadedGameData(0));
    EXPECT_FLOAT_EQ(Audio::AudioDriver::GetInstance()->GetMasterVolume(), 0.25f);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_iCounter1, 0);
}

// Seen from the HUD tree: the saving notice loops its "idle" clip while the save runs, then plays its exit
// and comes to rest on "exit_end" once the exit clip has run out in the frame steps.
TEST_F(GwSaveTest, TheSavingNoticePlaysItsClipsAndComesToRestAfterItsExit)
{
    const auto DumpAfterFrames = [](int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            // Steps of a sixtieth of a second. The calls add up, so each dump continues from where
            // the last one stopped.
            Graphics::FlashRenderer::UpdateAll(1.0f / 60.0f);
        }
        return QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot()->DumpTree();
    };
    Save().ShowSavingNotice();
    const std::string sShown = DumpAfterFrames(5);
    EXPECT_NE(sShown.find("\"GwSave Notification\" FlashRenderer visible=1"), std::string::npos) << sShown;
    EXPECT_NE(sShown.find("clip=\"idle\" state=playing"), std::string::npos) << sShown;
    // The expected text is looked up in the locale and converted because the tree dump is UTF-8.
    EXPECT_NE(sShown.find("text=\"" + Core::Utf16ToUtf8(Core::LocaleManager::GetInstance().GetString16(157)) +
                          "\""),
              std::string::npos)
        << sShown;

    Save().HideNotice();
    const std::string sLeaving = DumpAfterFrames(5);
    EXPECT_NE(sLeaving.find("clip=\"exit_start\" state=playing"), std::string::npos) << sLeaving;
    // The exit clip is 10 frames at 30 frames a second: a third of a second of frame steps.
    const std::string sHidden = DumpAfterFrames(20);
    // It rests on the "exit_end" label: frame 30 + 10 of the notice's timeline.
    EXPECT_NE(sHidden.find("clip=\"exit_start\" state=stopped frame=40.00"), std::string::npos) << sHidden;
}

// Seeded mutants of a good save: bytes flipped (in the tags and the version too), cut short, grown, past the
// largest save, garbage. None may crash; each the profile refuses is reported, and changes nothing.
TEST_F(GwSaveTest, MutatedSavesNeverCrashAndEveryRefusalIsReported)
{
    FakeRaceProfile oRaces;
    FakeChampionshipSave oChampionships;
    SetGameState(m_oEngine, oRaces, oChampionships, 9);
    ASSERT_EQ(Save().AutoSave(0, true), 0);
    const std::string sGood = SaveFile(0);
    std::mt19937 oRandom(20240610u);
    // Builds one damaged copy of the good save; the kind decides which part is hurt. The seed is
    // fixed, so a failing mutant number can be run again.
    const auto Mutant = [&](int iKind)
    {
        std::string sBytes = sGood;
        switch (iKind)
        {
        case 0: // a few bytes flipped anywhere
            for (unsigned i = 0, uFlips = 1 + oRandom() % 16; i < uFlips; ++i)
            {
                // The XOR value is 1 to 255 and never 0, so each flip really changes its byte.
                sBytes[oRandom() % sBytes.size()] ^= static_cast<char>(1 + oRandom() % 255);
            }
            break;
        case 1: // a byte of the tags or the version
        {
            const std::size_t aHeads[] = {0, 4, GwSaveData::s_uOffsetEndTag};
            // Picks one of the three 4-byte frame fields and changes one byte in it, so every
            // mutant of this kind has a broken frame.
            sBytes[aHeads[oRandom() % 3] + oRandom() % 4] ^= static_cast<char>(1 + oRandom() % 255);
            break;
        }
        case 2:
            // The remainder is below the full size, so the file always loses at least one byte and
            // may end up empty.
            sBytes.resize(oRandom() % sBytes.size());
            break;
        case 3:
            sBytes.append(1 + oRandom() % 64, static_cast<char>(oRandom()));
            break;
        case 4:
            sBytes.resize(Corvane::Game::ProfileWin32::s_uMaxSaveSize + 1 + oRandom() % 1024, '\xFF');
            break;
        default: // every byte between the tags replaced
            // Starts behind the tag and the version and ends before the end tag. The frame stays
            // whole, so these mutants are loaded whatever their contents are.
            for (std::size_t i = 8; i < GwSaveData::s_uOffsetEndTag; ++i)
            {
                sBytes[i] = static_cast<char>(oRandom());
            }
            break;
        }
        return sBytes;
    };
    int iRefused = 0;
    for (int iMutant = 0; iMutant < 150; ++iMutant)
    {
        // Six kinds in turn give 25 mutants of each.
        const std::string sBytes = Mutant(iMutant % 6);
        m_oProfile.WriteFile("Save0.sav", sBytes);
        SetGameState(m_oEngine, oRaces, oChampionships, 4);
        // Taken anew for each mutant, because an accepted one leaves its random values in the
        // game, and seed 4 overwrites only some of them.
        const GameSnapshot oBefore = TakeSnapshot(m_oEngine, oRaces, oChampionships);
        Core::DataCheck::ClearReports();
        const int iResult = Save().LoadAutoSave(0);
        if (iResult != 0)
        {
            ++iRefused;
            EXPECT_EQ(iResult, CV_E_FAILED) << iMutant;
            EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << iMutant;
            EXPECT_TRUE(TakeSnapshot(m_oEngine, oRaces, oChampionships) == oBefore) << iMutant;
        }
        // Holds for accepted and refused files alike: a load never writes to the save.
        EXPECT_EQ(SaveFile(0), sBytes) << iMutant;
    }
    // Both roads were taken: mutants inside the record pass its checks, broken frames do not.
    EXPECT_GT(iRefused, 50);
    // Kinds 1 to 4 break the frame or the size, which makes 100 refusals. Kind 5 is accepted 25
    // times, and kind 0 is refused only if a flip lands in the 12 frame bytes, so the count lies
    // between 100 and 125.
    EXPECT_LT(iRefused, 150);
}
