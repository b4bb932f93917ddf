/*
 * Sets up the game on top of the general engine: most overrides call the engine's version first,
 * stop at a non-zero result, then add the game's managers, files, collision rules and component
 * classes. The constructor publishes the object and its callbacks, CreateGameManagers builds what
 * the race levels and menus use, and DestroyGameManagers takes it down before the engine's own
 * part. Each frame OnManage runs the engine step, the frame hook, and then follows any race
 * started from the options until its results are back at the main menu, where it quits. The
 * running, printed and refused flags carry that progress from one frame to the next. The glyph
 * callbacks at the end read the second player's node list that the frame hook refills.
 */
#include "Sources/Engine/GwGameEngine.h"

#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Ai/RcForeCaster.h"
#include "Common/Racing/Ai/RcLearner.h"
#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcNetworkController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Common/Racing/Effects/RcSkidMarks.h"
#include "Common/Racing/Effects/RcVehicleGhost.h"
#include "Common/Racing/Garage/RcAnimationOnButton.h"
#include "Common/Racing/Garage/RcGarageManager.h"
#include "Common/Racing/Garage/RcHUDShowroom.h"
#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Hud/RcBaseHUD.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Path/RcActorPath.h"
#include "Common/Racing/Path/RcBorderGenerator.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Common/Racing/Path/RcPathRecorder.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/Race/RcCatchUp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcRigidbodyElement.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Sound/RcVehicleSnd.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcRespawnChecker.h"
#include "Common/Racing/Vehicle/RcSimuGearBox.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SystemInfo.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/SteamManager.h"
#include "Platform/Steam/SteamApi.h"
#include "Sources/Ai/GwAiMgr.h"
#include "Sources/Camera/GwCamModeMgr.h"
#include "Sources/Camera/GwSpringCamera.h"
#include "Sources/Championship/GwChampionshipInterface.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Championship/GwChampionshipRun.h"
#include "Sources/Effects/GwLevelCubeMap.h"
#include "Sources/Effects/GwParticlesMaterialWatcher.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Engine/GwDebugMenu.h"
#include "Sources/Engine/GwGameEngineLua.h"
#include "Sources/FrontEnd/GwLoadingScreen.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/GwPlayerStamps.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/LocalisationKeys.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Garage/GwTuningColorParams.h"
#include "Sources/Garage/GwTunningBox.h"
#include "Sources/Garage/GwTunningTruck.h"
#include "Sources/Garage/GwTunningTruckColor.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Online/GwOnlineStart.h"
#include "Sources/Race/GwActorPath.h"
#include "Sources/Race/GwQuickRace.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/GwRacePath.h"
#include "Sources/Race/GwRigidbodyElement.h"
#include "Sources/Race/GwStartPos.h"
#include "Sources/Race/GwStartRace.h"
#include "Sources/Race/GwTunnelTriggerAction.h"
#include "Sources/Race/NetworkLobbyRules.h"
#include "Sources/Save/AchievementTable.h"
#include "Sources/Save/GwSave.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "Sources/Showroom/HvCamModeMgr.h"
#include "Sources/Showroom/HvCarAnimation.h"
#include "Sources/Showroom/HvRace.h"
#include "Sources/Showroom/HvShowRoom.h"
#include "Sources/Showroom/HvShowRoomVehicle.h"
#include "Sources/Showroom/HvVehicle.h"
#include "Sources/Showroom/HvVehicleSnd.h"
#include "Sources/Showroom/LinkedPhysicCapsule.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwEngineVehiclePhysic.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/GwVehicleSnd.h"
#include "Sources/TruckBody/TruckBodyPart.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Corvane;

// Set by the constructor and cleared by the destructor. It owns nothing.
GwGameEngine* g_pGwGameEngine = nullptr;

namespace
{

constexpr int VEHICLE_GROUP = 2;
constexpr int LINKED_BOX_GROUP = 5;
constexpr int GHOST_GROUP = 6;

// Ghosts and respawning trucks pass through trucks, ghosts and one another but stand on the world; a
// body part hanging on its truck touches only the world, a fallen one also trucks and other fallen parts;
// the box that follows each truck's mesh and the capsule round each showroom car touch nothing (they
// carry parts and answer rays).
void SetCollisionMatrix(Physics::PhysicsManagerDesc& oDesc)
{
    // The group number is read when physics is configured, so the constructor must already have
    // set it; changing it later would leave these flags on the old group.
    const int iRespawnGroup = static_cast<int>(g_uRespawnCollisionGroup);
    for (int iPassing : {GHOST_GROUP, iRespawnGroup})
    {
        for (int iOther : {VEHICLE_GROUP, GHOST_GROUP, iRespawnGroup})
        {
            oDesc.SetGroupCollisionFlag(iPassing, iOther, false);
        }
    }
    // A hanging part is also kept from other hanging parts and from dropped ones, its own group
    // being in the list; otherwise neighbouring parts on one truck would push each other.
    for (int iOther : {VEHICLE_GROUP, TruckBodyPart::s_iLooseGroup, TruckBodyPart::s_iDroppedGroup,
                       GHOST_GROUP, iRespawnGroup})
    {
        oDesc.SetGroupCollisionFlag(TruckBodyPart::s_iLooseGroup, iOther, false);
    }
    // A dropped part keeps its contact with trucks and other dropped parts, which is why those
    // groups are left out here.
    for (int iOther : {GHOST_GROUP, iRespawnGroup})
    {
        oDesc.SetGroupCollisionFlag(TruckBodyPart::s_iDroppedGroup, iOther, false);
    }
    // Walks over every group, so a group put to new use later is also shut off from these two
    // without a change here.
    for (int iGroup = 0; iGroup < Physics::PhysicsManagerDesc::s_iGroupCount; ++iGroup)
    {
        oDesc.SetGroupCollisionFlag(LINKED_BOX_GROUP, iGroup, false);
        oDesc.SetGroupCollisionFlag(LinkedPhysicCapsule::s_iCollisionGroup, iGroup, false);
    }
}

} // namespace
// Filled by the frame hook and searched by GetGlyphPlayer. It holds plain pointers to nodes owned
// elsewhere and deletes none of them.
std::list<Graphics::HudNode*> g_lSecondPlayerNodes;

