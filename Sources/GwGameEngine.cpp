#include "Sources/GwGameEngine.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Platform/Steam/SteamApi.h"
#include "Sources/AchievementTable.h"
#include "Sources/GwGameEngineLua.h"
#include "Sources/GwSave.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>

using namespace Corvane;

GwGameEngine* g_pGwGameEngine = nullptr;
std::uint32_t g_uWheelRayGroupMask = 0xFFFFFFFFu;
std::uint32_t g_uRespawnCollisionGroup = 0;
std::list<Graphics::HudNode*> g_lSecondPlayerNodes;

GwGameEngine::GwGameEngine()
{
    g_pGwGameEngine = this;
    g_uWheelRayGroupMask = 0xFFFFFFC3u;
    s_iPlayers = 2;
    g_uRespawnCollisionGroup = 9;
    SetMenuDescription("Tuning:/Menus.cfg");
    m_sMessageBoxDesc = "Tuning:/MessageBoxes.cfg";
    SetMainLevel("DATA:/LEVELS/MAIN/MAIN.CLM");
    s_sFirstLevel = "DATA:/LEVELS/INTROMOVIE.CLM";
    Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback = &GwGameEngine::ShowWin32GlyphsCallback;
    Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback = &GwGameEngine::ShowWheelGlyphsCallback;
    Graphics::HudTextLabel::g_pGetStringFromInputCallback = &GwGameEngine::InputTextCallback;
}

GwGameEngine::~GwGameEngine()
{
    if (g_pGwGameEngine == this)
    {
        g_pGwGameEngine = nullptr;
    }
}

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
    if (m_pSave != nullptr && m_pSave->GetNotification() != nullptr)
    {
        m_pSave->GetNotification()->Stop();
    }
    return QelGameEngine::OnLevelUnLoaded(pContext);
}

int GwGameEngine::CreateGameManagers()
{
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
}

// The engine keeps the profile only when it was created whole.
int GwGameEngine::CreateProfile()
{
    auto pSave = std::make_unique<GwSave>();
    if (const int iResult = pSave->Create(Game::ProfileBase::Desc()))
    {
        return iResult;
    }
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
    if (const int iResult = QelGameEngine::BindLuaFunctions(pEngine))
    {
        return iResult;
    }
    lua_State* pState = pEngine->GetLuaState();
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
    if (!CV_TEST(uPlayer < 2 && iIndex >= 0 && iIndex < s_iAchievementCount) ||
        !IsAchievementAwardable(iIndex, IsFirstChampionshipRaceRunning()))
    {
        return;
    }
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
    const int iFamily = Input::InputManager::GetInstance().GetLastFamilyUsed(GetGlyphPlayer(pNode));
    return iFamily == Input::E_FAMILY_KEYBOARD || iFamily == Input::E_FAMILY_MOUSE;
}

bool GwGameEngine::ShowWheelGlyphsCallback(Graphics::HudNode* pNode)
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iPlayer = GetGlyphPlayer(pNode);
    return oInput.GetLastFamilyUsed(iPlayer) == Input::E_FAMILY_PAD &&
           oInput.GetPadType(oInput.GetPlayerPad(iPlayer)) == Input::E_PAD_WHEEL;
}

// Input names come from the front end's key-name table; until it exists an input has no name.
void GwGameEngine::InputTextCallback(std::u16string& sText, int)
{
    sText.clear();
}
