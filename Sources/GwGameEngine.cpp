/*
 * Sets up the game on top of QelGameEngine: start-up paths and shared masks, component classes,
 * the player profile, Lua functions, achievements and the choice of input glyphs. The overrides
 * call the base first where they add work of their own, except at level unload, where the save
 * notification stops beforehand. Steps that return an int use 0 for success and pass a failing
 * code straight up. The profile is owned by the engine, while m_pSave is a second, typed pointer
 * to the same object and may be null.
 */
#include "Sources/GwGameEngine.h"

#include "Common/Racing/RcAISettings.h"
#include "Common/Racing/RcActorPath.h"
#include "Common/Racing/RcAiMgr.h"
#include "Common/Racing/RcAnimationOnButton.h"
#include "Common/Racing/RcArcadeGearBox.h"
#include "Common/Racing/RcBaseHUD.h"
#include "Common/Racing/RcBorderGenerator.h"
#include "Common/Racing/RcCameraModeMgr.h"
#include "Common/Racing/RcCatchUp.h"
#include "Common/Racing/RcEngineVehiclePhysic.h"
#include "Common/Racing/RcFastPathComp.h"
#include "Common/Racing/RcFastValuePathComp.h"
#include "Common/Racing/RcForeCaster.h"
#include "Common/Racing/RcGarageManager.h"
#include "Common/Racing/RcGenericPhysicWheel.h"
#include "Common/Racing/RcGhostRecord.h"
#include "Common/Racing/RcHUD.h"
#include "Common/Racing/RcHUDShowroom.h"
#include "Common/Racing/RcHumanController.h"
#include "Common/Racing/RcLearner.h"
#include "Common/Racing/RcLevelCubeMap.h"
#include "Common/Racing/RcMaterialInterpolator.h"
#include "Common/Racing/RcMultiPath.h"
#include "Common/Racing/RcMultiPathSection.h"
#include "Common/Racing/RcNetworkController.h"
#include "Common/Racing/RcPathRecorder.h"
#include "Common/Racing/RcPortalAction.h"
#include "Common/Racing/RcPortalTrigger.h"
#include "Common/Racing/RcRace.h"
#include "Common/Racing/RcRacePath.h"
#include "Common/Racing/RcRespawnChecker.h"
#include "Common/Racing/RcRigidbodyElement.h"
#include "Common/Racing/RcScenaricCamera.h"
#include "Common/Racing/RcSimuGearBox.h"
#include "Common/Racing/RcSkidMarks.h"
#include "Common/Racing/RcSpringCamera.h"
#include "Common/Racing/RcStartPos.h"
#include "Common/Racing/RcStartRace.h"
#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/RcVehicleCarac.h"
#include "Common/Racing/RcVehicleGhost.h"
#include "Common/Racing/RcVehiclePhysicSettings.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "Common/Racing/RcVehicleSnd.h"
#include "Common/Racing/RcViewCamera.h"
#include "Common/Racing/RcVirtualController.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Platform/Steam/SteamApi.h"
#include "Sources/AchievementTable.h"
#include "Sources/GwActorPath.h"
#include "Sources/GwAiMgr.h"
#include "Sources/GwArcadeGearBox.h"
#include "Sources/GwCamModeMgr.h"
#include "Sources/GwChampionshipInterface.h"
#include "Sources/GwEngineVehiclePhysic.h"
#include "Sources/GwGameEngineLua.h"
#include "Sources/GwGarage.h"
#include "Sources/GwLevelCubeMap.h"
#include "Sources/GwMain.h"
#include "Sources/GwPlayerController.h"
#include "Sources/GwRace.h"
#include "Sources/GwRacePath.h"
#include "Sources/GwRigidbodyElement.h"
#include "Sources/GwSave.h"
#include "Sources/GwSpringCamera.h"
#include "Sources/GwStartPos.h"
#include "Sources/GwStartRace.h"
#include "Sources/GwTruckGarage.h"
#include "Sources/GwTuningColorParams.h"
#include "Sources/GwTunnelTriggerAction.h"
#include "Sources/GwTunningBox.h"
#include "Sources/GwTunningTruck.h"
#include "Sources/GwTunningTruckColor.h"
#include "Sources/GwVehicle.h"
#include "Sources/GwVehicleSnd.h"
#include "Sources/HvCamAnim.h"
#include "Sources/HvCamModeMgr.h"
#include "Sources/HvCarAnimation.h"
#include "Sources/HvRace.h"
#include "Sources/HvShowRoom.h"
#include "Sources/HvShowRoomVehicle.h"
#include "Sources/HvVehicle.h"
#include "Sources/HvVehicleSnd.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>

using namespace Corvane;

