/*
 * Tests the game's directory in the developer menu: its entries and ranges, the toggles they
 * write, and what those do to sound, saves, races, trucks and championships. Tests set an entry by
 * its path through MenuDebug::SetValue, which keeps the value in range and runs the entry's
 * callback if it has one. Entries without a callback only change a variable, which the engine acts
 * on in a later Frame. The menu is shared by the whole process and its entries point into the
 * engine's toggles, so the main fixture adds them in SetUp and clears them in TearDown.
 */
#include "Sources/Engine/GwDebugMenu.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Path/RcPathRecorder.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputScript.h"
#include "Corvane/Qel/GenericStartupParameters.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/Game/StartUpData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Corvane;
using Core::MenuDebug;

namespace
{

// The game's directory as the developer menu shows it.
// The tree manager's entry comes first: the renderer is configured before the game adds its entries.
constexpr const char* s_szTreeManagerEntry =
    "Graphic/\n  SpeedTree/\n    Z offset factor: float -10..10 step 0.1\n";
// Compared as a whole with the menu's dump, so order, spelling, indentation, ranges and steps all
// count. "(callback)" marks a value that also runs a function when set; an action has a function
// and no value. A change to the registered entries needs the same change here.
constexpr const char* s_szGritwayTree = R"(Gritway/
  HUD/
    Draw Hud: bool
    Minimap Offset x: float -1000..1000 step 1
    Minimap Offset y: float -1000..1000 step 1
    Minimap Angular Offset: float -5..5 step 0.1
  Sounds/
    Sound reverb: bool (callback)
    Sound Volume: float 0..1 step 0.1 (callback)
  Truck/
    Motor GodMod: bool
    Killer Mod: bool
    Elements GodMod: bool
    Kill AI: bool
    Damage All: bool
    Repair All: bool
    Infinity Boost: bool
    Show Life: bool
    Show Life Elements: bool
    Draw Impacts: bool
    Respawn: bool
    Record Path: bool
  Championship/
    Show Championship Ranking: bool
    Unlock All: bool
    Add $1.000.000: bool (callback)
  Race/
    End Race: action
    Show Ranking: bool
    Show control types: bool
    Reverse enabled: bool
  ActorCollide/
    Show Actor Collide: bool
    Actor Collide Min Velocity: float 0..100 step 5
    Actor Collide Count: int 1..25 step 1
    Clear Actor Collide: bool
  Save/
    Sauvegarder: bool (callback)
    Charger: bool (callback)
  Upgrades/
    Display ( for garage only )/
      IsInDebug: bool
      Front Mudguard: int 0..1 step 1 (callback)
      Rear Mudguard: int 0..1 step 1 (callback)
      Rocker Panel: int 0..1 step 1 (callback)
      Front Bumper: int 0..1 step 1 (callback)
      Rear Bumper: int 0..1 step 1 (callback)
      Spoiler: int 0..1 step 1 (callback)
      Side Table: int 0..1 step 1 (callback)
      SunShield: int 0..1 step 1 (callback)
    Characteristics/
      Affichage des caracteristiques du camion: bool
      Speed: float 0..20 step 1 (callback)
      Handling: float 0..20 step 1 (callback)
      Acceleration: float 0..20 step 1 (callback)
      Braking: float 0..20 step 1 (callback)
      Engine Resistance: float 0..20 step 1 (callback)
      Suspension( -10 ( soil )-> 10 ( asphalt ): float -10..10 step 1 (callback)
)";

using GwDebugTogglesTest = GameFixture;
using GwDebugMenuRunTest = GameFixture;

class GwDebugMenuTest : public GameStartFixture
{
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        // The base fixture has to run first, because the entries are bound to the toggles of the
        // engine it provides.
        ASSERT_EQ(m_pEngine->AddMenuDebugEntries(), 0);
    }
    void TearDown() override
    {
        // The entries hold pointers into m_oDebug, so they are removed before the base fixture is
        // taken down.
        MenuDebug::Clear();
        // These two globals live outside the engine and would carry a changed value into the next
        // test; both go back to their defaults.
        g_bShowControlTypes = false;
        g_bDrawHud = true;
        GameStartFixture::TearDown();
    }