// In the wheel-ray mask a cleared bit leaves a group out: the low bits 0x83 clear 2 to 6, and the
// D above them clears 9, so every other group stays visible to the rays. These settings are
// globals and statics that later steps read, so they are made here, before any manager exists.
GwGameEngine::GwGameEngine()
{
    g_pGwGameEngine = this;
    // The wheels' rays look through every truck: the trucks' groups 2 to 5, and the ghost (6) and
    // respawning (9) trucks, which must not take a passing truck's grip.
    g_uWheelRayGroupMask = 0xFFFFFD83u;
    s_iPlayers = 2;
    // Must agree with bit 9, cleared in the wheel-ray mask above; a new number here needs the mask
    // changed with it, or wheels would find grip on respawning trucks.
    g_uRespawnCollisionGroup = 9;
    SetMenuDescription("Tuning:/Menus.cfg");
    m_sMessageBoxDesc = "Tuning:/MessageBoxes.cfg";
    SetMainLevel("DATA:/LEVELS/MAIN/MAIN.CLM");
    s_sFirstLevel = "DATA:/LEVELS/INTROMOVIE.CLM";
    // The label code asks these static functions which glyphs to use. They reach the players
    // through the input manager and the node list, so they need no engine object.
    Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback = &GwGameEngine::ShowWin32GlyphsCallback;
    Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback = &GwGameEngine::ShowWheelGlyphsCallback;
    Graphics::HudTextLabel::g_pGetStringFromInputCallback = &GwGameEngine::InputTextCallback;
    RcHUD::g_pButtonNameCallback = &GwMain::GetButtonNameFromInput;
}

GwGameEngine::~GwGameEngine()
{
    // Clears the pointer only if it is still this object's, so destroying an older engine does not
    // blank out a newer one.
    if (g_pGwGameEngine == this)
    {
        g_pGwGameEngine = nullptr;
    }
}

namespace
{

// The registry's answer for work it has already done; ConfigureRenderer treats it as success.
constexpr int s_iClassRegistered = Core::ClassRegistry::s_iAlreadyDone;

// OnLevelLoaded compares this with the current level path as an exact string, so it must keep the
// same spelling as the first level set in the constructor.
constexpr const char* s_szIntroLevel = "DATA:/LEVELS/INTROMOVIE.CLM";
constexpr const char* s_szPostProcessFile = "DATA:/POSTPROCESS/GW_POSTPROCESS.XML";
// The same path as in the frame hook: the texture is set on this material here, and the blend on
// it there, so the two paths must change together.
constexpr const char* s_szColorRampMaterial = "Data:/Effects/ColorRamp.CMA";
constexpr const char* s_szColorRampTexture = "Data:/GUI/Rampe_pause.CTX";
constexpr const char* s_szSoundProject = "DATA:/SOUNDS/gw_sd01.fev";
// Only declared to the file system for its log. The path that is opened is built in
// LoadLocalisation, and both must describe the same files.
constexpr const char* s_szLocalisationPattern = "Data:/LOCALISATION/LOCALISATION_%LOCALE%.CLOC";
constexpr const char* s_szFallbackLanguage = "ENGLISH";
// In slot order: validate, move, information, back.
constexpr const char* s_aGuiSounds[QelGuiManager::s_iSoundCount] = {
    "DATA:/SOUNDS/RACING/GEAR_SHIFT.CAF", "DATA:/SOUNDS/RACE/GUI_MENU_SWITCH.CAF",
    "DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF", "DATA:/SOUNDS/RACING/LONGPSHIT.CAF"};

// A manager of the base-object tree: made and created under the engine; one whose creation failed before
// the tree took it is deleted again.
template <class T> int CreateTreeManager(GwGameEngine* pEngine, const Game::BaseObject::Desc& oDesc)
{
    auto pManager = std::make_unique<T>();
    const int iResult = pManager->Create(pEngine, oDesc);
    // Having a parent means that the tree holds the manager, even if its creation then failed;
    // deleting it here would leave the tree with a dead child. In the remaining case the
    // unique_ptr deletes it on return.
    if (iResult == 0 || pManager->GetParent() != nullptr)
    {
        pManager.release();
    }
    return iResult;
}

} // namespace

