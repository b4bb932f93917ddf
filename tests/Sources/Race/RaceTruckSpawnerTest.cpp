// The racers' trucks cloned into a small race level loaded by the engine from the sample data and six
// truck templates built like the sample truck: names, slots, the resting templates, the level-ready set-up
// and what a settings reload leaves of it, the team race's twins, the peers' names and grid, the showroom.

#include "Sources/Race/RaceTruckSpawner.h"

#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Online/GwStartingGrid.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvVehicle.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Tuning/TruckUpgradeEffects.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Corvane;
using GameServices::Actor;

namespace
{

// A truck template as the sample trucks are built: body, model, physics and its settings, characteristics,
// gearbox and the vehicle component of the given class.
std::string Template(const char* szName, int iUID, const char* szClass, const char* szControl)
{
    // The entry ends in a comma and a line break, so entries can be strung together before the
    // closing brace. The model takes the actor's own name, which lets a test tell from a clone's
    // mesh which template it came from. The three damping components differ so that a change to
    // the wrong one shows.
    return std::string("  { Name = '") + szName + "', UID = " + std::to_string(iUID) +
           ", Position = {0, 0, 3}, Components = {\n"
           "    { Class = 'Mesh', Properties = { ['Model'] = '" +
           szName +
           "' } },\n"
           "    { Class = 'RigidBody', Properties = { ['Mass'] = 1200, ['Collision group'] = 2,\n"
           "      ['Shapes'] = { { Type = 'Box', Size = {2.5, 6, 1.5} } } } },\n"
           "    { Class = 'GwEngineVehiclePhysic' },\n"
           "    { Class = 'RcVehiclePhysicSettings', Properties = { ['Ground linear damping'] = {0.3, 0.4, "
           "0.5},\n"
           "      ['Ground linear damping max'] = {1.3, 1.4, 1.5} } },\n"
           "    { Class = 'RcVehicleCarac', Properties = { ['Braking time from top speed'] = 3,\n"
           "      ['SpeedRef'] = {0, 40, 80, 130}, ['TurningRadius'] = {5, 14, 35, 70} } },\n"
           "    { Class = 'GwArcadeGearBox', Properties = { ['Speed'] = {0, 30, 60, 90, 110, 130},\n"
           "      ['Acceleration'] = {0, 2.5, 6, 11, 16, 20} } },\n"
           "    { Class = '" +
           szClass + "', Properties = { ['Control'] = '" + szControl + "' } } } },\n";
}

// Spawns the racers while the level is initialised, as the race component does.
class SpawnProbe : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(SpawnProbe, Corvane::GameServices::Component);

public:
    explicit SpawnProbe(Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int PostObjectInit(Corvane::Game::GameContext& oContext) override
    {
        // The base class initialises first, so the racers are spawned from a component whose own
        // initialisation has run.
        Component::PostObjectInit(oContext);
        // The result goes to a static because the level creates the probe from its data and the
        // test holds no pointer to it.
        s_iResult = g_pGwRaceManager->SpawnRaceTrucks();
        return s_iResult;
    }

    // The test sets this back to -1 before it loads the level, so a result left by an earlier load
    // cannot pass for a new one.
    static inline int s_iResult = -1;
};

// A session whose slots the test fills; it never connects.
class PeerSlots : public GwNetworkManager
{
public:
    using RakNetNetworkManager::SetPlayerName;
    // The slot's peer (a GUID of its own) with that name.
    void Seat(int iSlot, const std::u16string& sName)
    {
        // The GUID is the slot plus one, so slot 0 gets GUID 1 and no two slots share one. This
        // call is what makes the slot occupied; a test that calls SetPlayerName alone leaves a
        // name in a free slot.
        AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                      static_cast<std::uint8_t>(iSlot));
        SetPlayerName(iSlot, sName);
    }
};