    DebugToggles& Debug() { return m_pEngine->m_oDebug; }
    static Audio::AudioDriver& Driver() { return *Audio::AudioDriver::GetInstance(); }
};

} // namespace

TEST_F(GwDebugMenuTest, TheGameDirectoryHoldsEveryEntryInOrderWithItsRangeAndCallback)
{
    EXPECT_EQ(MenuDebug::Dump(), std::string(s_szTreeManagerEntry) + s_szGritwayTree);
    // What an entry is bound to: the variable its value is written to and the function it runs,
    // with null for a value that does not exist.
    struct Link
    {
        const char* szPath;
        void* pValue;
        MenuDebug::Function pfnFunction;
    };
    // Array indices follow the menu's order: SunShield is the eighth upgrade element and so has
    // index 7, and Speed is the first characteristic and so has index 0.
    const Link aLinks[] = {
        {"Gritway/Sounds/Sound reverb", &Debug().m_bSoundReverb, &GwDebugMenu::ApplySoundReverb},
        {"Gritway/Sounds/Sound Volume", &Debug().m_fSoundVolume, &GwDebugMenu::ApplySoundVolume},
        {"Gritway/Championship/Add $1.000.000", &Debug().m_bAddMoney, &GwDebugMenu::AddMoney},
        {"Gritway/Race/End Race", nullptr, &GwDebugMenu::EndRace},
        {"Gritway/Race/Show control types", &g_bShowControlTypes, nullptr},
        {"Gritway/HUD/Draw Hud", &g_bDrawHud, nullptr},
        {"Gritway/Save/Sauvegarder", &Debug().m_bSave, &GwDebugMenu::SaveNow},
        {"Gritway/Save/Charger", &Debug().m_bLoad, &GwDebugMenu::LoadNow},
        {"Gritway/ActorCollide/Actor Collide Count", &Debug().m_iActorCollideCount, nullptr},
        {"Gritway/Upgrades/Display ( for garage only )/SunShield", &Debug().m_aUpgradeRanks[7], nullptr},
        {"Gritway/Upgrades/Characteristics/Speed", &Debug().m_aCharacteristics[0], nullptr},
    };
    for (const Link& oLink : aLinks)
    {
        const MenuDebug::Entry* pEntry = MenuDebug::Find(oLink.szPath);
        ASSERT_NE(pEntry, nullptr) << oLink.szPath;
        EXPECT_EQ(pEntry->m_pValue, oLink.pValue) << oLink.szPath;
        // A null function in the table means that it is not compared: SunShield and Speed do have
        // callbacks, which the count further down covers.
        if (oLink.pfnFunction != nullptr)
        {
            EXPECT_EQ(pEntry->m_pfnFunction, oLink.pfnFunction) << oLink.szPath;
        }
    }
    // Each upgrade element and each characteristic has a callback of its own.
    std::set<MenuDebug::Function> oCallbacks;
    for (const char* szDirectory :
         {"Gritway/Upgrades/Display ( for garage only )", "Gritway/Upgrades/Characteristics"})
    {
        for (const auto& pEntry : MenuDebug::Find(szDirectory)->m_vChildren)
        {
            // The first entry of each directory is a plain flag without a callback and does not
            // count.
            if (pEntry->m_pfnFunction != nullptr)
            {
                oCallbacks.insert(pEntry->m_pfnFunction);
            }
        }
    }
    // The set drops repeats, so 14 functions, 8 for the upgrade elements and 6 for the
    // characteristics, show that no two entries share one.
    EXPECT_EQ(oCallbacks.size(), 14u);
}