int GwGameEngine::OnManage(Game::GameContext* pContext)
{
    // A failed engine step ends the frame here: no path actors, overlay, frame hook or race
    // following run on a half-finished step.
    if (const int iResult = QelGameEngine::OnManage(pContext))
    {
        return iResult;
    }
    RcSettingMgr::UpdateTuningMenu();
    if (pContext && g_pRecordedPathStore)
    {
        g_pRecordedPathStore->BuildPathActors(*pContext);
    }
    GwDebugMenu::DrawDebugOverlay(*this);
    if (pContext)
    {
        m_oFrameHook.Run(*pContext);
    }
    if (m_bQuickRaceRunning)
    {
        CheckQuickRaceLevel();
    }
    // The flag is tested again because CheckQuickRaceLevel may just have refused the race and
    // cleared it.
    if (m_bQuickRaceRunning && m_bQuickRaceParked && g_pRcRace && g_pGwRaceManager != nullptr)
    {
        GwQuickRace::RunParkedRace(*g_pRcRace, g_pGwRaceManager->m_lRaceVehicles,
                                   g_pGwRaceManager->GetLocalPlayerCount());
    }
    // A quick race launched from the menus gets its results printed too, but sets no running flag
    // and so does not end the program.
    const bool bMenusQuickRace =
        g_pGwRaceManager != nullptr && g_pGwRaceManager->m_eSessionType == E_SESSION_TYPE_QUICK_RACE;
    // FollowRaceToMenu is called only while one of the two kinds of quick race is on; in other
    // sessions the printed flag is left alone.
    if ((m_bQuickRaceRunning || bMenusQuickRace) &&
        FollowRaceToMenu(m_bQuickRaceResultsPrinted, &PrintQuickRaceResults))
    {
        // Cleared so that the next quick race launched from the menus starts afresh; without this
        // the condition would hold on every frame spent in the main menu.
        m_bQuickRaceResultsPrinted = false;
        if (m_bQuickRaceRunning)
        {
            m_bQuickRaceRunning = false;
            QuitToMain();
        }
    }
    // The online run is followed whether or not a race is on; it decides for itself when it is
    // over, and a true result ends the program.
    if (m_pNetworkManager != nullptr && g_pGwRaceManager != nullptr &&
        m_oOnlineRun.Follow(*m_pNetworkManager, *g_pGwRaceManager,
                            QelGameContext::GetInstance().GetFrameTime()))
    {
        QuitToMain();
    }
    if (m_bChampionshipRaceRunning &&
        FollowRaceToMenu(m_bChampionshipResultsPrinted, &PrintChampionshipResults))
    {
        m_bChampionshipRaceRunning = false;
        QuitToMain();
    }
    return 0;
}

// A race level refused at load is not played, whatever of it was made; one that loaded is checked once per
// race for what would keep its race from ending. Either ends the run with the reason.
void GwGameEngine::CheckQuickRaceLevel()
{
    // The main menu is left out because a refusal seen there does not concern the race level.
    if (IsLevelRefused() && !IsMainMenu())
    {
        // The reader's reason, when the last file it refused is this level (a failed script says its own).
        const std::string& sLevel = GetCurrentLevelPath();
        // A refusal reads as path, colon, space, reason. For the level "A.CLM" and the refusal
        // "A.CLM: bad header", the text must be longer than 5 + 2 characters, and the reason
        // begins at offset 7. A refusal of another file, or one with an empty reason, is left out
        // of the message.
        const std::string& sRefusal = Core::DataRefusal::GetLast();
        const bool bReason = sRefusal.size() > sLevel.size() + 2 && sRefusal.starts_with(sLevel + ": ");
        std::fprintf(stderr, "game: the race level cannot be raced: %s was refused at load%s%s\n",
                     sLevel.c_str(), bReason ? ": " : "",
                     bReason ? sRefusal.c_str() + sLevel.size() + 2 : "");
        RefuseQuickRace();
    }
    else if (g_pRcRace && g_pRcRace != m_pCheckedRace && g_pGwRaceManager != nullptr)
    {
        // Remembered before the check, so a race is judged on the first frame it is seen and not
        // again. A new race object at another address is judged anew.
        m_pCheckedRace = g_pRcRace;
        if (!GwQuickRace::CanBeRaced(*g_pRcRace, g_pGwRaceManager->m_uRacerCount, stderr))
        {
            RefuseQuickRace();
        }
    }
}

void GwGameEngine::RefuseQuickRace()
{
    // Cleared first, so that the rest of this frame does not follow the race and
    // DestroyGameManagers does not report it as cut short; the refused flag records the outcome
    // instead.
    m_bQuickRaceRunning = false;
    m_bQuickRaceRefused = true;
    QuitToMain();
}

// The HUD's results record the race (race state 5): its results are printed then, once per race, as a
// restart from the results races again. A race of the options ends the run once the results have gone back
// to the menu level; a quick race the menus launched goes on there.
bool GwGameEngine::FollowRaceToMenu(bool& bPrinted, void (*pPrintResults)(const RcRace& oRace))
{
    // With no race the state is NONE, which neither branch acts on, so the printed flag survives
    // the level's unloading. A typical run: an early state clears the flag, the results state
    // prints and sets it, the race object goes away, and the main menu then gives true.
    const int iState = g_pRcRace != nullptr ? g_pRcRace->GetState() : E_RACE_STATE_NONE;
    if (iState == E_RACE_STATE_RESULTS && !bPrinted)
    {
        bPrinted = true;
        // The race can be dereferenced here because a missing one gives the state NONE and not the
        // results state.
        pPrintResults(*g_pRcRace);
        // Output to a pipe or file is buffered; flushing lets a reader see the results now instead
        // of when the program ends.
        std::fflush(stdout);
    }
    else if (iState != E_RACE_STATE_NONE && iState < E_RACE_STATE_RACE_OVER)
    {
        // A restart from the results brings the state back below race over, which clears the flag
        // so that the second race prints its own results. This relies on the order of the state
        // values.
        bPrinted = false;
    }
    return bPrinted && g_pRcRace == nullptr && IsMainMenu();
}

void GwGameEngine::PrintQuickRaceResults(const RcRace& oRace)
{
    GwQuickRace::PrintResults(oRace, stdout);
}

void GwGameEngine::PrintChampionshipResults(const RcRace& oRace)
{
    // Without a championship manager there is nothing to finish, and the race then ends with no
    // output.
    if (g_pGwChampionshipManager != nullptr)
    {
        GwChampionshipRun::Finish(*g_pGwChampionshipManager, oRace, stdout);
    }
}