// The order matters twice: the constructor compares the index with TruckTypeEnum::LN_1 to pick the
// human-controlled template, and it cuts the last entry off to write the level without
// TRUCK_LN_03.
constexpr const char* s_aTrucks[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                     "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};
// These must match the names the constructor writes into the levels; the peers' test checks that
// no clone takes one of them.
constexpr const char* s_aLevelActors[] = {"InGame", "Race", "AIPath1", "Okafor"};

// Each test gets freshly written levels: the constructor writes the files, SetUp then starts the
// game and registers the component classes, and a test loads one level and spawns into it. The
// race manager is reached through its global pointer, so tests select their race before they
// spawn.
class RaceTruckSpawnerTest : public GameStartFixture
{
protected:
    static constexpr const char* s_szLevel = "DATA:/LEVELS/SPAWN/SPAWN.CLM";
    static constexpr const char* s_szShowroom = "DATA:/LEVELS/SPAWN/SHOWROOM.CLM";
    static constexpr const char* s_szNoLn3 = "DATA:/LEVELS/SPAWN/NO_LN3.CLM";

    // GoogleTest constructs the fixture before it calls SetUp, so the level files are in the data
    // folder by the time the game starts.
    RaceTruckSpawnerTest()
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        // The level's own actors include one named like a computer driver, so that a clone must not take it.
        std::string sActors = "  { Name = 'InGame', UID = 1 },\n  { Name = 'Race', UID = 2 },\n"
                              "  { Name = 'AIPath1', UID = 3 },\n  { Name = 'Okafor', UID = 4 },\n";
        std::string sTrucks;
        for (int i = 0; i < 6; ++i)
        {
            // Template i gets UID 20 + i, here 20 to 25. The level's own actors use 1 to 4, the
            // showroom cars 40 to 43 and the probe's actor 60, so no two actors of a level share a
            // UID.
            sTrucks += Template(s_aTrucks[i], 20 + i, "GwVehicle", i == TruckTypeEnum::LN_1 ? "Human" : "AI");
        }
        m_oData.WriteFile("LEVELS/SPAWN/SPAWN.CLM", "Actors = {\n" + sActors + sTrucks + "}\n");
        // The text is cut where the last template begins. The search string has to match the
        // opening that Template writes, character for character: if it were not found, substr
        // would keep the whole text and this level would hold all six templates.
        m_oData.WriteFile("LEVELS/SPAWN/NO_LN3.CLM",
                          "Actors = {\n" + sActors +
                              sTrucks.substr(0, sTrucks.rfind("  { Name = 'TRUCK_LN_03'")) + "}\n");
        std::string sCars;
        // Two cars, each with an older generation; the showroom test expects the TORVO_Q16 pair as
        // the player's two models.
        const char* aszCars[] = {"BRISA_K220", "OLD_BRISA_K220", "TORVO_Q16_2014", "TORVO_Q16_1969"};
        for (int i = 0; i < 4; ++i)
        {
            sCars += Template(aszCars[i], 40 + i, "HvVehicle", "AI");
        }
        m_oData.WriteFile("LEVELS/SPAWN/SHOWROOM.CLM", "Actors = {\n" + sActors + sCars + "}\n");
        // The same actors and templates as the plain race level, plus one actor whose component
        // spawns the racers during initialisation. No test code has to call the manager for this
        // level.
        m_oData.WriteFile("LEVELS/SPAWN/ON_INIT.CLM", "Actors = {\n" + sActors + sTrucks +
                                                          "  { Name = 'Spawner', UID = 60, Components = { "
                                                          "{ Class = 'SpawnProbe' } } },\n}\n");
    }
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    void SetUp() override
    {
        // The base class goes first because the lines below use the engine it sets up.
        GameStartFixture::SetUp();
        m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
        // ON_INIT.CLM names this class, so the factory has to know it before that level is loaded.
        GameServices::ObjectFactory::GetInstance().RegisterComponent<SpawnProbe>();
    }
    void TearDown() override
    {
        // Tests that switch the session on leave it on, so it is cleared here before the level
        // goes. The unloading comes before the base class's own tear-down because it still needs
        // the engine. Some tests have already unloaded their level, so UnloadLevel also runs with
        // none loaded.
        m_pEngine->m_bNetworkSession = false;
        m_pEngine->UnloadLevel();
        GameStartFixture::TearDown();
    }

    GwRaceManager& Manager() { return *g_pGwRaceManager; }
    // A network session in place of the engine's manager.
    PeerSlots& StartPeerSession()
    {
        auto pSession = std::make_unique<PeerSlots>();
        PeerSlots& oSession = *pSession;
        // The raw pointer is read from pSession before the move below, which leaves pSession null.
        // The reference stays valid after it, since moving a unique_ptr hands over the object
        // without relocating it.
        m_pEngine->m_pNetworkManager = pSession.get();
        m_pEngine->SetNetworkManager(std::move(pSession));
        m_pEngine->m_bNetworkSession = true;
        return oSession;
    }
    // A copy of the manager's list in its order, which is the racers' order: element i is racer i.
    // The pointers refer to actors of the loaded level, so the list must be fetched again after
    // another spawn.
    std::vector<GwVehicle*> Trucks()
    {
        std::vector<GwVehicle*> vTrucks;
        for (RcVehicle* pVehicle : Manager().m_lRaceVehicles)
        {
            // The cast is unchecked and holds only for the race levels, whose templates carry a
            // GwVehicle. The showroom tests look up the HvVehicle component on the owner instead.
            vTrucks.push_back(static_cast<GwVehicle*>(pVehicle));
        }
        return vTrucks;
    }
    static Actor* Find(const std::string& sName)
    {
        return GameServices::ObjectFactory::GetActorByName(Core::StringId(sName));
    }
    // Each UTF-16 unit becomes one wide character, which is enough for the plain names used here;
    // a surrogate pair would stay two units.
    static std::wstring Wide(const char16_t* szText)
    {
        const std::u16string sText(szText);
        return std::wstring(sText.begin(), sText.end());
    }
    static bool AreTemplatesInactive()
    {
        // Each template is dereferenced without a check, so all six must be in the loaded level.
        // The test without TRUCK_LN_03 looks at a single template for that reason.
        return std::all_of(std::begin(s_aTrucks), std::end(s_aTrucks),
                           [](const char* szName) { return Find(szName)->IsInactive(); });
    }
};