TEST_F(GwDebugTogglesTest, AFreshEngineHoldsTheTogglesDefaultsInTheirOrder)
{
    // Built here without start-up and without menu entries, so that the values seen are the ones
    // the constructor leaves.
    const GwGameEngine oEngine;
    const DebugToggles& oDebug = oEngine.m_oDebug;
    const bool aFlags[] = {oDebug.m_bMotorGodMod,
                           oDebug.m_bElementsGodMod,
                           oDebug.m_bDamageAll,
                           oDebug.m_bKillAI,
                           oDebug.m_bRepairAll,
                           oDebug.m_bDrawImpacts,
                           oDebug.m_bShowLife,
                           oDebug.m_bShowLifeElements,
                           oDebug.m_bInfinityBoost,
                           oDebug.m_bSoundReverb,
                           oDebug.m_bShowRanking,
                           oDebug.m_bKillerMod,
                           oDebug.m_bReverseEnabled,
                           oDebug.m_bShowActorCollide,
                           oDebug.m_bClearActorCollide,
                           oDebug.m_bRespawn,
                           oDebug.m_bIsInDebug,
                           oDebug.m_bShowCharacteristics,
                           oDebug.m_bSave,
                           oDebug.m_bLoad,
                           oDebug.m_bShowChampionshipRanking,
                           oDebug.m_bUnlockAll,
                           oDebug.m_bAddMoney,
                           oDebug.m_bRecordPath,
                           oDebug.m_bRecordPathPrev};
    // Matched to the flags by position. Two start on: the tenth, the sound reverb, and the
    // thirteenth, the reverse.
    const bool aExpected[] = {false, false, false, false, false, false, false, false, false,
                              true,  false, false, true,  false, false, false, false, false,
                              false, false, false, false, false, false, false};
    EXPECT_EQ(std::vector<bool>(std::begin(aFlags), std::end(aFlags)),
              std::vector<bool>(std::begin(aExpected), std::end(aExpected)));
    EXPECT_EQ(oDebug.m_iActorCollideCount, 1);
    // The default need not lie on the menu's steps: the entry moves by 5, yet the value starts at
    // 0.1.
    EXPECT_FLOAT_EQ(oDebug.m_fActorCollideMinVelocity, 0.1f);
    EXPECT_FLOAT_EQ(oDebug.m_fSoundVolume, 1.0f);
    EXPECT_EQ(oDebug.m_fMinimapOffsetX + oDebug.m_fMinimapOffsetY + oDebug.m_fMinimapAngularOffset, 0.0f);
    for (int i = 0; i < DebugToggles::s_iUpgradeElements; ++i)
    {
        EXPECT_EQ(oDebug.m_aUpgradeRanks[i], 0);
    }
    for (int i = 0; i < DebugToggles::s_iCharacteristics; ++i)
    {
        EXPECT_EQ(oDebug.m_aCharacteristics[i], 0.0f);
    }
    EXPECT_FALSE(g_bShowControlTypes);
    EXPECT_TRUE(g_bDrawHud);
    // Declaration order, as other code lays the record out.
    EXPECT_LT(offsetof(DebugToggles, m_bRespawn), offsetof(DebugToggles, m_iActorCollideCount));
    EXPECT_LT(offsetof(DebugToggles, m_bIsInDebug), offsetof(DebugToggles, m_aUpgradeRanks));
    EXPECT_LT(offsetof(DebugToggles, m_aCharacteristics), offsetof(DebugToggles, m_bSave));
    EXPECT_LT(offsetof(DebugToggles, m_bRecordPathPrev), offsetof(DebugToggles, m_fSoundVolume));
}

TEST_F(GwDebugMenuTest, TheSoundEntriesSetTheBusVolumesAndTheReverb)
{
    // Differs from the 0.5 set next, so that a callback that touched the master volume as well as
    // the four buses would be noticed.
    Driver().SetMasterVolume(0.75f);
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Sounds/Sound Volume", 0.5));
    for (int iBus = 1; iBus <= 4; ++iBus)
    {
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(iBus), 0.5f) << iBus;
    }
    EXPECT_FLOAT_EQ(Driver().GetMasterVolume(), 0.75f);

    // SetValue takes a number for every type of entry; for a bool 0.0 means off and 1.0 means on.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Sounds/Sound reverb", 0.0));
    EXPECT_EQ(Driver().GetReverbPreset(), "");
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Sounds/Sound reverb", 1.0));
    EXPECT_EQ(Driver().GetReverbPreset(), "exterior_reverb01");

    // Without a driver the callbacks have nothing to set.
    Audio::AudioDriver::DestroyInstance();
    // The entry still exists and takes its value, so SetValue answers true even though no driver
    // receives it.
    EXPECT_TRUE(MenuDebug::SetValue("Gritway/Sounds/Sound Volume", 0.2));
    EXPECT_TRUE(MenuDebug::SetValue("Gritway/Sounds/Sound reverb", 0.0));
    // The driver is one instance for the whole process, so it is made again for whatever runs
    // after this point.
    Audio::AudioDriver::CreateInstance();
}

