#include "Sources/Engine/GwDebugMenu.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Path/RcPathRecorder.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/TruckCollisionLog.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

using namespace Corvane;
using Core::MenuDebug;

namespace
{

constexpr const char* s_szExteriorReverb = "exterior_reverb01";
constexpr int s_iEngineResistance = 4;
constexpr Math::Color s_oTextColor{1.0f, 1.0f, 1.0f};
constexpr int s_iDebugMoney = 1000000; // credits of "Add $1.000.000"

// In the order of the toggles' ranks and of the race manager's upgrade slots 0 to 7 of a truck model.
constexpr const char* s_aUpgradeElements[DebugToggles::s_iUpgradeElements] = {
    "Front Mudguard", "Rear Mudguard", "Rocker Panel", "Front Bumper",
    "Rear Bumper",    "Spoiler",       "Side Table",   "SunShield"};
// In the order of the six characteristics of a truck set-up; the last one runs from soil to asphalt.
constexpr const char* s_aCharacteristics[DebugToggles::s_iCharacteristics] = {
    "Speed",   "Handling",          "Acceleration",
    "Braking", "Engine Resistance", "Suspension( -10 ( soil )-> 10 ( asphalt )"};

DebugToggles& Toggles()
{
    return g_pGwGameEngine->m_oDebug;
}

bool IsMainMenu()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsMainMenu();
}

// A menu value cut toward zero into the characteristic's range (a value that is no number gives 0).
int ToCharacteristic(float fValue, int iCharacteristic)
{
    const bool bSuspension = iCharacteristic == E_CHARACTERISTICS_SUSPENSION;
    const float fLow = bSuspension ? -TruckUpgradeConfig::s_iSuspensionLimit : 0.0f;
    const float fHigh =
        bSuspension ? TruckUpgradeConfig::s_iSuspensionLimit : TruckUpgradeConfig::s_iValidLimit;
    return std::isnan(fValue) ? 0 : static_cast<int>(std::clamp(fValue, fLow, fHigh));
}

void AddHudEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("HUD");
    MenuDebug::AddBool("Draw Hud", &g_bDrawHud);
    MenuDebug::AddFloat("Minimap Offset x", &oDebug.m_fMinimapOffsetX, -1000.0f, 1000.0f, 1.0f);
    MenuDebug::AddFloat("Minimap Offset y", &oDebug.m_fMinimapOffsetY, -1000.0f, 1000.0f, 1.0f);
    MenuDebug::AddFloat("Minimap Angular Offset", &oDebug.m_fMinimapAngularOffset, -5.0f, 5.0f, 0.1f);
    MenuDebug::CloseDirectory();
}

void AddSoundEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Sounds");
    MenuDebug::AddBool("Sound reverb", &oDebug.m_bSoundReverb, &GwDebugMenu::ApplySoundReverb);
    MenuDebug::AddFloat("Sound Volume", &oDebug.m_fSoundVolume, 0.0f, 1.0f, 0.1f,
                        &GwDebugMenu::ApplySoundVolume);
    MenuDebug::CloseDirectory();
}

void AddTruckEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Truck");
    MenuDebug::AddBool("Motor GodMod", &oDebug.m_bMotorGodMod);
    MenuDebug::AddBool("Killer Mod", &oDebug.m_bKillerMod);
    MenuDebug::AddBool("Elements GodMod", &oDebug.m_bElementsGodMod);
    MenuDebug::AddBool("Kill AI", &oDebug.m_bKillAI);
    MenuDebug::AddBool("Damage All", &oDebug.m_bDamageAll);
    MenuDebug::AddBool("Repair All", &oDebug.m_bRepairAll);
    MenuDebug::AddBool("Infinity Boost", &oDebug.m_bInfinityBoost);
    MenuDebug::AddBool("Show Life", &oDebug.m_bShowLife);
    MenuDebug::AddBool("Show Life Elements", &oDebug.m_bShowLifeElements);
    MenuDebug::AddBool("Draw Impacts", &oDebug.m_bDrawImpacts);
    MenuDebug::AddBool("Respawn", &oDebug.m_bRespawn);
    MenuDebug::AddBool("Record Path", &oDebug.m_bRecordPath);
    MenuDebug::CloseDirectory();
}

void AddChampionshipEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Championship");
    MenuDebug::AddBool("Show Championship Ranking", &oDebug.m_bShowChampionshipRanking);
    MenuDebug::AddBool("Unlock All", &oDebug.m_bUnlockAll);
    MenuDebug::AddBool("Add $1.000.000", &oDebug.m_bAddMoney, &GwDebugMenu::AddMoney);
    MenuDebug::CloseDirectory();
}

void AddRaceEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Race");
    MenuDebug::AddFunc("End Race", &GwDebugMenu::EndRace);
    MenuDebug::AddBool("Show Ranking", &oDebug.m_bShowRanking);
    MenuDebug::AddBool("Show control types", &g_bShowControlTypes);
    MenuDebug::AddBool("Reverse enabled", &oDebug.m_bReverseEnabled);
    MenuDebug::CloseDirectory();
}

void AddActorCollideEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("ActorCollide");
    MenuDebug::AddBool("Show Actor Collide", &oDebug.m_bShowActorCollide);
    MenuDebug::AddFloat("Actor Collide Min Velocity", &oDebug.m_fActorCollideMinVelocity, 0.0f, 100.0f, 5.0f);
    MenuDebug::AddInt("Actor Collide Count", &oDebug.m_iActorCollideCount, 1, 25, 1);
    MenuDebug::AddBool("Clear Actor Collide", &oDebug.m_bClearActorCollide);
    MenuDebug::CloseDirectory();
}

void AddSaveEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Save");
    MenuDebug::AddBool("Sauvegarder", &oDebug.m_bSave, &GwDebugMenu::SaveNow);
    MenuDebug::AddBool("Charger", &oDebug.m_bLoad, &GwDebugMenu::LoadNow);
    MenuDebug::CloseDirectory();
}

template <std::size_t... K> void AddUpgradeRanks(DebugToggles& oDebug, std::index_sequence<K...>)
{
    (MenuDebug::AddInt(s_aUpgradeElements[K], &oDebug.m_aUpgradeRanks[K], 0, 1, 1,
                       &GwDebugMenu::ApplyUpgradeRank<static_cast<int>(K)>),
     ...);
}

// Each characteristic but the last runs from 0 to 20; the suspension from -10 (soil) to 10 (asphalt).
template <std::size_t... K> void AddCharacteristics(DebugToggles& oDebug, std::index_sequence<K...>)
{
    constexpr std::size_t uLast = DebugToggles::s_iCharacteristics - 1;
    (MenuDebug::AddFloat(s_aCharacteristics[K], &oDebug.m_aCharacteristics[K], K == uLast ? -10.0f : 0.0f,
                         K == uLast ? 10.0f : 20.0f, 1.0f,
                         &GwDebugMenu::ApplyCharacteristic<static_cast<int>(K)>),
     ...);
}

void AddUpgradeEntries(DebugToggles& oDebug)
{
    MenuDebug::OpenDirectory("Upgrades");
    MenuDebug::OpenDirectory("Display ( for garage only )");
    MenuDebug::AddBool("IsInDebug", &oDebug.m_bIsInDebug);
    AddUpgradeRanks(oDebug, std::make_index_sequence<DebugToggles::s_iUpgradeElements>());
    MenuDebug::CloseDirectory();
    MenuDebug::OpenDirectory("Characteristics");
    MenuDebug::AddBool("Affichage des caracteristiques du camion", &oDebug.m_bShowCharacteristics);
    AddCharacteristics(oDebug, std::make_index_sequence<DebugToggles::s_iCharacteristics>());
    MenuDebug::CloseDirectory();
    MenuDebug::CloseDirectory();
}

// The overlay's steps: each acts while its toggle is set, and a one-shot toggle is cleared as it acts.