int GwGameEngine::StartChampionship(int iChampionship)
{
    if (g_pGwChampionshipManager == nullptr || g_pGwRaceManager == nullptr)
    {
        std::fprintf(stderr, "game: no championship or race manager for a championship race\n");
        return CV_E_FAILED;
    }
    const int iResult =
        GwChampionshipRun::Start(*g_pGwChampionshipManager, *g_pGwRaceManager, *this, iChampionship, stdout);
    // OnManage follows the race only when the start succeeded; after a failure the flag is false
    // and the caller has the result code.
    m_bChampionshipRaceRunning = iResult == CV_OK;
    return iResult;
}

int GwGameEngine::StartQuickRace(const EngineOptions::QuickRace& oRace)
{
    if (g_pGwRaceManager == nullptr)
    {
        std::fprintf(stderr, "game: no race manager for a quick race\n");
        return CV_E_FAILED;
    }
    const int iResult = GwQuickRace::Start(*g_pGwRaceManager, *this, oRace);
    m_bQuickRaceRunning = iResult == CV_OK;
    // Stored even when the start failed, which does no harm because OnManage looks at it only
    // together with the running flag.
    m_bQuickRaceParked = oRace.m_bParked;
    return iResult;
}

int GwGameEngine::StartOnline(const std::string& sMode, int iReadyAtPlayers, bool bRecord)
{
    if (m_pNetworkManager == nullptr || g_pGwRaceManager == nullptr)
    {
        return CV_E_FAILED;
    }
    // The online run is started before the title is passed and before the online start itself; if
    // it fails, neither of those happens.
    if (const int iResult = m_oOnlineRun.Start(*m_pNetworkManager, *g_pGwRaceManager, GetOptions()))
    {
        return iResult;
    }
    // The title is passed only when a mode was given and the options hold no quick race.
    if (!sMode.empty() && !GetOptions().m_oQuickRace)
    {
        PassTitleForOnlinePlay();
    }
    return GwOnlineStart::Start(*m_pNetworkManager, sMode, iReadyAtPlayers, bRecord,
                                GetOnlineService() == "steam");
}

// Online play without a race of the options takes the road of the main menu's online entry: the player's
// profile is loaded and the title passed as a start press would, so that the lobby opens from the main menu.
void GwGameEngine::PassTitleForOnlinePlay()
{
    Game::ProfileBase* pProfile = GetProfile();
    // Nothing to do without the front end or a profile, nor when the title is already behind; a
    // second start press is thereby avoided.
    if (g_pGwMain == nullptr || m_bTitlePassed || pProfile == nullptr)
    {
        return;
    }
    // A player who is already bound keeps the loaded profile. Otherwise the game data is
    // initialised first and the autosave read after it, since the other order would let the
    // initialisation replace what was loaded.
    if (!pProfile->IsPlayerBound(0))
    {
        pProfile->InitGame();
        pProfile->LoadAutoSave(0);
    }
    g_pGwMain->OnStartPressed();
}

// The particle pool serves the race levels only.
int GwGameEngine::OnLevelLoaded(Game::GameContext* pContext)
{
    if (const int iResult = QelGameEngine::OnLevelLoaded(pContext))
    {
        return iResult;
    }
    const std::string& sLevel = GetCurrentLevelPath();
    // Neither the intro nor the main level races trucks, so the pool stays unloaded there. A
    // missing pool is not an error either.
    if (sLevel == s_szIntroLevel || sLevel == GetMainLevel() || g_pParticleEffectPool == nullptr)
    {
        return 0;
    }
    // The pool's result becomes the result of the level load, so a failure to load the effects is
    // reported as a failed level.
    return g_pParticleEffectPool->Load();
}

int GwGameEngine::OnLevelUnLoaded(Game::GameContext* pContext)
{
    if (m_pSave != nullptr && m_pSave->GetNotification() != nullptr)
    {
        m_pSave->GetNotification()->Stop();
    }
    if (g_pParticleEffectPool)
    {
        // Also reached when the intro or main level unloads, where Load was not called, so Release
        // has to cope with an empty pool.
        g_pParticleEffectPool->Release();
    }
    // The engine's part goes last here, the reverse of loading, so that the notification and the
    // effects are let go while the level still stands.
    return QelGameEngine::OnLevelUnLoaded(pContext);
}

// Each step builds on the ones before; the first failure ends the creation, and what was built stays.
int GwGameEngine::CreateGameManagers()
{
    // The base managers come first because the later steps use the renderer, the scripts and the
    // profile. DestroyGameManagers tests most of its objects before use, since a failure here can
    // leave any of the later ones missing.
    if (const int iResult = QelGameEngine::CreateGameManagers())
    {
        return iResult;
    }
    if (const int iResult = CreateSettingsManager())
    {
        return iResult;
    }
    if (const int iResult = RecordedPathStore::Create())
    {
        return iResult;
    }
    if (const int iResult = ParticleEffectPool::CreateInstance())
    {
        return iResult;
    }
    // Registered before the race managers, so the callback is in place by the time they exist.
    Physics::PhysicalMaterialManager::RegisterGenerateFlagCallback(&GenerateMaterialFlags);
    if (const int iResult = CreateRaceManagers())
    {
        return iResult;
    }
    if (const int iResult = LeaderboardScreen::CreateInstance())
    {
        return iResult;
    }
    CreatePauseColorRamp();
    // The save texts are localised, so they wait for the localisation; no profile, no texts.
    if (m_pSave != nullptr)
    {
        m_pSave->SetSaveTexts();
    }
    LoadSoundProject();
    if (Core::LuaScript* pLua = Core::LuaScript::GetInstance())
    {
        // Gives scripts a second global name for the same value: Lua copies the reference, so a
        // table reached through Game is the one reached through GameTruck. The script step is left
        // out when there is no script object.
        if (const int iResult = pLua->DoString("Game = GameTruck;"))
        {
            return iResult;
        }
    }
    CreateGuiSounds();
    return GwPlayerStamps::Create(m_aStamps);
}