// "Sauvegarder" writes the first player's save into the profile folder and "Charger" reads it back.
TEST_F(GwDebugMenuTest, SaveAndLoadEntriesRoundTripThroughTheProfileFolder)
{
    const std::filesystem::path oFile = m_oProfile.GetPath() / "Save0.sav";
    // 31 is the value to recognise: it is saved, overwritten with 2 in memory, and has to come
    // back from the file.
    m_pEngine->m_aPlayerStats[0].m_uOnlineWins = 31;
    ASSERT_FALSE(std::filesystem::exists(oFile));
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Save/Sauvegarder", 1.0));
    // The entry works like a button although it is a bool: the callback saves and takes the flag
    // back at once, with no frame in between.
    EXPECT_FALSE(Debug().m_bSave);
    ASSERT_TRUE(std::filesystem::exists(oFile));
    EXPECT_EQ(std::filesystem::file_size(oFile), GwSaveData::s_uSize);

    m_pEngine->m_aPlayerStats[0].m_uOnlineWins = 2;
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Save/Charger", 1.0));
    EXPECT_FALSE(Debug().m_bLoad);
    EXPECT_EQ(m_pEngine->m_aPlayerStats[0].m_uOnlineWins, 31u);

    // Switching either off does nothing.
    m_pEngine->m_aPlayerStats[0].m_uOnlineWins = 5;
    // With the file gone, an unwanted save would show up as a new one.
    std::filesystem::remove(oFile);
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Save/Sauvegarder", 0.0));
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Save/Charger", 0.0));
    EXPECT_FALSE(std::filesystem::exists(oFile));
    EXPECT_EQ(m_pEngine->m_aPlayerStats[0].m_uOnlineWins, 5u);
}

TEST_F(GwDebugMenuTest, EndRaceFinishesOnlyARunningRace)
{
    EXPECT_TRUE(MenuDebug::SetValue("Gritway/Race/End Race", 1.0)); // no race: nothing to end
    // None of these states may be cut short from the menu. SetValue answers true all the same,
    // because the entry was found, so the state is what has to be checked.
    for (const RaceState eState : {E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN, E_RACE_STATE_RESULTS})
    {
        GwRace& oRace = StartRace(eState, 1);
        ASSERT_TRUE(MenuDebug::SetValue("Gritway/Race/End Race", 1.0));
        EXPECT_EQ(oRace.GetState(), eState);
    }
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    // The callback changes the state itself; no frame is needed for the race to be over.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Race/End Race", 1.0));
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER);
}