GwGameEngine* g_pGwGameEngine = nullptr;
// All bits set until the engine's constructor narrows the mask.
std::uint32_t g_uWheelRayGroupMask = 0xFFFFFFFFu;
std::uint32_t g_uRespawnCollisionGroup = 0;
// GetGlyphPlayer compares these addresses without following them. A node must leave the list
// before it is destroyed, or a new node at the same address would count as the second player's.
std::list<Graphics::HudNode*> g_lSecondPlayerNodes;

// Fills in settings that live in globals and static members as well as in the object, so
// constructing a second engine would overwrite the first one's values.
GwGameEngine::GwGameEngine()
{
    g_pGwGameEngine = this;
    // The low byte 0xC3 is 1100 0011 in binary: bits 2 to 5 are cleared and every other bit stays
    // set.
    g_uWheelRayGroupMask = 0xFFFFFFC3u;
    // Two players, numbered 0 and 1. UnlockAchievement refuses a higher number, and GetGlyphPlayer
    // answers with one of these two.
    s_iPlayers = 2;
    g_uRespawnCollisionGroup = 9;
    SetMenuDescription("Tuning:/Menus.cfg");
    m_sMessageBoxDesc = "Tuning:/MessageBoxes.cfg";
    SetMainLevel("DATA:/LEVELS/MAIN/MAIN.CLM");
    s_sFirstLevel = "DATA:/LEVELS/INTROMOVIE.CLM";
    // These hooks are plain function pointers without an object, which is why the three callbacks
    // are static and work from globals and the input manager.
    Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback = &GwGameEngine::ShowWin32GlyphsCallback;
    Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback = &GwGameEngine::ShowWheelGlyphsCallback;
    Graphics::HudTextLabel::g_pGetStringFromInputCallback = &GwGameEngine::InputTextCallback;
}

GwGameEngine::~GwGameEngine()
{
    // Cleared only when it still names this engine, so a later engine's pointer survives the end
    // of an earlier one.
    if (g_pGwGameEngine == this)
    {
        g_pGwGameEngine = nullptr;
    }
}

// The game adds no step of its own per frame; the base result is passed on unchanged.
int GwGameEngine::OnManage(Game::GameContext* pContext)
{
    return QelGameEngine::OnManage(pContext);
}

int GwGameEngine::OnLevelLoaded(Game::GameContext* pContext)
{
    return QelGameEngine::OnLevelLoaded(pContext);
}

int GwGameEngine::OnLevelUnLoaded(Game::GameContext* pContext)
{
    // Both the profile and its notification are optional, so each is tested before use. The
    // notification is stopped before the base unloads the level.
    if (m_pSave != nullptr && m_pSave->GetNotification() != nullptr)
    {
        m_pSave->GetNotification()->Stop();
    }
    return QelGameEngine::OnLevelUnLoaded(pContext);
}

int GwGameEngine::CreateGameManagers()
{
    // The base creates its managers first; if that fails, its code is returned at once and the
    // save texts are left unset.
    if (const int iResult = QelGameEngine::CreateGameManagers())
    {
        return iResult;
    }
    // The save texts are localised, so they wait for the localisation; no profile, no texts.
    if (m_pSave != nullptr)
    {
        m_pSave->SetSaveTexts();
    }
    return 0;
}

int GwGameEngine::DestroyGameManagers()
{
    return QelGameEngine::DestroyGameManagers();
}

int GwGameEngine::AddMenuDebugEntries()
{
    return QelGameEngine::AddMenuDebugEntries();
}

// Both descriptions go to the base as they are, so the renderer runs with the engine's own
// settings.
int GwGameEngine::ConfigureRenderer(Graphics::RendererDesc& oDesc, Graphics::GraphicsDescDX9& oGraphicsDesc)
{
    return QelGameEngine::ConfigureRenderer(oDesc, oGraphicsDesc);
}

int GwGameEngine::CreateLoadingScreen()
{
    return QelGameEngine::CreateLoadingScreen();
}

int GwGameEngine::ConfigurePhysics(Physics::PhysicsManagerDesc* pDesc)
{
    return QelGameEngine::ConfigurePhysics(pDesc);
}