int GwGameEngine::CreateSettingsManager()
{
    // A second settings manager would replace the global pointer of the first, so a repeated
    // creation is refused.
    if (g_pRcSettingMgr != nullptr)
    {
        return CV_E_FAILED;
    }
    // The plain new is not lost if CreateRoot fails: the object is already reachable through the
    // global, and DestroyGameManagers destroys it from there.
    auto* pSettings = new RcSettingMgr(); // g_pRcSettingMgr from here on
    return pSettings->CreateRoot();
}

// The race manager and the championship manager hang in the base-object tree under one description,
// renamed for the second.
int GwGameEngine::CreateRaceManagers()
{
    Game::BaseObject::Desc oDesc;
    oDesc.m_sName = "GwRaceManager";
    if (const int iResult = CreateTreeManager<GwRaceManager>(this, oDesc))
    {
        return iResult;
    }
    SetLodDistance(50.0f);
    // Only the name changes; the other fields of the description are shared, so a field set for
    // the race manager alone would reach the championship manager too.
    oDesc.m_sName = "GwChampionshipManager";
    return CreateTreeManager<GwChampionshipManager>(this, oDesc);
}

// Both views' definitions of the ramp material take the ramp texture.
void GwGameEngine::CreatePauseColorRamp()
{
    Game::Renderer* pRenderer = QelGameContext::GetInstance().GetRenderer();
    const Graphics::TextureManager::TextureHolder pTexture =
        pRenderer->GetTextureManager()->Load(Core::VirtualPath(s_szColorRampTexture));
    Graphics::PostProcessManager* pPostProcesses = pRenderer->GetPostProcessManager();
    Graphics::PostProcessMaterial* pMaterial =
        pPostProcesses ? pPostProcesses->GetMaterial(Core::VirtualPath(s_szColorRampMaterial)) : nullptr;
    // The material is part of the loop condition, so without one no view is touched and the game
    // goes on without a ramp texture.
    for (int iView = 0; pMaterial && iView < Graphics::PostProcessMaterial::s_iViewCount; ++iView)
    {
        pMaterial->GetDefinition(iView)->SetTexture(Core::StringId("RampColorMap"), pTexture);
    }
}

void GwGameEngine::LoadSoundProject()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // Without a working driver the project number is left as it is, and the game runs on without
    // its sound project.
    if (pDriver == nullptr || !pDriver->IsReady())
    {
        return;
    }
    m_iSoundProject = pDriver->LoadProject(Core::VirtualPath(s_szSoundProject), 1);
    // The common group is loaded now, while the managers are being built, instead of at the first
    // use of one of its sounds.
    if (Audio::EventGroup* pGroup = pDriver->GetEventGroup(m_iSoundProject, "Common"))
    {
        pGroup->Load();
    }
}

void GwGameEngine::CreateGuiSounds()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (pDriver == nullptr)
    {
        return;
    }
    // The array index is the GUI manager's slot number, so reordering s_aGuiSounds changes which
    // menu action plays which sound.
    for (int iSlot = 0; iSlot < QelGuiManager::s_iSoundCount; ++iSlot)
    {
        Audio::SoundDesc oDesc;
        oDesc.m_sPath = s_aGuiSounds[iSlot];
        QelGuiManager::GetInstance().SetSound(iSlot, pDriver->CreateSound(oDesc));
    }
}

// Each step runs only when its object exists; the first failure ends the destruction.
int GwGameEngine::DestroyGameManagers()
{
    // A race still marked as running means the program is ending early. The message tells whether
    // the results were already out, and m_bRaceCutShort keeps the fact for after the managers are
    // gone.
    if (m_bQuickRaceRunning)
    {
        std::fprintf(stderr,
                     m_bQuickRaceResultsPrinted
                         ? "game: the quick race's results had not returned to the menus when the run ended\n"
                         : "game: the quick race was not over when the run ended\n");
        // Clearing the flag keeps a second call from reporting the same race again.
        m_bQuickRaceRunning = false;
        m_bRaceCutShort = true;
    }
    if (m_bChampionshipRaceRunning)
    {
        std::fprintf(stderr,
                     m_bChampionshipResultsPrinted
                         ? "game: the championship race's results had not returned to the menus when the run "
                           "ended\n"
                         : "game: the championship race was not over when the run ended\n");
        m_bChampionshipRaceRunning = false;
        m_bRaceCutShort = true;
    }
    if (m_iSoundProject != Audio::AudioDriver::s_iNoProject)
    {
        if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance())
        {
            pDriver->UnloadProject(m_iSoundProject);
        }
        // Reset even when the driver is already gone, so the number of an unloaded project is not
        // used a second time.
        m_iSoundProject = Audio::AudioDriver::s_iNoProject;
    }
    GwPlayerStamps::Unlink(m_aStamps);
    if (g_pParticleEffectPool)
    {
        // On a failure the pool is kept and its global stays set, so a later call can try again.
        if (const int iResult = g_pParticleEffectPool->Destroy())
        {
            return iResult;
        }
        delete g_pParticleEffectPool; // which clears it
    }
    if (g_pRcSettingMgr)
    {
        if (const int iResult = RcSettingMgr::Destroy())
        {
            return iResult;
        }
    }
    if (g_pRecordedPathStore)
    {
        RecordedPathStore::Destroy();
    }
    if (g_pLeaderboardScreen)
    {
        if (const int iResult = LeaderboardScreen::DestroyInstance())
        {
            return iResult;
        }
    }
    // The engine's managers go last, because the game's own were built on top of them.
    return QelGameEngine::DestroyGameManagers();
}

int GwGameEngine::AddMenuDebugEntries()
{
    if (const int iResult = QelGameEngine::AddMenuDebugEntries())
    {
        return iResult;
    }
    GwDebugMenu::AddEntries(*this);
    return 0;
}