// The overlay runs every frame: one-shot toggles last one frame, the engine resistance asks for a repair.
TEST_F(GwDebugMenuTest, OneShotTogglesLastUntilTheNextFrame)
{
    // 25 lies above the range of 0 to 20 and is cut to 20. Engine Resistance is the fifth
    // characteristic, hence index 4 below.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Characteristics/Engine Resistance", 25.0));
    EXPECT_TRUE(Debug().m_bRepairAll);
    EXPECT_FLOAT_EQ(Debug().m_aCharacteristics[4], 20.0f);
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Characteristics/Speed", 7.9));
    // A path that names no entry answers false, so the assertions on SetValue also catch a
    // misspelt path.
    EXPECT_FALSE(MenuDebug::SetValue("Gritway/Truck/Nothing", 1.0));
    for (const char* szPath :
         {"Gritway/Truck/Damage All", "Gritway/Truck/Kill AI", "Gritway/Truck/Respawn",
          "Gritway/ActorCollide/Clear Actor Collide", "Gritway/Championship/Add $1.000.000"})
    {
        ASSERT_TRUE(MenuDebug::SetValue(szPath, 1.0)) << szPath;
    }
    EXPECT_FALSE(Debug().m_bAddMoney); // its callback takes it back at once
    // Written straight to the toggles, which is all the menu would do, as neither entry has a
    // callback.
    Debug().m_bRecordPath = true;
    Debug().m_bUnlockAll = true;

    ASSERT_EQ(Frame(), 0);
    const DebugToggles& oDebug = Debug();
    // One frame has to take back every one-shot flag, including the repair that the engine
    // resistance asked for above.
    EXPECT_FALSE(oDebug.m_bRepairAll || oDebug.m_bDamageAll || oDebug.m_bKillAI || oDebug.m_bRespawn ||
                 oDebug.m_bClearActorCollide);
    // Kept: the continuous toggle, and the path recording that no local player's recorder took yet.
    EXPECT_TRUE(oDebug.m_bUnlockAll);
    EXPECT_TRUE(oDebug.m_bRecordPath);
    // The previous value follows the toggle only once a recorder has acted on it, so the switch to
    // on is still waiting.
    EXPECT_FALSE(oDebug.m_bRecordPathPrev);
}

// "Record Path" acts on its edges, once the first local player's race truck with a recorder exists: on,
// the recorder records; off, its points go to the store and it stops.
TEST_F(GwDebugMenuTest, RecordPathWaitsForThePlayersRecorderAndHandsItsPointsToTheStore)
{
    ASSERT_NE(g_pGwRaceManager, nullptr);
    ASSERT_NE(g_pRecordedPathStore, nullptr);
    GameServices::Actor oActor("Player", 9000, nullptr);
    // The actor owns its components; the plain pointers kept here and below are valid only as long
    // as oActor lives.
    auto* pTruck = static_cast<GwVehicle*>(
        oActor.AddComponent(std::make_unique<GwVehicle>(oActor, GameServices::CreationDesc{})));
    auto* pRecorder = static_cast<RcPathRecorder*>(
        oActor.AddComponent(std::make_unique<RcPathRecorder>(oActor, GameServices::CreationDesc{})));

    // No race truck exists yet, so the switch to on stays pending: the previous value remains
    // false and the next frames try again.
    Debug().m_bRecordPath = true;
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(Debug().m_bRecordPathPrev);
    // A computer's truck is not the player's.
    g_pGwRaceManager->m_lRaceVehicles.push_back(pTruck);
    // The truck is in the race list now, but not yet under human control, so the recorder must
    // stay off.
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(pRecorder->IsRecording());

    // The first player's truck, whichever player slots earlier engines left taken.
    pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
    // Written after SetControl, so that whatever index the truck had by then gives way to 0, the
    // first player's.
    pTruck->m_uPlayerIndex = 0;
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(pRecorder->IsRecording());
    EXPECT_TRUE(Debug().m_bRecordPathPrev);
    // Stops the recorder by hand while the toggle stays on. Toggle and previous value are both
    // true, so there is no edge and the next frame must not start it again.
    pRecorder->SetRecording(false); // the toggle acts on its edges only
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(pRecorder->IsRecording());

    // The edge to off hands over the points even though the recorder was already stopped by hand:
    // the store gains one path and the recorder is left empty.
    Debug().m_bRecordPath = false;
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(Debug().m_bRecordPathPrev);
    EXPECT_EQ(g_pRecordedPathStore->GetPathCount(), 1u);
    EXPECT_TRUE(pRecorder->GetPoints().empty());
    // The race list holds a plain pointer to a truck that dies with this test's actor, so it is
    // emptied first.
    g_pGwRaceManager->m_lRaceVehicles.clear();
    pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
}