// The race vehicles, in list order, whose actors the engine has not disabled.
template <class F> void ForEachRaceVehicle(F fnStep)
{
    if (!g_pRcRaceManager)
    {
        return;
    }
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        if (pVehicle && !pVehicle->GetOwner().IsInactive())
        {
            fnStep(*pVehicle);
        }
    }
}

// Each race vehicle's truck, in list order.
template <class F> void ForEachRaceTruck(F fnStep)
{
    ForEachRaceVehicle(
        [&](RcVehicle& oVehicle)
        {
            if (GwVehicle* pTruck = oVehicle.GetOwner().GetComponent<GwVehicle>())
            {
                fnStep(*pTruck);
            }
        });
}

// Just enough points to move the part on by one state.
void DamageStep(TruckBodyPart& oPart)
{
    oPart.ApplyDamage(oPart.m_fDamageBudget + 0.0001f);
}

// The motor life of a truck the developer has wrecked: just below dead.
constexpr float s_fWreckedMotorLife = -0.1f;

// Every valid body part of each race vehicle's truck takes one damage step; a truck with nothing left to
// degrade loses its motor instead, so that pressing again and again ends every truck.
void DamageAll(DebugToggles& oDebug)
{
    if (!oDebug.m_bDamageAll)
    {
        return;
    }
    oDebug.m_bDamageAll = false;
    ForEachRaceTruck(
        [](GwVehicle& oTruck)
        {
            bool bDegraded = false;
            for (std::uint32_t i = 0; i < oTruck.m_uBodyPartCount; ++i)
            {
                TruckBodyPart& oPart = oTruck.m_aBodyParts[i];
                if (oPart.IsValid())
                {
                    bDegraded = bDegraded || oPart.CanDegrade();
                    DamageStep(oPart);
                }
            }
            if (!bDegraded)
            {
                oTruck.m_fMotorLife = s_fWreckedMotorLife;
            }
        });
}

// The computer-driven trucks are wrecked: four damage steps on each part, and the motor stopped as soon as
// a part is missing or has nothing left to lose. The players' trucks are left alone.
void KillAI(DebugToggles& oDebug)
{
    if (!oDebug.m_bKillAI)
    {
        return;
    }
    oDebug.m_bKillAI = false;
    ForEachRaceTruck(
        [](GwVehicle& oTruck)
        {
            if (static_cast<int>(oTruck.GetControl()) != VehicleControl::E_CONTROL_AI)
            {
                return;
            }
            for (std::uint32_t i = 0; i < oTruck.m_uBodyPartCount; ++i)
            {
                TruckBodyPart& oPart = oTruck.m_aBodyParts[i];
                for (int iStep = 0; iStep < 4; ++iStep)
                {
                    if (!oPart.IsValid() || !oPart.CanDegrade())
                    {
                        oTruck.m_fMotorLife = s_fWreckedMotorLife;
                    }
                    if (oPart.IsValid())
                    {
                        DamageStep(oPart);
                    }
                }
            }
        });
}

// Each race vehicle's truck is repaired.
void RepairAll(DebugToggles& oDebug)
{
    if (!oDebug.m_bRepairAll)
    {
        return;
    }
    oDebug.m_bRepairAll = false;
    ForEachRaceTruck([](GwVehicle& oTruck) { oTruck.Repair(); });
}

// Each race vehicle's rank, from 1, over the vehicle.
void ShowRanking(const DebugToggles& oDebug)
{
    if (!oDebug.m_bShowRanking)
    {
        return;
    }
    const Math::Color oGreen(0.0f, 1.0f, 0.0f, 1.0f);
    ForEachRaceVehicle(
        [&](RcVehicle& oVehicle)
        {
            const int iRank = oVehicle.m_pRaceStats ? oVehicle.m_pRaceStats->m_iRank : 0;
            Graphics::RenderUtils::Printf3D(oVehicle.GetOwner().GetWorldPos() + Math::V_VECTOR3_Z, oGreen,
                                            "%d", iRank + 1);
        });
}