TEST_F(RaceTruckSpawnerTest, OnePlayerAndThreeOpponentsGetTheirNamesSlotsAndTheTemplatesRest)
{
    GwRaceManager& oManager = Manager();
    // The last argument is the number of opponents: 3 of them and the player make the 4 trucks
    // expected below.
    oManager.SelectRace(0, 0, 3, 3);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    // The name is set after the load and still reaches the truck, so it is read when the trucks
    // are spawned.
    m_pEngine->GetProfile()->SetPlayerName(0, u"Rosalind");
    // Checked before the spawn as well, so that the resting templates afterwards are the spawn's
    // doing.
    EXPECT_FALSE(AreTemplatesInactive());
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 4u);
    EXPECT_TRUE(AreTemplatesInactive());
    // Racer 1 is called Okafor, a name the level's own actor already holds, so its clone becomes
    // Okafor_1, with its slot as suffix. The name shown to players stays Okafor. A computer
    // driver's short name is the first three letters in capitals, while the player's is the whole
    // name.
    const char* aszActors[] = {"Rosalind", "Okafor_1", "Lindqvist", "Moreau"};
    const char16_t* aszNames[] = {u"Rosalind", u"Okafor", u"Lindqvist", u"Moreau"};
    const char16_t* aszShort[] = {u"Rosalind", u"OKA", u"LIN", u"MOR"};
    for (std::size_t i = 0; i < vTrucks.size(); ++i)
    {
        const Actor& oActor = vTrucks[i]->GetOwner();
        EXPECT_EQ(oActor.GetName().GetString(), aszActors[i]) << "the level's own 'Okafor' keeps its name";
        EXPECT_EQ(oActor.GetParent(), Find("InGame"));
        EXPECT_FALSE(oActor.IsInactive());
        EXPECT_TRUE(oActor.IsRunning()) << "a clone made in a started level is started";
        EXPECT_EQ(vTrucks[i]->m_iVehicleId, static_cast<int>(i));
        EXPECT_EQ(vTrucks[i]->m_sRacerName, Wide(aszNames[i]));
        EXPECT_EQ(vTrucks[i]->m_sRacerShortName, Wide(aszShort[i]));
    }
    // The lookup by name must still give the level's actor with UID 4 and not the clone.
    EXPECT_EQ(Find("Okafor")->GetUID(), 4u);
}

// Spawned while the level is initialised, the clones go through the level's life like its own actors, and
// the templates, resting before the level starts, never start.
TEST_F(RaceTruckSpawnerTest, TrucksSpawnedWhileTheLevelStartsStartWithItAndTheTemplatesDoNot)
{
    GwRaceManager& oManager = Manager();
    oManager.SelectRace(0, 0, 3, 2);
    SpawnProbe::s_iResult = -1;
    ASSERT_EQ(m_pEngine->LoadLevel("DATA:/LEVELS/SPAWN/ON_INIT.CLM"), 0);
    EXPECT_EQ(SpawnProbe::s_iResult, CV_OK);
    // The test never calls SpawnRaceTrucks itself; these three trucks are the player and two
    // opponents spawned by the probe during LoadLevel.
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 3u);
    for (GwVehicle* pTruck : vTrucks)
    {
        EXPECT_TRUE(pTruck->GetOwner().IsRunning());
        EXPECT_TRUE(pTruck->GetOwner().GetComponent<RcVehicleCarac>()->AreSettingsDeclared());
    }
    for (const char* szTemplate : s_aTrucks)
    {
        EXPECT_TRUE(Find(szTemplate)->IsInactive());
        EXPECT_FALSE(Find(szTemplate)->IsRunning()) << szTemplate;
    }
}