// A whole run: the game's directory is in the menu from start-up, an input script sets its entries as the
// menu would, and shut-down takes the directory away with the engine object.
TEST_F(GwDebugMenuRunTest, AnInputScriptSavesTheProfileThroughTheMenu)
{
    Core::Testing::TempFolder oData;
    Core::Testing::TempFolder oProfile;
    CopyStartUpData(oData);
    oData.WriteFile("Levels/Empty.clm", "Actors = {}\n");
    // Both events fall within the five frames that the command line below allows, so they are due
    // before the run ends.
    oData.WriteFile("Input/Debug.lua", "Events = {\n"
                                       "  { frame = 2, menu = 'Gritway/Sounds/Sound Volume', value = 0.5 },\n"
                                       "  { frame = 3, menu = 'Gritway/Save/Sauvegarder', value = true },\n"
                                       "}\n");
    std::vector<std::string> oArguments = {"gritway",   "--quiet",
                                           "--data",    oData.GetPath().string(),
                                           "--profile", oProfile.GetPath().string(),
                                           "--level",   "DATA:/LEVELS/EMPTY.CLM",
                                           "--input",   "DATA:/INPUT/DEBUG.LUA",
                                           "--frames",  "5"};
    // Run wants writable char pointers. They point into the strings of oArguments, which must not
    // be changed or moved while oArgv is in use.
    std::vector<char*> oArgv;
    for (std::string& sArgument : oArguments)
    {
        oArgv.push_back(sArgument.data());
    }
    GenericStartupParameters oParameters;
    GwGameEngine oEngine;
    // One call covers start-up, the five frames and shut-down, so everything below is checked on
    // an engine that has already stopped.
    ASSERT_EQ(oEngine.Run(static_cast<int>(oArgv.size()), oArgv.data(), oParameters), 0);
    // The toggles belong to the engine object rather than to the running game, so they can still
    // be read after shut-down.
    EXPECT_FLOAT_EQ(oEngine.m_oDebug.m_fSoundVolume, 0.5f);
    EXPECT_FALSE(oEngine.m_oDebug.m_bSave);
    EXPECT_EQ(std::filesystem::file_size(oProfile.GetPath() / "Save0.sav"), GwSaveData::s_uSize);
    EXPECT_EQ(MenuDebug::Dump(), "");
}

namespace
{

// The upgrade and characteristic entries act on racer 0's set-up: a characteristic anywhere (cut toward zero
// into its range), an upgrade only in the main menu, for the truck the front end shows.
TEST_F(GwDebugMenuTest, TheUpgradeAndCharacteristicEntriesEditRacerZerosSetUp)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Characteristics/Speed", 7.9));
    EXPECT_EQ(oManager.GetRacerUpgrades(0).GetCharacteristic(E_CHARACTERISTICS_SPEED), 7);
    // The menu's range cuts 25 to 20 before the value reaches the racer's set-up.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Characteristics/Engine Resistance", 25.0));
    EXPECT_EQ(oManager.GetRacerUpgrades(0).GetCharacteristic(E_CHARACTERISTICS_ENGINE_RESISTANCE), 20);
    EXPECT_TRUE(Debug().m_bRepairAll);
    // Cutting toward zero turns -6.5 into -6, where rounding down would give -7. This entry has
    // its own range of -10 to 10, so the negative value is kept.
    ASSERT_TRUE(MenuDebug::SetValue(
        "Gritway/Upgrades/Characteristics/Suspension( -10 ( soil )-> 10 ( asphalt )", -6.5));
    EXPECT_EQ(oManager.GetRacerUpgrades(0).GetCharacteristic(E_CHARACTERISTICS_SUSPENSION), -6);