// The game's post processes, its tree manager and its particle-material watcher in place of the engine's.
int GwGameEngine::ConfigureRenderer(Graphics::RendererDesc& oDesc, Graphics::GraphicsDescDX9& oGraphicsDesc)
{
    if (const int iResult = QelGameEngine::ConfigureRenderer(oDesc, oGraphicsDesc))
    {
        return iResult;
    }
    // Set after the engine's configuration, which would otherwise be free to put its own file in
    // place of this one.
    oDesc.m_sPostProcessFile = s_szPostProcessFile;
    Core::StrongPtr<SpeedTreeManager> pTrees(new SpeedTreeManager());
    // The description takes the tree manager only once it has been created; on a failure the
    // strong pointer lets it go.
    if (const int iResult = pTrees->Create(1))
    {
        return iResult;
    }
    oDesc.m_pTreeManager = pTrees;
    const Core::TYPE_INFO* pWatcher = GwParticlesMaterialWatcher::GetStaticTypeInfo();
    const int iRegistered = Core::ClassRegistry::Register(pWatcher);
    // Being registered already is no error; it can happen when the renderer is configured again in
    // the same process.
    if (iRegistered != 0 && iRegistered != s_iClassRegistered)
    {
        return iRegistered;
    }
    // The class gets its creation function before the engine's watcher is redirected to it, so a
    // request arriving through the redirection can already be served.
    pWatcher->SetCreateFunction(&CreateParticlesMaterialWatcher);
    const int iOverloaded = Core::ClassRegistry::Overload(
        Graphics::HHParticlesMaterialWatcher::GetStaticTypeInfo()->GetId(), pWatcher->GetId());
    // The already-done code is turned into 0, since callers take any non-zero result as a failure.
    return iOverloaded == s_iClassRegistered ? 0 : iOverloaded;
}

int GwGameEngine::CreateLoadingScreen()
{
    auto pLoadingScreen = std::make_unique<GwLoadingScreen>();
    // The plain pointer is taken before the move, which empties the unique_ptr. The engine owns
    // the screen by the time Create runs.
    GwLoadingScreen* pScreen = pLoadingScreen.get();
    SetLoadingScreen(std::move(pLoadingScreen));
    pScreen->Create(this);
    return 0;
}

// Physics parameter 1 is the contact margin: one centimetre around every shape.
int GwGameEngine::ConfigurePhysics(Physics::PhysicsManagerDesc* pDesc)
{
    // The engine's result is kept and returned at the end, so the margin and the collision flags
    // are set even when it is not zero. A null description gives its own error code.
    const int iResult = QelGameEngine::ConfigurePhysics(pDesc);
    if (pDesc == nullptr)
    {
        return CV_E_MISSING;
    }
    pDesc->m_oParameters[Physics::PhysicsManagerDesc::PHYSICS_PARAM_CONTACT_MARGIN] = 0.01f;
    SetCollisionMatrix(*pDesc);
    return iResult;
}

// Each component class of the game is registered here, in one ordered list, after the engine's own.
void GwGameEngine::RegisterComponents(GameServices::ObjectFactory* pFactory)
{
    QelGameEngine::RegisterComponents(pFactory);
    pFactory->RegisterComponent<RcVehicle>();
    pFactory->RegisterComponent<RcVehicleCarac>();
    pFactory->RegisterComponent<RcHumanController>();
    pFactory->RegisterComponent<RcNetworkController>();
    pFactory->RegisterComponent<RcVirtualController>();
    pFactory->RegisterComponent<RcFastPathComp>();
    pFactory->RegisterComponent<RcFastValuePathComp>();
    pFactory->RegisterComponent<RcMultiPath>();
    pFactory->RegisterComponent<RcMultiPathSection>();
    pFactory->RegisterComponent<RcEngineVehiclePhysic>();
    pFactory->RegisterComponent<RcVehiclePhysicSettings>();
    pFactory->RegisterComponent<RcGenericPhysicWheel>();
    pFactory->RegisterComponent<RcSkidMarks>();
    pFactory->RegisterComponent<RcVehicleRaceStats>();
    pFactory->RegisterComponent<RcRace>();
    pFactory->RegisterComponent<RcPortalAction>();
    pFactory->RegisterComponent<RcPortalTrigger>();
    pFactory->RegisterComponent<RcAiMgr>();
    pFactory->RegisterComponent<RcGhostRecord>();
    pFactory->RegisterComponent<RcVehicleGhost>();
    pFactory->RegisterComponent<RcRespawnChecker>();
    pFactory->RegisterComponent<RcViewCamera>();
    pFactory->RegisterComponent<RcSpringCamera>();
    pFactory->RegisterComponent<RcScenaricCamera>();
    pFactory->RegisterComponent<RcCameraModeMgr>();
    pFactory->RegisterComponent<RcArcadeGearBox>();
    pFactory->RegisterComponent<RcSimuGearBox>();
    pFactory->RegisterComponent<RcBorderGenerator>();
    pFactory->RegisterComponent<RcAISettings>();
    pFactory->RegisterComponent<RcCatchUp>();
    pFactory->RegisterComponent<RcForeCaster>();
    pFactory->RegisterComponent<RcPathRecorder>();
    pFactory->RegisterComponent<RcLearner>();
    pFactory->RegisterComponent<RcVehicleSnd>();
    pFactory->RegisterComponent<RcStartPos>();
    pFactory->RegisterComponent<RcStartRace>();
    pFactory->RegisterComponent<RcActorPath>();
    pFactory->RegisterComponent<RcRacePath>();
    pFactory->RegisterComponent<RcRigidbodyElement>();
    pFactory->RegisterComponent<RcLevelCubeMap>();
    pFactory->RegisterComponent<RcBaseHUD>();
    pFactory->RegisterComponent<RcGarageManager>();
    pFactory->RegisterComponent<RcHUD>();
    // Where a game class from here on shares its base name with an Rc class, as GwVehicle and
    // HvVehicle do with RcVehicle, the Rc class is registered earlier in the list. Keep to that
    // when adding one.
    pFactory->RegisterComponent<GwMain>();
    pFactory->RegisterComponent<GwChampionshipInterface>();
    pFactory->RegisterComponent<GwVehicle>();
    pFactory->RegisterComponent<GwEngineVehiclePhysic>();
    pFactory->RegisterComponent<GwPlayerController>();
    pFactory->RegisterComponent<GwCamModeMgr>();
    pFactory->RegisterComponent<GwSpringCamera>();
    pFactory->RegisterComponent<GwRace>();
    pFactory->RegisterComponent<GwArcadeGearBox>();
    pFactory->RegisterComponent<GwVehicleSnd>();
    pFactory->RegisterComponent<GwStartPos>();
    pFactory->RegisterComponent<GwRacePath>();
    pFactory->RegisterComponent<GwGarage>();
    pFactory->RegisterComponent<GwTruckGarage>();
    pFactory->RegisterComponent<GwAiMgr>();
    pFactory->RegisterComponent<GwActorPath>();
    pFactory->RegisterComponent<GwStartRace>();
    pFactory->RegisterComponent<GwRigidbodyElement>();
    pFactory->RegisterComponent<GwLevelCubeMap>();
    pFactory->RegisterComponent<GwTunningTruck>();
    pFactory->RegisterComponent<GwTunningBox>();
    pFactory->RegisterComponent<GwTunningTruckColor>();
    pFactory->RegisterComponent<GwTuningColorParams>();
    pFactory->RegisterComponent<GwTunnelTriggerAction>();
    pFactory->RegisterComponent<RcHUDShowroom>();
    pFactory->RegisterComponent<RcMaterialInterpolator>();
    pFactory->RegisterComponent<RcAnimationOnButton>();
    pFactory->RegisterComponent<HvRace>();
    pFactory->RegisterComponent<HvVehicle>();
    pFactory->RegisterComponent<HvVehicleSnd>();
    pFactory->RegisterComponent<HvCamModeMgr>();
    pFactory->RegisterComponent<HvShowRoom>();
    pFactory->RegisterComponent<HvShowRoomVehicle>();
    pFactory->RegisterComponent<HvCamAnim>();
    pFactory->RegisterComponent<HvCarAnimation>();
}