TEST_F(RaceTruckSpawnerTest, TheLevelReadySetUpGivesTheUpgradesFormulasAndAReloadKeepsThem)
{
    GwRaceManager& oManager = Manager();
    oManager.SelectRace(0, 0, 3, 1);
    // The player drives the human template's model, with strong upgrades.
    std::uint8_t aValues[GwRaceManager::s_uRacerTruckValues] = {};
    aValues[28] = 12; // Speed
    aValues[29] = 6;  // Handling
    aValues[30] = 10; // Acceleration
    aValues[31] = 8;  // Braking
    aValues[32] = 14; // EngineResistance
    oManager.SetRacerTruckFromValues(0, TruckTypeEnum::LN_1, 1, aValues);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 2u);
    for (std::uint32_t uRacer = 0; uRacer < vTrucks.size(); ++uRacer)
    {
        EXPECT_EQ(oManager.ApplyRacerSetup(vTrucks[uRacer], uRacer, {}), CV_OK);
    }

    const TruckBasisCharacteristics& oBases = oManager.GetCoeffBases();
    const TruckUpgradeConfig& oSetup = oManager.GetRacerUpgrades(0);
    const int iSuspension = oSetup.GetCharacteristic(E_CHARACTERISTICS_SUSPENSION);
    // The sample circuit is a race of type 1.
    const float fHandling = 6 + TruckUpgradeEffects::GetSuspensionBonus(iSuspension, 1);
    GwVehicle& oPlayer = *vTrucks[0];
    const Actor& oActor = oPlayer.GetOwner();
    auto* pCarac = oActor.GetComponent<RcVehicleCarac>();
    auto* pSettings = oActor.GetComponent<RcVehiclePhysicSettings>();
    auto* pGearBox = oActor.GetComponent<GwArcadeGearBox>();
    ASSERT_TRUE(pCarac && pSettings && pGearBox);
    EXPECT_TRUE(pSettings->AreSettingsDeclared()) << "the player's truck has its settings";
    // The lambda captures by reference and reads the truck afresh on each call, so the same
    // expectations serve after the set-up, after the reload and after the second set-up. Each
    // output is the base plus or minus the upgrade times its ratio, and szWhen tells which call
    // failed.
    const auto CheckOutputs = [&](const char* szWhen)
    {
        EXPECT_FLOAT_EQ(oPlayer.m_fMotorLifeMax,
                        oBases.m_fEngineResistance + 14 * oManager.GetCoeffRatio(E_RATIOS_ENGINE_LIFE))
            << szWhen;
        // A better brake shortens the time, so 8 times the ratio is taken off the base. The
        // acceleration curve below works the same way, while speed and engine life grow.
        EXPECT_FLOAT_EQ(pCarac->GetBrakingTime(),
                        oBases.m_fBrakingTime - 8 * oManager.GetCoeffRatio(E_RATIOS_BRAKING_TIME))
            << szWhen;
        // An ASSERT inside a lambda leaves only the lambda: a wrong size skips the rest of this
        // round, including the back() calls below, and the test goes on.
        ASSERT_EQ(pGearBox->m_vSpeed.size(), oBases.m_vSpeedBase.size()) << szWhen;
        EXPECT_FLOAT_EQ(pGearBox->m_vSpeed.back(),
                        oBases.m_vSpeedBase.back() + 12 * oManager.GetCoeffRatio(E_RATIOS_SPEED))
            << szWhen;
        EXPECT_FLOAT_EQ(pGearBox->m_vAcceleration.back(),
                        oBases.m_vAccelerationBase.back() -
                            10 * oManager.GetCoeffRatio(E_RATIOS_ACCELERATION))
            << szWhen;
        const float fDamping = fHandling * oManager.GetCoeffRatio(E_RATIOS_GROUND_LINEAR_DAMPING);
        // The handling part is added to the x component alone, for the damping and for its
        // maximum. The y of 0.4 and the maximum's z of 1.5 must still be the template's values.
        EXPECT_FLOAT_EQ(pSettings->GetGroundLinearDamping().x,
                        oBases.m_vGroundLinearDampingBase[0] + fDamping)
            << szWhen;
        EXPECT_FLOAT_EQ(pSettings->GetGroundLinearDamping().y, 0.4f) << szWhen;
        EXPECT_FLOAT_EQ(pSettings->GetGroundLinearDampingMax().x,
                        oBases.m_vGroundLinearDampingBase[1] + fDamping)
            << szWhen;
        EXPECT_FLOAT_EQ(pSettings->GetGroundLinearDampingMax().z, 1.5f) << szWhen;
        EXPECT_FLOAT_EQ(oPlayer.m_fBoostGain,
                        oBases.m_fBoostGain + fHandling * oManager.GetCoeffRatio(E_RATIOS_BOOST_GAIN))
            << szWhen;
    };
    CheckOutputs("after the set-up");
    // The refresh id stands for a reload of the settings. A component that went back to its file
    // values here would lose the upgrades, for example a braking time of 3 from the template.
    pCarac->OnSettingChanged(SettingListener::GetRefreshId());
    pSettings->OnSettingChanged(SettingListener::GetRefreshId());
    CheckOutputs("after a settings reload");
    // Twice in a row gives the same truck: the curves start again from the bases.
    oManager.ApplyUpgradesToTruck(0, oPlayer);
    // Working from the current values would count each upgrade twice: the top speed would gain 24
    // times its ratio instead of 12.
    CheckOutputs("after a second set-up");

    // The computer racer's truck has no settings and takes its own racer's outputs.
    const Actor& oComputer = vTrucks[1]->GetOwner();
    // The expected value uses racer 1's own upgrades, so a set-up that applied the player's 14 to
    // each truck would fail unless the two happened to agree.
    EXPECT_FLOAT_EQ(vTrucks[1]->m_fMotorLifeMax,
                    oBases.m_fEngineResistance +
                        oManager.GetRacerUpgrades(1).GetCharacteristic(E_CHARACTERISTICS_ENGINE_RESISTANCE) *
                            oManager.GetCoeffRatio(E_RATIOS_ENGINE_LIFE));
    EXPECT_FALSE(oComputer.GetComponent<RcVehiclePhysicSettings>()->AreSettingsDeclared());
    // Without a vehicle, or with a racer out of range, nothing happens.
    EXPECT_EQ(oManager.ApplyRacerSetup(nullptr, 0, {}), CV_OK);
    const float fLife = oPlayer.m_fMotorLifeMax;
    // The set-ups are numbered 0 to 9, so 10 is the first index out of range. The call still
    // reports success, and the engine life is compared exactly because nothing may have touched
    // it.
    EXPECT_EQ(oManager.ApplyRacerSetup(&oPlayer, 10, {}), CV_OK);
    EXPECT_EQ(oPlayer.m_fMotorLifeMax, fLife);
}