    // The first race vehicle's truck takes the new set-up at once.
    GameServices::Actor oActor(Core::StringId("Player"), 900, nullptr);
    auto* pTruck = static_cast<GwVehicle*>(
        oActor.AddComponent(std::make_unique<GwVehicle>(oActor, GameServices::CreationDesc{})));
    oManager.m_lRaceVehicles.push_back(pTruck);
    // The motor life is linear in the characteristic: the base resistance plus 12 times the engine
    // life ratio. No frame runs before the check, so the callback itself has to update the truck.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Characteristics/Engine Resistance", 12.0));
    EXPECT_FLOAT_EQ(pTruck->m_fMotorLifeMax, oManager.GetCoeffBases().m_fEngineResistance +
                                                 12 * oManager.GetCoeffRatio(E_RATIOS_ENGINE_LIFE));
    // The list must not keep the pointer to this actor's truck while the main menu level is loaded
    // and after the test ends.
    oManager.m_lRaceVehicles.clear();

    // Outside the main menu an upgrade entry changes nothing.
    const TruckUpgradeData* pBefore = oManager.GetRacerUpgrades(0).GetUpgrade(1);
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Display ( for garage only )/Rear Mudguard", 1.0));
    EXPECT_EQ(oManager.GetRacerUpgrades(0).GetUpgrade(1), pBefore);

    // The level's actors are built from components the factory knows, so the component types are
    // registered before the level is loaded.
    m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel())), 0);
    ASSERT_TRUE(m_pEngine->IsMainMenu());
    // The same call as before, which now takes effect because the main menu's level is loaded.
    ASSERT_TRUE(MenuDebug::SetValue("Gritway/Upgrades/Display ( for garage only )/Rear Mudguard", 1.0));
    const TruckUpgradeData* pFitted = oManager.GetRacerUpgrades(0).GetUpgrade(1);
    ASSERT_NE(pFitted, nullptr);
    // Compared by address: the set-up refers to the very upgrade object that the manager's slot
    // holds, not to an equal copy.
    EXPECT_EQ(pFitted, oManager.GetUpgradeSlot(0, 1).GetUpgrade(1));
    EXPECT_EQ(oManager.GetStoredUpgrades(0, 0).GetUpgrade(1), pFitted)
        << "the set-up is stored for its model";

    // The characteristics display is for the races only.
    Debug().m_bShowCharacteristics = true;
    // The main menu is still loaded, so the flag is on and yet no line may be drawn.
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(Graphics::RenderUtils::GetScreenLines().empty());
    // Leaving the main menu is enough for the display to appear; no race is started here.
    m_pEngine->UnloadLevel();
    ASSERT_EQ(Frame(), 0);
    const std::vector<Graphics::RenderUtils::ScreenLine>& vLines = Graphics::RenderUtils::GetScreenLines();
    // One line for each of the six characteristics, in the menu's order.
    ASSERT_EQ(vLines.size(), 6u);
    // The text shows the whole number held in racer 0's set-up, which is what the trucks use, and
    // not the float in the toggles.
    EXPECT_EQ(vLines[0].m_sText,
              "Speed : " + std::to_string(oManager.GetRacerUpgrades(0).GetCharacteristic(0)));
    EXPECT_EQ(vLines[4].m_sText,
              "Engine Resistance : " + std::to_string(oManager.GetRacerUpgrades(0).GetCharacteristic(4)));
    EXPECT_EQ(vLines[5].m_sText,
              "Suspension : " + std::to_string(oManager.GetRacerUpgrades(0).GetCharacteristic(5)));
}

} // namespace

namespace
{

// The sample game with an input script that sets the championship's entries.
class GwDebugMenuScriptTest : public GwDebugMenuTest
{
protected:
    GwDebugMenuScriptTest()
    {
        // Filled in the constructor, which runs before SetUp, so the script is in place when the
        // base fixture starts the game on this folder. Working on a copy leaves the sample data
        // itself unchanged.
        m_oData.CopyFolder(GetSampleData(), ".");
        // An event without a value switches its entry on, as in frames 2, 3 and 6; switching off
        // needs value = false, as in frame 5.
        m_oData.WriteFile("INPUT/MENU.LUA",
                          "Events = {\n"
                          "  { frame = 2, menu = 'Gritway/Championship/Add $1.000.000' },\n"
                          "  { frame = 3, menu = 'Gritway/Championship/Unlock All' },\n"
                          "  { frame = 5, menu = 'Gritway/Championship/Unlock All', value = false },\n"
                          "  { frame = 6, menu = 'Gritway/Championship/Show Championship Ranking' },\n"
                          "}\n");
    }
    // Points the base fixture at the copy that contains the script instead of the sample data.
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    // Frame iFrame with the script's entries due in it, the debug text of the frame before cleared.
    void ScriptFrame(int iFrame)
    {
        // The order matters: entries due in this frame are set before the engine acts on them, and
        // the old text is cleared before the engine draws, so the lines read afterwards belong to
        // this frame alone.
        m_oScript.Advance(iFrame, Input::InputManager::GetInstance());
        Graphics::RenderUtils::ClearFrame();
        ASSERT_EQ(Frame(), 0);
    }