// Each component class of the game is registered here, in one ordered list, after the engine's own.
void GwGameEngine::RegisterComponents(GameServices::ObjectFactory* pFactory)
{
    QelGameEngine::RegisterComponents(pFactory);
    // The framework's classes come before the game classes built on them: RcAiMgr stands ahead of
    // GwAiMgr, and RcActorPath ahead of GwActorPath. A new component class needs its own line in
    // this list and its header included above.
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
    // Three more framework classes follow the game's own here, so the Rc entries are not one
    // unbroken block.
    pFactory->RegisterComponent<RcHUDShowroom>();
    pFactory->RegisterComponent<RcMaterialInterpolator>();
    pFactory->RegisterComponent<RcAnimationOnButton>();
    // The Hv classes close the list.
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
    // The local unique_ptr owns the profile while Create runs, so the early return below destroys
    // a half-made one and leaves m_pSave untouched.
    auto pSave = std::make_unique<GwSave>();
    if (const int iResult = pSave->Create(Game::ProfileBase::Desc()))
    {
        return iResult;
    }
    // Taken before the move, since pSave is null afterwards. The pointer does not own the object:
    // it is valid only while the engine keeps this profile.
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
    return QelGameEngine::ReturnFirstScreen();
}

// luaL_register leaves the table on the stack; the engine's stack is left as it was.
int GwGameEngine::BindLuaFunctions(Core::LUAEngine* pEngine)
{
    // The base binds its functions first; if it fails, the game's table is never registered.
    if (const int iResult = QelGameEngine::BindLuaFunctions(pEngine))
    {
        return iResult;
    }
    lua_State* pState = pEngine->GetLuaState();
    // Scripts reach these functions as fields of the global table GwGameEngine, so both the table
    // name and the function names are part of what scripts depend on.
    luaL_register(pState, "GwGameEngine", GwGameEngineLua::GetFunctions());
    lua_pop(pState, 1);
    return 0;
}

int GwGameEngine::CreateNetworkManager()
{
    return QelGameEngine::CreateNetworkManager();
}

int GwGameEngine::LoadLocalisation()
{
    return QelGameEngine::LoadLocalisation();
}

namespace
{

// The race manager's current GwRace answers this once races exist; until then no race runs.
bool IsFirstChampionshipRaceRunning()
{
    return false;
}

} // namespace

// Awarded again each time it is earned: the flag is set and Steam told every time. Callers pass only local
// players and table indexes; anything else is refused before it reaches the flag arrays.
void GwGameEngine::UnlockAchievement(std::uint8_t uPlayer, std::int32_t iIndex)
{
    // The range test comes first and short-circuits, so IsAchievementAwardable never sees a bad
    // index. With two players, uPlayer 2 is refused, as are index -1 and an index equal to
    // s_iAchievementCount.
    if (!CV_TEST(uPlayer < 2 && iIndex >= 0 && iIndex < s_iAchievementCount) ||
        !IsAchievementAwardable(iIndex, IsFirstChampionshipRaceRunning()))
    {
        return;
    }
    // Set before Steam and the profile are asked for, so the player's progress is recorded even
    // when neither is available.
    m_aPlayerProgress[uPlayer].m_aUnlocked[iIndex] = 1;
    // SteamUserStats gives null when the Steam client interface is not available; the trophy below
    // is still handed out.
    if (ISteamUserStats* pUserStats = SteamUserStats())
    {
        // Steam is told the achievement's name alone, without the player number: either local
        // player's unlock goes to the same signed-in account.
        pUserStats->SetAchievement(GetAchievementApiName(iIndex));
    }
    // The profile receives the player number as well, and its own trophy id instead of the table
    // index.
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
    // Tests depths 0, 1 and 2: the label, its parent and its grandparent. A null node ends the
    // loop early, so a null label or one near the root falls through to player 0.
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

// Asks about the label's own player, so two players on one screen can see different glyphs:
// keyboard glyphs for the one who last used keys, none of them for the one on a pad.
bool GwGameEngine::ShowWin32GlyphsCallback(Graphics::HudNode* pNode)
{
    const int iFamily = Input::InputManager::GetInstance().GetLastFamilyUsed(GetGlyphPlayer(pNode));
    return iFamily == Input::E_FAMILY_KEYBOARD || iFamily == Input::E_FAMILY_MOUSE;
}

// Needs two things at once: the player last used a pad, and that pad is a wheel. Someone with a
// wheel assigned who has just pressed a key gets false here.
bool GwGameEngine::ShowWheelGlyphsCallback(Graphics::HudNode* pNode)
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iPlayer = GetGlyphPlayer(pNode);
    // The family is compared first, so the pad type is looked up only for a player whose last
    // input came from a pad.
    return oInput.GetLastFamilyUsed(iPlayer) == Input::E_FAMILY_PAD &&
           oInput.GetPadType(oInput.GetPlayerPad(iPlayer)) == Input::E_PAD_WHEEL;
}

// Input names come from the front end's key-name table; until it exists an input has no name.
void GwGameEngine::InputTextCallback(std::u16string& sText, int)
{
    // The caller's string is emptied rather than left alone, so text from an earlier input cannot
    // remain in the label.
    sText.clear();
}