TEST_F(RaceTruckSpawnerTest, TenRacersSpawnAsTheMostAndNoMore)
{
    GwRaceManager& oManager = Manager();
    oManager.SelectRace(0, 0, 3, 9);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    // Sets drop duplicates, so two trucks sharing a slot or an actor name would leave fewer than
    // ten entries.
    std::set<int> oSlots;
    std::set<std::string> oNames;
    for (GwVehicle* pTruck : Trucks())
    {
        oSlots.insert(pTruck->m_iVehicleId);
        // Without a network grid the racer's index and its slot are the same number.
        EXPECT_EQ(pTruck->m_uRacerIndex, pTruck->m_iVehicleId) << "a truck starts knowing its racer";
        oNames.insert(pTruck->GetOwner().GetName().GetString());
    }
    EXPECT_EQ(oSlots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(oNames.size(), 10u);
    EXPECT_EQ(Trucks().back()->m_sRacerName, Wide(u"Quinn")) << "slot 9 is named after RACER_NAME_10";

    // More racers than set-ups: the ten are spawned, and the excess is reported.
    m_pEngine->UnloadLevel();
    // Thirteen opponents and the player make 14 racers, four more than there are set-ups.
    oManager.SelectRace(0, 0, 3, 13);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    // Cleared after the load, so that only reports made while spawning are counted.
    Core::DataCheck::ClearReports();
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    EXPECT_EQ(Trucks().size(), 10u);
    // The computer drivers' trucks include the fixture's human-controlled template, whose clones ask the
    // engine for player slots it does not have: only the excess of racers is the spawner's report.
    const std::vector<Core::DataCheckReport> vReports = Core::DataCheck::GetReports();
    EXPECT_EQ(std::count_if(vReports.begin(), vReports.end(),
                            [](const Core::DataCheckReport& oReport)
                            { return oReport.m_sFunction == "RaceTruckSpawner::SpawnRaceTrucks"; }),
              1);
}

TEST_F(RaceTruckSpawnerTest, AMissingTemplateClonesNothingAndAFailedSpawnLeavesTheTemplatesActive)
{
    GwRaceManager& oManager = Manager();
    oManager.SelectRace(0, 0, 3, 3);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szNoLn3), 0);
    Core::DataCheck::ClearReports();
    // One missing template fails the whole spawn, even though the other five are there: no truck
    // is listed, a single report is made, and the templates are not put to rest.
    EXPECT_EQ(oManager.SpawnRaceTrucks(), CV_E_FAILED);
    EXPECT_TRUE(oManager.m_lRaceVehicles.empty());
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_FALSE(Find("TRUCK_COE_01")->IsInactive());
}