// The race vehicle of local player 1, or null.
RcVehicle* FindFirstLocalPlayer()
{
    RcVehicle* pFound = nullptr;
    ForEachRaceVehicle(
        [&pFound](RcVehicle& oVehicle)
        {
            if (!pFound && oVehicle.IsLocalPlayer() && oVehicle.m_uPlayerIndex == 0)
            {
                pFound = &oVehicle;
            }
        });
    return pFound;
}

// The first local player's truck: the log of its contacts, where they were in the world (red) and where they
// are on the truck now (green), and its speed.
void ShowActorCollide(const DebugToggles& oDebug)
{
    const RcVehicle* pVehicle = oDebug.m_bShowActorCollide ? FindFirstLocalPlayer() : nullptr;
    const Physics::Actor* pBody =
        pVehicle && pVehicle->m_pRigidBody ? pVehicle->m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!pBody)
    {
        return;
    }
    const Math::Color oRed(1.0f, 0.0f, 0.0f, 1.0f);
    const Math::Color oGreen(0.0f, 1.0f, 0.0f, 1.0f);
    const Math::Matrix34 oWorld = pVehicle->GetOwner().GetWorldMatrix();
    constexpr float s_fCollideSphere = 0.3f; // m
    for (const TruckCollisionLog::Entry& oEntry : TruckCollisionLog::GetEntries())
    {
        Graphics::RenderUtils::PrintfLine(oRed, "%s", oEntry.m_sLabel.c_str());
        Graphics::RenderUtils::DrawWireSphere(oEntry.m_vWorldPoint, s_fCollideSphere, oRed);
        Graphics::RenderUtils::Printf3D(oEntry.m_vWorldPoint, oRed, "%d", oEntry.m_iNumber);
        const Math::Vector4& vLocal = oEntry.m_vLocalPoint;
        const Math::Vector3 vNow = oWorld.TransformPoint(Math::Vector3(vLocal.x, vLocal.y, vLocal.z));
        Graphics::RenderUtils::DrawWireSphere(vNow, s_fCollideSphere, oGreen);
        Graphics::RenderUtils::Printf3D(vNow, oGreen, "%d", oEntry.m_iNumber);
    }
    Graphics::RenderUtils::Printf3D(pBody->GetGlobalPosition(), Math::Color(0.0f, 0.0f, 1.0f, 1.0f), "%.2f",
                                    pBody->GetLinearVelocity().Length());
}

void ClearActorCollide(DebugToggles& oDebug)
{
    if (oDebug.m_bClearActorCollide)
    {
        TruckCollisionLog::Clear();
    }
    oDebug.m_bClearActorCollide = false;
}

// Racer 0's six characteristics, outside the main menu.
void ShowCharacteristics(const DebugToggles& oDebug)
{
    if (!oDebug.m_bShowCharacteristics || g_pGwRaceManager == nullptr || IsMainMenu())
    {
        return;
    }
    constexpr const char* s_aLines[DebugToggles::s_iCharacteristics] = {
        "Speed : %d",   "Handling : %d",          "Acceleration : %d",
        "Braking : %d", "Engine Resistance : %d", "Suspension : %d"};
    const TruckUpgradeConfig& oSetup = g_pGwRaceManager->GetRacerUpgrades(0);
    for (int k = 0; k < DebugToggles::s_iCharacteristics; ++k)
    {
        Graphics::RenderUtils::PrintfLine(s_oTextColor, s_aLines[k], oSetup.GetCharacteristic(k));
    }
}

// Every championship is unlocked while the toggle is set.
void UnlockAll(const DebugToggles& oDebug)
{
    if (oDebug.m_bUnlockAll && g_pGwChampionshipManager != nullptr)
    {
        g_pGwChampionshipManager->UnlockAll();
    }
}