// The engine keeps the profile only when it was created whole.
int GwGameEngine::CreateProfile()
{
    auto pSave = std::make_unique<GwSave>();
    if (const int iResult = pSave->Create(Game::ProfileBase::Desc()))
    {
        return iResult;
    }
    // A plain pointer to the object that the engine owns from the next line on. It is not set
    // after a failed creation, which is why its users test it for null.
    m_pSave = pSave.get();
    SetProfile(std::move(pSave));
    return 0;
}

std::string GwGameEngine::GetProjectName()
{
    return "Gritway";
}

int GwGameEngine::ReturnFirstScreen()
{
    if (const int iResult = QelGameEngine::ReturnFirstScreen())
    {
        return iResult;
    }
    // Back at the first screen the title has to be passed again. The flag is cleared before
    // ReturnMain, so the main level comes up with the title still ahead.
    m_bTitlePassed = false;
    return ReturnMain();
}

// luaL_register leaves the table on the stack; the engine's stack is left as it was.
int GwGameEngine::BindLuaFunctions(Core::LUAEngine* pEngine)
{
    if (const int iResult = QelGameEngine::BindLuaFunctions(pEngine))
    {
        return iResult;
    }
    lua_State* pState = pEngine->GetLuaState();
    // Adds the functions to the global table of that name, making the table if there is none. The
    // call leaves one value on the stack and the pop removes it, so the depth is what it was
    // before.
    luaL_register(pState, "GwGameEngine", GwGameEngineLua::GetFunctions());
    lua_pop(pState, 1);
    return 0;
}

// No networking starts here: the manager only prepares itself. The online service starts first: the
// manager's lobby back-end and the online services both use it.
int GwGameEngine::CreateNetworkManager()
{
    std::vector<std::string> vBoardNames;
    // The names are gathered in board index order, so a position in this vector is the board's
    // number in LeaderboardScreen.
    for (int i = 0; i < LeaderboardScreen::s_iBoardCount; ++i)
    {
        vBoardNames.emplace_back(LeaderboardScreen::GetBoardName(i));
    }
    // The profile learns at once whether the user is online: an online start may follow before a frame.
    SteamManager::CreateInstance(Core::FileSystemController::GetInstance().GetProfileFolder(), vBoardNames)
        ->Update(GetProfile());
    auto pManager = std::make_unique<GwNetworkManager>();
    // The lobby rules are handed over before Create runs, so the manager has them when it prepares
    // itself.
    pManager->SetLobbyRules(std::make_unique<NetworkLobbyRules>());
    // Taken before the move for the same reason as the save pointer; it stays set even if Create
    // then fails, as the engine still owns the manager.
    m_pNetworkManager = pManager.get();
    SetNetworkManager(std::move(pManager));
    return m_pNetworkManager->Create();
}