TEST_F(RaceTruckSpawnerTest, InATeamRaceEverySecondComputerRacerDrivesItsTeamMatesTruck)
{
    GwRaceManager& oManager = Manager();
    GwChampionshipManager& oChampionship = *g_pGwChampionshipManager;
    // The models for slots 2 to 5. On their own, slots 3 and 5 would drive LN_2 and COE_2; as team
    // mates they must take COE_3 from slot 2 and LN_1 from slot 4.
    const std::uint32_t aModels[] = {TruckTypeEnum::COE_3, TruckTypeEnum::LN_2, TruckTypeEnum::LN_1,
                                     TruckTypeEnum::COE_2};
    for (std::uint32_t uSlot = 2; uSlot < 6; ++uSlot)
    {
        ChampionshipContender& oDriver = *oChampionship.m_apAiContenders[uSlot];
        oDriver.m_iId = static_cast<int>(uSlot) + 100;
        oDriver.m_iTruck = static_cast<int>(aModels[uSlot - 2]);
        oDriver.m_iColor = static_cast<int>(uSlot) - 2;
        // The drivers get ids 102 to 105, and the pattern of the current difficulty names those
        // ids for their slots. That ties each slot to the truck and colour given above.
        oChampionship.m_aPlayerIDPatterns[oManager.GetAiDifficulty()][uSlot] = oDriver.m_iId;
    }
    oManager.SelectRace(0, 0, 3, 4);
    // These fields replace what SelectRace set up for one player: two local players and four
    // opponents make six racers.
    oManager.m_uLocalPlayerCount = 2;
    oManager.m_uRacerCount = 6;
    oManager.m_iRaceMode = 3;
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 6u);
    EXPECT_EQ(vTrucks[0]->m_sRacerName, Wide(u"Player 1"));
    EXPECT_EQ(vTrucks[1]->m_sRacerName, Wide(u"Player 2"));
    // The display name keeps its space, the actor's name drops it and carries slot 1 as suffix.
    EXPECT_EQ(vTrucks[1]->GetOwner().GetName().GetString(), "Player2_1");
    EXPECT_EQ(vTrucks[2]->m_sRacerName, Wide(u"Lindqvist")) << "computer racers are named from slot + 1";
    // Visits slots 3 and 5, each compared with the slot just before it.
    for (std::uint32_t uMate = 3; uMate < 6; uMate += 2)
    {
        EXPECT_EQ(oManager.GetRacerTruckModel(uMate), oManager.GetRacerTruckModel(uMate - 1)) << uMate;
        EXPECT_EQ(oManager.GetRacerPaint(uMate).m_pColor1, oManager.GetRacerPaint(uMate - 1).m_pColor1);
        // Each template's model bears the template's name, so equal model names mean that both
        // trucks were cloned from the same template.
        EXPECT_EQ(vTrucks[uMate]->GetOwner().GetComponent<Corvane::GameServices::Mesh>()->GetModelName(),
                  vTrucks[uMate - 1]->GetOwner().GetComponent<Corvane::GameServices::Mesh>()->GetModelName());
    }
    // The first of each pair must keep its own truck; without this, copying from the second to the
    // first would pass the loop above as well. Slot 4 was given colour 4 - 2 = 2.
    EXPECT_EQ(oManager.GetRacerTruckModel(2), static_cast<std::uint32_t>(TruckTypeEnum::COE_3));
    EXPECT_EQ(oManager.GetRacerTruckModel(4), static_cast<std::uint32_t>(TruckTypeEnum::LN_1));
    EXPECT_EQ(oManager.GetRacerColorPreset(4), 2);
}

TEST_F(RaceTruckSpawnerTest, PeersNamesStayDisplayNamesAndTheActorsGetSafeUniqueNames)
{
    GwRaceManager& oManager = Manager();
    PeerSlots& oSession = StartPeerSession();
    const std::u16string sLong(200, u'x');
    // Two names of level actors, one with a dot and one far too long. The dot matters because the
    // settings are keyed as actor name, dot, component class, so a dot inside the actor's name
    // would blur where the name ends.
    const std::u16string asNames[] = {u"Race", u"AIPath1", u"team.RcVehicleCarac", sLong};
    for (int iSlot = 0; iSlot < 4; ++iSlot)
    {
        oSession.Seat(iSlot, asNames[iSlot]);
    }
    // The grid is read from its end: with five racers, racer i takes entry 4 - i. Racer 0 gets
    // slot 0 and racer 4 gets slot 4, so each racer's index equals its slot here.
    oSession.m_auGridOrder = {4, 3, 2, 1, 0};
    oManager.SelectRace(0, 0, 3, 0);
    oManager.m_uRacerCount = 5;
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 5u);
    std::set<std::string> oNames;
    for (GwVehicle* pTruck : vTrucks)
    {
        const std::string sName = pTruck->GetOwner().GetName().GetString();
        const std::uint32_t uSlot = static_cast<std::uint32_t>(pTruck->m_iVehicleId);
        EXPECT_TRUE(std::all_of(
            sName.begin(), sName.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }))
            << sName;
        // The limit applies to the name before the suffix; the extra three characters leave room
        // for an underscore and the slot.
        EXPECT_LE(sName.size(), RaceTruckSpawner::s_uMaxActorName + 3) << sName;
        EXPECT_TRUE(std::none_of(std::begin(s_aLevelActors), std::end(s_aLevelActors),
                                 [&](const char* szActor) { return sName == szActor; }))
            << sName;
        oNames.insert(sName);
        // Only slots 0 to 3 hold peers. Their display names stay whole, dot and 200 letters
        // included, and a peer's short name is not cut to three letters as a computer driver's is.
        if (uSlot < 4)
        {
            EXPECT_EQ(pTruck->m_sRacerName, std::wstring(asNames[uSlot].begin(), asNames[uSlot].end()));
            EXPECT_EQ(pTruck->m_sRacerShortName, pTruck->m_sRacerName);
        }
    }
    EXPECT_EQ(oNames.size(), 5u);
    // Racer 0 takes the last grid entry of the five.
    EXPECT_EQ(vTrucks[0]->m_iVehicleId, 0);
    EXPECT_EQ(vTrucks[0]->GetOwner().GetName().GetString(), "Race_0");
    // The dot is dropped and the slot is added, although no actor of the level is called
    // teamRcVehicleCarac.
    EXPECT_EQ(vTrucks[2]->GetOwner().GetName().GetString(), "teamRcVehicleCarac_2");
    EXPECT_EQ(vTrucks[4]->m_sRacerName, Wide(u"Kowalski")) << "slot 4 has no peer: RACER_NAME_5";
    EXPECT_EQ(Find("Race")->GetUID(), 2u);
    EXPECT_EQ(Find("AIPath1")->GetUID(), 3u);
    EXPECT_EQ(vTrucks[2]->GetOwner().GetComponent<RcVehicleCarac>()->GetSettingsOwner(),
              "teamRcVehicleCarac_2.RcVehicleCarac");
}