// The current championship's standings, one line a contender in their order, by name; a contender that is
// neither the player nor a computer driver of the tables gets no line.
void ShowChampionshipRanking(const DebugToggles& oDebug)
{
    const GwChampionshipManager* pChampionships = g_pGwChampionshipManager;
    const ChampionshipData* pChampionship =
        pChampionships != nullptr ? pChampionships->GetCurrentChampionship() : nullptr;
    if (!oDebug.m_bShowChampionshipRanking || pChampionship == nullptr)
    {
        return;
    }
    for (const ChampionshipStandingEntry& oEntry : pChampionship->m_aStandings)
    {
        if (const ChampionshipContender* pContender = pChampionships->GetContender(oEntry.m_iContender))
        {
            Graphics::RenderUtils::PrintfLine(s_oTextColor, "%s",
                                              Core::Utf16ToUtf8(pContender->m_sName).c_str());
        }
    }
}

// The local players' trucks respawn; a truck whose player's camera moves with a free view goes where the
// camera is instead, facing the way it looks.
void Respawn(DebugToggles& oDebug)
{
    if (!oDebug.m_bRespawn)
    {
        return;
    }
    oDebug.m_bRespawn = false;
    ForEachRaceVehicle(
        [](RcVehicle& oVehicle)
        {
            if (!oVehicle.IsLocalPlayer())
            {
                return;
            }
            const QelCamera* pCamera = QelGameEngine::GetCamera(oVehicle.m_uPlayerIndex);
            if (!pCamera || !pCamera->GetViewObject())
            {
                oVehicle.Respawn();
                return;
            }
            Math::Matrix34 oPlace = pCamera->GetGfxEngineCamera()->GetMatrix();
            oPlace.SetAxisX(-oPlace.GetAxisX());
            oVehicle.Teleport(oPlace.GetTranslation(), oPlace.GetQuaternion());
        });
}

// The recorder of the first race vehicle that local player 0 drives, or null.
RcPathRecorder* FindPlayerRecorder()
{
    if (!g_pRcRaceManager)
    {
        return nullptr;
    }
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        RcPathRecorder* pRecorder = pVehicle->GetOwner().GetComponent<RcPathRecorder>();
        if (pRecorder && pVehicle->IsLocalPlayer() && pVehicle->m_uPlayerIndex == 0)
        {
            return pRecorder;
        }
    }
    return nullptr;
}

// The first local player's path recorder follows the toggle: recording starts, or the recorded path goes
// to the store. Without such a recorder nothing changes, and the next frame tries again.
void RecordPath(DebugToggles& oDebug)
{
    if (oDebug.m_bRecordPath == oDebug.m_bRecordPathPrev)
    {
        return;
    }
    RcPathRecorder* pRecorder = FindPlayerRecorder();
    if (!pRecorder)
    {
        return;
    }
    if (!oDebug.m_bRecordPath)
    {
        if (g_pRecordedPathStore)
        {
            g_pRecordedPathStore->AddPath(pRecorder->GetPoints(), pRecorder->GetOwner().GetUID());
        }
        pRecorder->ClearPoints();
    }
    pRecorder->SetRecording(oDebug.m_bRecordPath);
    oDebug.m_bRecordPathPrev = oDebug.m_bRecordPath;
}

} // namespace

void GwDebugMenu::AddEntries(GwGameEngine& oEngine)
{
    DebugToggles& oDebug = oEngine.m_oDebug;
    MenuDebug::OpenDirectory("Gritway");
    AddHudEntries(oDebug);
    AddSoundEntries(oDebug);
    AddTruckEntries(oDebug);
    AddChampionshipEntries(oDebug);
    AddRaceEntries(oDebug);
    AddActorCollideEntries(oDebug);
    AddSaveEntries(oDebug);
    AddUpgradeEntries(oDebug);
    MenuDebug::CloseDirectory();
}