// The texts of the system's language, or the English ones when the game has no file for that language;
// every text is then looked up by the index of its key in the game's key table.
int GwGameEngine::LoadLocalisation()
{
    const auto PathOf = [](const std::string& sLanguage)
    { return Core::VirtualPath("Data:/LOCALISATION/LOCALISATION_" + sLanguage + ".CLOC"); };
    std::string sLanguage = Core::SystemInfo::GetLanguageName(Core::SystemInfo::GetSystemLanguage());
    // Only the system language is checked for a file. If the English file is missing as well,
    // LoadText fails and its result ends the loading.
    if (!Core::FileSystemController::GetInstance().Exists(PathOf(sLanguage)))
    {
        sLanguage = s_szFallbackLanguage;
    }
    Core::FileSystemController::GetInstance().DeclareOpenFileForPacLog(s_szLocalisationPattern);
    Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    if (const int iResult = oLocale.LoadText(PathOf(sLanguage), sLanguage.c_str(), true))
    {
        return iResult;
    }
    // The ids are matched after the texts have been loaded; the table's order fixes the numbers
    // that code such as the frame hook's prompts uses to ask for a text.
    oLocale.SetStringIds(GetLocalisationKeyTable());
    return 0;
}

namespace
{

// A race of the first championship awards only its own achievement.
bool AreAchievementsBlocked()
{
    const GwRace* pRace = g_pGwRaceManager ? g_pGwRaceManager->GetCurrentGwRace() : nullptr;
    // Outside a race nothing is blocked, so achievements earned in the menus go through.
    return pRace && pRace->AreAchievementsBlocked();
}

} // namespace

// Awarded again each time it is earned: the flag is set and Steam told every time. Callers pass only local
// players and table indexes; anything else is refused before it reaches the flag arrays.
bool GwGameEngine::IsRaceLevel() const
{
    return g_pRcRace != nullptr;
}

void GwGameEngine::AppendGuiDump(std::string& sOut) const
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    sOut += "race state=" + std::to_string(pRace ? pRace->GetState() : E_RACE_STATE_NONE) + "\n";
    RcHUD* pHud = RcHUD::GetCurrent();
    for (int iPlayer = 0; pHud != nullptr && iPlayer < RcHUD::s_iPanelCount; ++iPlayer)
    {
        sOut += "panel " + std::to_string(iPlayer) +
                " results_step=" + std::to_string(pHud->GetPanel(iPlayer)->m_iResultsStep) + "\n";
    }
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->AppendGuiDump(sOut);
    }
    if (g_pHvShowRoom != nullptr)
    {
        g_pHvShowRoom->AppendGuiDump(sOut);
    }
    // A dynamic_cast of a null pointer gives null, so having no race needs no test of its own
    // here.
    if (const HvRace* pTestDrive = dynamic_cast<const HvRace*>(pRace))
    {
        pTestDrive->AppendGuiDump(sOut);
    }
    if (const GwChampionshipInterface* pScreens = GwChampionshipInterface::GetInstance())
    {
        pScreens->AppendGuiDump(sOut);
    }
}

void GwGameEngine::UnlockAchievement(std::uint8_t uPlayer, std::int32_t iIndex)
{
    // The range test stands first, and the || stops there, so the awardable check is not given a
    // bad index. Player 2 or an index equal to s_iAchievementCount is refused; the player number
    // is unsigned and needs no lower test.
    if (!CV_TEST(uPlayer < 2 && iIndex >= 0 && iIndex < s_iAchievementCount) ||
        !IsAchievementAwardable(iIndex, AreAchievementsBlocked()))
    {
        return;
    }
    // The flag is set before Steam is asked, so the unlock is kept for the local player even when
    // Steam is not available. The profile's trophy does not depend on Steam either.
    m_aPlayerProgress[uPlayer].m_aUnlocked[iIndex] = 1;
    if (ISteamUserStats* pUserStats = SteamUserStats())
    {
        pUserStats->SetAchievement(GetAchievementApiName(iIndex));
    }
    if (Game::ProfileBase* pProfile = GetProfile())
    {
        pProfile->UnlockTrophy(uPlayer, GetAchievementTrophyId(iIndex));
    }
}

// A label belongs to the second player when it, its parent or its grandparent is one of that player's
// nodes; deeper ancestors do not count.
int GwGameEngine::GetGlyphPlayer(Graphics::HudNode* pNode)
{
    Graphics::HudNode* pCandidate = pNode;
    // Depth 0 is the label, 1 its parent and 2 its grandparent. The walk ends early at a node
    // without a parent, and a null label belongs to player 0.
    for (int iDepth = 0; iDepth < 3 && pCandidate; ++iDepth, pCandidate = pCandidate->GetParent())
    {
        if (std::find(g_lSecondPlayerNodes.begin(), g_lSecondPlayerNodes.end(), pCandidate) !=
            g_lSecondPlayerNodes.end())
        {
            return 1;
        }
    }
    return 0;
}

bool GwGameEngine::ShowWin32GlyphsCallback(Graphics::HudNode* pNode)
{
    // Follows the device the label's own player used last, so with two players one label can show
    // keys while another shows pad buttons.
    const int iFamily = Input::InputManager::GetInstance().GetLastFamilyUsed(GetGlyphPlayer(pNode));
    return iFamily == Input::E_FAMILY_KEYBOARD || iFamily == Input::E_FAMILY_MOUSE;
}

bool GwGameEngine::ShowWheelGlyphsCallback(Graphics::HudNode* pNode)
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iPlayer = GetGlyphPlayer(pNode);
    // A wheel is a kind of pad here: both the last family used and the type of the player's pad
    // must agree. A player who has a wheel but last touched the keyboard gets key glyphs.
    return oInput.GetLastFamilyUsed(iPlayer) == Input::E_FAMILY_PAD &&
           oInput.GetPadType(oInput.GetPlayerPad(iPlayer)) == Input::E_PAD_WHEEL;
}

// Input names come from the front end's key-name table; until it exists an input has no name.
void GwGameEngine::InputTextCallback(std::u16string& sText, int iInputCode)
{
    sText = GwMain::GetString16FromInput(iInputCode);
}