// A player slot's truck carries its peer's name only while a peer holds the slot; a free one is named after
// its computer driver, a name left in it or not.
TEST_F(RaceTruckSpawnerTest, OnlyAnOccupiedPlayerSlotsTruckCarriesItsPeersName)
{
    GwRaceManager& oManager = Manager();
    PeerSlots& oSession = StartPeerSession();
    oSession.Seat(0, u"Ada");
    oSession.Seat(2, u"Grace");
    // A name without a peer: slot 3 counts as free, so its truck must be called Moreau and not
    // Left.
    oSession.SetPlayerName(3, u"Left");
    oSession.m_auGridOrder = {3, 2, 1, 0};
    oManager.SelectRace(0, 0, 3, 0);
    oManager.m_uRacerCount = 4;
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    const std::vector<GwVehicle*> vTrucks = Trucks();
    ASSERT_EQ(vTrucks.size(), 4u);
    const struct
    {
        const char16_t* szName;
        const char16_t* szShort;
    } aExpected[] = {{u"Ada", u"Ada"}, {u"Okafor", u"OKA"}, {u"Grace", u"Grace"}, {u"Moreau", u"MOR"}};
    for (const GwVehicle* pTruck : vTrucks)
    {
        // The table is indexed by slot, not by position in the list, so the check does not depend
        // on the order of the trucks.
        const auto& oExpected = aExpected[pTruck->m_iVehicleId];
        EXPECT_EQ(pTruck->m_sRacerName, Wide(oExpected.szName)) << pTruck->m_iVehicleId;
        EXPECT_EQ(pTruck->m_sRacerShortName, Wide(oExpected.szShort)) << pTruck->m_iVehicleId;
    }
}

TEST_F(RaceTruckSpawnerTest, AGridEntryPastTheSetUpsOrTwiceStopsTheSpawning)
{
    GwRaceManager& oManager = Manager();
    m_pEngine->m_bNetworkSession = true;
    GwNetworkManager& oSession = *m_pEngine->m_pNetworkManager;
    struct Case
    {
        std::array<std::uint32_t, 4> aGrid;
        std::size_t uSpawned;
    };
    // Racer i takes grid entry 3 - i.
    const Case aCases[] = {{{3, 12, 1, 0}, 2}, {{3, 1, 1, 0}, 2}, {{15, 2, 1, 0}, 3}};
    for (const Case& oCase : aCases)
    {
        std::copy(oCase.aGrid.begin(), oCase.aGrid.end(), oSession.m_auGridOrder.begin());
        oManager.SelectRace(0, 0, 3, 3);
        ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
        Core::DataCheck::ClearReports();
        // A bad entry ends the spawning but does not fail it: the trucks made so far stay, one
        // report is made and the templates are put to rest as after a full spawn.
        EXPECT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
        EXPECT_EQ(Trucks().size(), oCase.uSpawned);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
        EXPECT_TRUE(AreTemplatesInactive());
        m_pEngine->UnloadLevel();
    }
}