    Input::InputScript m_oScript;
};

} // namespace

// The million goes to the credits and the credits earned, with achievements 21 and 22 at once; every
// championship opens in every frame while "Unlock All" is set; the ranking lists the current standings'
// names in their order in the frame's debug text.
TEST_F(GwDebugMenuScriptTest, TheChampionshipEntriesActOnTheChampionshipManager)
{
    GwChampionshipManager& oChampionships = *g_pGwChampionshipManager;
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/MENU.LUA"), s_fFrame), 0);
    // Nothing is due in frame 1; the first entry is set in frame 2. The test counts the frames
    // itself and has to pass them in rising order.
    ScriptFrame(1);
    ScriptFrame(2);
    EXPECT_EQ(oChampionships.m_xPlayerContender.m_iCredits, 1000000);
    EXPECT_EQ(m_pEngine->m_aPlayerStats[0].m_iCreditsEarned, 1000000);
    EXPECT_EQ(m_pEngine->m_aPlayerProgress[0].m_aUnlocked[21], 1);
    EXPECT_EQ(m_pEngine->m_aPlayerProgress[0].m_aUnlocked[22], 1);
    // The callback takes the flag back, so the million is paid once and not again in each later
    // frame.
    EXPECT_FALSE(Debug().m_bAddMoney);

    ScriptFrame(3);
    // Ids run from 0 without gaps, so the count serves as the upper bound.
    for (int iId = 0; iId < oChampionships.m_iChampionshipCount; ++iId)
    {
        EXPECT_FALSE(oChampionships.GetChampionshipById(iId)->m_bLocked) << iId;
    }
    // Locked again by hand. Frame 4 has no event, so only the toggle still being on can open it,
    // which shows that it acts in every frame and not just when it is set.
    oChampionships.GetChampionshipById(2)->m_bLocked = true;
    ScriptFrame(4);
    EXPECT_FALSE(oChampionships.GetChampionshipById(2)->m_bLocked) << "while it is set";
    ScriptFrame(5);
    // Frame 5 switched the toggle off, so a lock set now has to last through frame 6.
    oChampionships.GetChampionshipById(2)->m_bLocked = true;
    ScriptFrame(6);
    EXPECT_TRUE(oChampionships.GetChampionshipById(2)->m_bLocked) << "once it is cleared";

    // Frame 6 switched the ranking on, but without a current championship there are no standings
    // to list.
    EXPECT_TRUE(Graphics::RenderUtils::GetScreenLines().empty()) << "no current championship";
    // Chosen by hand; frame 7 has no event, and the ranking switched on in frame 6 now finds
    // standings to draw.
    oChampionships.m_iCurrentChampionship = 1;
    const ChampionshipData& oChampionship = *oChampionships.GetCurrentChampionship();
    ScriptFrame(7);
    const std::vector<Graphics::RenderUtils::ScreenLine>& vLines = Graphics::RenderUtils::GetScreenLines();
    ASSERT_EQ(vLines.size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        // Line i names the contender whose index stands in place i of the standings, not contender
        // i. Names are kept in UTF-16 and the debug text in UTF-8, hence the conversion.
        EXPECT_EQ(vLines[i].m_sText,
                  Core::Utf16ToUtf8(
                      oChampionships.GetContender(oChampionship.m_aStandings[i].m_iContender)->m_sName))
            << i;
    }
}