void GwDebugMenu::DrawDebugOverlay(GwGameEngine& oEngine)
{
    DebugToggles& oDebug = oEngine.m_oDebug;
    DamageAll(oDebug);
    KillAI(oDebug);
    RepairAll(oDebug);
    ShowRanking(oDebug);
    ShowActorCollide(oDebug);
    ClearActorCollide(oDebug);
    ShowCharacteristics(oDebug);
    UnlockAll(oDebug);
    ShowChampionshipRanking(oDebug);
    Respawn(oDebug);
    RecordPath(oDebug);
}

void GwDebugMenu::ApplySoundReverb()
{
    if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance())
    {
        pDriver->SetReverbPreset(Toggles().m_bSoundReverb ? s_szExteriorReverb : "");
    }
}

void GwDebugMenu::ApplySoundVolume()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    for (int iBus = 1; pDriver && iBus <= Audio::AudioDriver::s_iBusCount; ++iBus)
    {
        pDriver->SetBusVolume(iBus, Toggles().m_fSoundVolume);
    }
}

// The million goes to the player's credits and to the credits earned, which lead to achievements 21 and 22.
void GwDebugMenu::AddMoney()
{
    DebugToggles& oDebug = Toggles();
    if (oDebug.m_bAddMoney && g_pGwChampionshipManager != nullptr)
    {
        g_pGwChampionshipManager->AddCredits(s_iDebugMoney);
    }
    oDebug.m_bAddMoney = false;
}

void GwDebugMenu::SaveNow()
{
    DebugToggles& oDebug = Toggles();
    Game::ProfileBase* pProfile = g_pGwGameEngine->GetProfile();
    if (oDebug.m_bSave && pProfile)
    {
        pProfile->AutoSave(0, true);
    }
    oDebug.m_bSave = false;
}

void GwDebugMenu::LoadNow()
{
    DebugToggles& oDebug = Toggles();
    Game::ProfileBase* pProfile = g_pGwGameEngine->GetProfile();
    if (oDebug.m_bLoad && pProfile)
    {
        pProfile->LoadAutoSave(0);
    }
    oDebug.m_bLoad = false;
}

// Only a race that is running can be ended.
void GwDebugMenu::EndRace()
{
    RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pRace && pRace->GetState() == E_RACE_STATE_RACING)
    {
        pRace->FinishRace();
    }
}

// In the main menu the selected truck model's upgrade of that rank is fitted to racer 0's set-up, which is
// then stored for its model.
template <int k> void GwDebugMenu::ApplyUpgradeRank()
{
    GwRaceManager* pManager = g_pGwRaceManager;
    if (!IsMainMenu() || pManager == nullptr)
    {
        return;
    }
    const std::uint32_t uModel = g_pGwMain != nullptr ? g_pGwMain->m_uSelectedTruckModel : 0;
    const int iRank = Toggles().m_aUpgradeRanks[k];
    if (uModel < GwRaceManager::s_uModelCount && iRank >= 0)
    {
        pManager->EditRacerUpgrades(0).Equip(
            pManager->GetUpgradeSlot(uModel, k).GetUpgrade(static_cast<unsigned int>(iRank)));
    }
    pManager->StoreTruckConfig(0, 0);
}

// The value becomes racer 0's characteristic, and the first race vehicle's truck takes the new set-up.
// Changing the engine resistance also repairs the trucks on the next frame.
template <int k> void GwDebugMenu::ApplyCharacteristic()
{
    if constexpr (k == s_iEngineResistance)
    {
        Toggles().m_bRepairAll = true;
    }
    GwRaceManager* pManager = g_pGwRaceManager;
    if (pManager == nullptr)
    {
        return;
    }
    pManager->EditRacerUpgrades(0).SetCharacteristic(k, ToCharacteristic(Toggles().m_aCharacteristics[k], k));
    GwVehicle* pTruck = pManager->m_lRaceVehicles.empty()
                            ? nullptr
                            : pManager->m_lRaceVehicles.front()->GetOwner().GetComponent<GwVehicle>();
    if (pTruck != nullptr)
    {
        pManager->ApplyUpgradesToTruck(0, *pTruck);
    }
}