// A game that still counted a player the host had dropped races the host's field: the grid's five places,
// the last one for racer 0, and nothing reported.
TEST_F(RaceTruckSpawnerTest, AFieldLargerThanTheHostsGridRacesTheGrid)
{
    GwRaceManager& oManager = Manager();
    PeerSlots& oSession = StartPeerSession();
    // The places past the first five must read as empty for the grid to count as five long.
    // Counted from the six racers, racer 0 would take entry 5, an empty one; counted from the
    // grid, it takes entry 4, which is slot 0.
    oSession.m_auGridOrder.fill(static_cast<std::uint32_t>(GwStartingGrid::s_iEmpty));
    const std::array<std::uint32_t, 5> aGrid = {4, 3, 2, 1, 0};
    std::copy(aGrid.begin(), aGrid.end(), oSession.m_auGridOrder.begin());
    oManager.SelectRace(0, 0, 3, 0);
    oManager.m_uRacerCount = 6;
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    Core::DataCheck::ClearReports();
    ASSERT_EQ(oManager.SpawnRaceTrucks(), CV_OK);
    EXPECT_EQ(Trucks().size(), 5u);
    // The manager's own count is lowered too, so later code that reads it sees the field that
    // really races.
    EXPECT_EQ(oManager.m_uRacerCount, 5u);
    EXPECT_EQ(Trucks()[0]->m_iVehicleId, 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(RaceTruckSpawnerTest, TheShowroomSpawnsOneCarPerCarTypeAndThePlayer)
{
    GwRaceManager& oManager = Manager();
    ASSERT_EQ(m_pEngine->LoadLevel(s_szShowroom), 0);
    ASSERT_EQ(oManager.SpawnShowroomCars(), CV_OK);
    ASSERT_EQ(oManager.m_lRaceVehicles.size(), 4u) << "three car types and the player";
    EXPECT_EQ(oManager.m_uRacerCount, 4u);
    Actor* pModel = Find("TORVO_Q16_2014");
    int iSlot = 0;
    for (RcVehicle* pVehicle : oManager.m_lRaceVehicles)
    {
        const HvVehicle* pCar = pVehicle->GetOwner().GetComponent<HvVehicle>();
        ASSERT_NE(pCar, nullptr);
        EXPECT_EQ(pCar->m_iVehicleId, iSlot);
        EXPECT_EQ(pCar->m_apModelActors[0], pModel);
        // Only the player's car, in slot 0, also holds the older generation's actor; the others
        // have the first model alone.
        EXPECT_EQ(pCar->m_apModelActors[1], iSlot == 0 ? Find("TORVO_Q16_1969") : nullptr);
        EXPECT_EQ(pVehicle->GetOwner().GetComponent<Corvane::GameServices::Mesh>()->GetModelName(),
                  "TORVO_Q16_2014");
        ++iSlot;
    }
    EXPECT_EQ(oManager.m_lRaceVehicles.front()->GetOwner().GetName().GetString(), "Player1_0");
    // In a race the computer racer in slot 1 is Okafor, named from slot + 1; here the same slot
    // starts the list of names from its beginning.
    EXPECT_EQ((*std::next(oManager.m_lRaceVehicles.begin()))->GetOwner().GetName().GetString(), "Brandt")
        << "computer cars count from RACER_NAME_1";
    EXPECT_TRUE(Find("BRISA_K220")->IsInactive());
}

// The showroom is gone when the test drive spawns its cars: the local players' cars take the paint kept for
// the run for both generations and its wheel set, the computer cars the plain configuration.
TEST_F(RaceTruckSpawnerTest, TheLocalShowroomCarsTakeTheChoicesKeptForTheRun)
{
    GwRaceManager& oManager = Manager();
    HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    // Both choices differ from zero and from each other, so they can be told from the plain
    // configuration and from one another.
    oChoices.m_iColourIndex = 1;
    oChoices.m_iWheelSet = 2;
    for (int iLocal : {1, 2})
    {
        oManager.SetLocalPlayerCount(iLocal);
        ASSERT_EQ(m_pEngine->LoadLevel(s_szShowroom), 0);
        ASSERT_EQ(oManager.SpawnShowroomCars(), CV_OK);
        int iSlot = 0;
        for (RcVehicle* pVehicle : oManager.m_lRaceVehicles)
        {
            const HvVehicle* pCar = pVehicle->GetOwner().GetComponent<HvVehicle>();
            ASSERT_NE(pCar, nullptr);
            // The first two entries are the paint for the two generations and the third is the
            // wheel set. With two local players, cars 0 and 1 expect {1, 1, 2} and the rest {0, 0,
            // 0}.
            const std::array<int, 3> aiExpected =
                iSlot < iLocal ? std::array<int, 3>{1, 1, 2} : std::array<int, 3>{0, 0, 0};
            EXPECT_EQ(std::to_array(pCar->m_aiConfigChoices), aiExpected)
                << iLocal << " local, car " << iSlot;
            ++iSlot;
        }
        // Makes sure there was at least one computer car, since otherwise the plain configuration
        // would never have been checked.
        EXPECT_GT(iSlot, iLocal);
        oManager.m_lRaceVehicles.clear();
        m_pEngine->UnloadLevel();
    }
    // The choices live in a singleton that outlasts the test, so they are put back for whichever
    // test runs next.
    oChoices.Reset();
}

} // namespace
