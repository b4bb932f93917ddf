/*
 * Drives the menu's championship screens as a state machine whose pages are Lua libraries. A move
 * stores the wanted state, enters Transition and runs a Lua statement; TransitionDone then leaves
 * for the main menu, launches the race, or waits for the opened library to report itself through
 * SetState. Manage runs per frame, diverts the screens to the main menu when an invitation or a
 * network session appears, and announces the current championship's queued rewards one box at a
 * time. Closing a box pays its reward and may lead on to the next race or championship. Start
 * loads what the screens need and Stop releases it.
 */
#include "Sources/Championship/GwChampionshipInterface.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Sources/Championship/ChampionshipManagerLua.h"
#include "Sources/Championship/ChampionshipRewardType.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/StatsScreen.h"
#include "Sources/FrontEnd/TitlePage.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Race/GwRaceManager.h"

#include <lua.hpp>

#include <cstdio>
#include <string>
#include <vector>

using namespace Corvane;
using State = ChampionshipScreenState;

// Set by Start rather than by the constructor, so GetInstance stays null until the component runs.
GwChampionshipInterface* GwChampionshipInterface::s_pInstance = nullptr;

namespace
{

struct ScreenLibrary
{
    // The name is the key for AddLibRef and ReleaseLibRef and also the identifier used in the Lua
    // statements below, as in ScreenManager.SetCurrentLib(ChooseChampionship), so the two must be
    // renamed together.
    const char* m_szName;
    const char* m_szFile;
};

// Loaded in this order; the utilities come first, as every other library calls them.
constexpr ScreenLibrary s_aLibraries[GwChampionshipInterface::s_iLibraryCount] = {
    {"ChampionshipUtils", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHAMPIONSHIPUTILS.LUA"},
    {"ChooseChampionship", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHOOSECHAMPIONSHIP.LUA"},
    {"ChampionshipGarage", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHAMPIONSHIPGARAGE.LUA"},
    {"ChampionshipResults", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHAMPIONSHIPRESULTS.LUA"},
    {"ChampionshipSelectRace", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/ChampionshipSelectRace.LUA"},
    {"SelectFirstTruck", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/SelectFirstTruck.LUA"},
    {"SelectTruck", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/SelectTruck.LUA"},
    {"ShowStats", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/ShowStats.LUA"},
    {"UpgradeTruck", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/UpgradeTruck.LUA"},
    {"ChooseColor", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/ChooseColor.LUA"},
    {"CustomColor", "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CustomColor.LUA"},
};

// Released in this order, the garage first, as it holds the scene the others show.
constexpr int s_aiReleaseOrder[GwChampionshipInterface::s_iLibraryCount] = {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10};

constexpr const char* s_szMaskMaterial = "DATA:/Effects/GUIALPHASPLIT.CMA";
constexpr const char* s_szMask = "DATA:/GUI/FLASH/MENUS/CHAMPIONSHIP_MASK.CTX";
constexpr const char* s_szRaceInfo = "DATA:/GUI/FLASH/MENUS/SIMPLEPOPUP.FLS";
// Lua itself is asked which library is current, so leaving needs no knowledge here of the screen
// that is open.
constexpr const char* s_szExitStatement = "ScreenManager.ExitLib(ScreenManager.GetCurrentLib());";

int TextId(const char* szKey)
{
    return Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(szKey));
}

const std::u16string& Text(const char* szKey)
{
    return Core::LocaleManager::GetInstance().GetString16(TextId(szKey));
}

// Does nothing without an engine or a profile, so the moves that save first still go ahead.
void AutoSave()
{
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance(); pEngine && pEngine->GetProfile())
    {
        pEngine->GetProfile()->AutoSave(0, true);
    }
}

// Folds a missing manager into the same null as a missing championship, so that callers need one
// test.
ChampionshipData* GetCurrentChampionship()
{
    return g_pGwChampionshipManager ? g_pGwChampionshipManager->GetCurrentChampionship() : nullptr;
}

void PlaySound(const char* szPath)
{
    ChampionshipManagerLua::PlayGuiSound(szPath, 1.0f);
}

// The text of a reward's box; empty for a type that announces nothing.
std::u16string RewardText(const ChampionshipRewardEvent& oReward)
{
    const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    // The characters of std::to_string are plain ASCII, so widening them one by one gives valid
    // UTF-16: 1500 becomes u"1500".
    const std::u16string sAmount = [&oReward]
    {
        const std::string s = std::to_string(oReward.m_iAmount);
        return std::u16string(s.begin(), s.end());
    }();
    // The index counts from 0 and the text keys from 1, so index 2 asks for INFO_POS_3. An index
    // outside 0 to 9 falls back to INFO_POS_1 instead of asking for a key beyond the ten places.
    const int iPosition = oReward.m_iIndex >= 0 && oReward.m_iIndex < 10 ? oReward.m_iIndex : 0;
    const std::u16string sPosition = Text(("INFO_POS_" + std::to_string(iPosition + 1)).c_str());
    // The localised strings depend on the order of the arguments: the position first, then the
    // amount. The best time and platinum texts take the amount alone.
    switch (oReward.m_iType)
    {
    case E_REWARD_RACE_CREDITS:
    case E_REWARD_RACE_IMPROVEMENT:
        return oLocale.PrintString16(TextId("INFO_MESSAGE_CREDITS_EARN_RACE"), {sPosition, sAmount});
    case E_REWARD_BEST_TIME:
        return oLocale.PrintString16(TextId("INFO_MESSAGE_CREDITS_EARN_BEST"), {sAmount});
    case E_REWARD_CHAMPIONSHIP_CREDITS:
    case E_REWARD_CHAMPIONSHIP_IMPROVEMENT:
        return oLocale.PrintString16(TextId("INFO_MESSAGE_CREDITS_EARN_CHAMPIONSHIP"), {sPosition, sAmount});
    case E_REWARD_PLATINUM:
        return oLocale.PrintString16(TextId("INFO_MESSAGE_CREDITS_EARN_PLATINUM"), {sAmount});
    default:
        return u"";
    }
}

// A number outside the enumeration has no entry and gives "?", so the log and the dump can print
// such a state without following a null pointer.
const char* StateName(int iState)
{
    const Core::StringEnumerator* pEntry = ChampionshipScreenState(iState).GetEntry();
    return pEntry ? pEntry->m_oName.c_str() : "?";
}

} // namespace

GwChampionshipInterface::GwChampionshipInterface(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

// Clears the pointer only if it is still this component's, so that another instance whose Start
// has already replaced it stays registered.
GwChampionshipInterface::~GwChampionshipInterface()
{
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

int GwChampionshipInterface::Start(Game::GameContext&)
{
    // Without a script there are no screens to run: Start succeeds before it registers anything,
    // so the Manage callback is not hooked and GetInstance stays null.
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return 0;
    }
    // The instance, the enumeration and the Lua object are set up before the libraries load, so
    // that a library can already use them in the code it runs while loading.
    s_pInstance = this;
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    pScript->RegisterEnumeration("ChampionshipScreenState", ChampionshipScreenState());
    ChampionshipManagerLua::Create(*this);
    for (const ScreenLibrary& oLibrary : s_aLibraries)
    {
        if (const int iResult = pScript->AddLibRef(oLibrary.m_szName, Core::VirtualPath(oLibrary.m_szFile)))
        {
            std::fprintf(stderr, "championship: %s\n", pScript->GetLastError().c_str());
            return iResult;
        }
    }
    // Tells ReleaseLibraries that there are references to give back; set once the whole list has
    // loaded.
    m_bLibrariesLoaded = true;
    if (const int iResult = BuildPreviews())
    {
        return iResult;
    }
    if (const int iResult = MaskPreviewPanels())
    {
        std::fprintf(stderr, "championship: the preview panels' mask does not load (%d)\n", iResult);
        return iResult;
    }
    if (const int iResult = m_oRaceInfoPopup.Build(s_szRaceInfo, s_iRaceInfoLayer))
    {
        std::fprintf(stderr, "championship: the race description box %s failed (%d)\n", s_szRaceInfo,
                     iResult);
        return iResult;
    }
    // The root is touched only after Build has succeeded. The box begins without an extent and
    // takes up no room until it is given a size.
    m_oRaceInfoPopup.GetRoot()->SetSize(Math::V_VECTOR2_0);
    return 0;
}

// Championships and races that do not exist, and levels the race table does not know, are skipped.
int GwChampionshipInterface::BuildPreviews()
{
    // A missing manager counts as success with an empty map: the screens still open and GetPreview
    // answers null.
    if (g_pGwChampionshipManager == nullptr || g_pGwRaceManager == nullptr)
    {
        return 0;
    }
    for (int iChampionship = 0; iChampionship < s_iPreviewChampionships; ++iChampionship)
    {
        const ChampionshipData* pChampionship = g_pGwChampionshipManager->GetChampionshipById(iChampionship);
        // The championship is tested in the loop condition, so a gap in the Ids gives no passes at
        // all. Races are sought by Id, from 0 to m_iRaceCount - 1.
        for (int iRace = 0; pChampionship != nullptr && iRace < pChampionship->m_iRaceCount; ++iRace)
        {
            const ChampionshipRaceData* pRace = pChampionship->GetRaceById(iRace);
            const RaceData* pLevel = pRace ? pRace->FindLevel() : nullptr;
            if (pLevel == nullptr)
            {
                continue;
            }
            // The entry is made in the map before it is built, so one whose Build fails is still
            // there for ReleasePreviews. Map entries do not move when others are added, so a
            // pointer from GetPreview holds until the map is cleared.
            ChampionshipRacePreview& oPreview = m_oPreviews[{iChampionship, iRace}];
            if (const int iResult = oPreview.Build(*pLevel, pRace->m_iTrackIndex))
            {
                std::fprintf(stderr, "championship: the preview of race %d of championship %d failed (%d)\n",
                             iRace, iChampionship, iResult);
                return iResult;
            }
        }
    }
    return 0;
}

// Each preview is released before the clear destroys it. Pointers obtained from GetPreview must
// not be used after this.
void GwChampionshipInterface::ReleasePreviews()
{
    for (auto& [oKey, oPreview] : m_oPreviews)
    {
        oPreview.Release();
    }
    m_oPreviews.clear();
}

// Goes from the actor's name to its container and on to the item; a missing link at either step
// gives null, so that callers need a single test.
template <class T> T* GwChampionshipInterface::FindHudItem(const std::string& sActor)
{
    const GameServices::Actor* pActor =
        GameServices::ObjectFactory::GetActorByName(Core::StringId(sActor.c_str()));
    const HudItemContainer* pContainer = pActor ? pActor->GetComponent<HudItemContainer>() : nullptr;
    return pContainer ? pContainer->GetItem<T>() : nullptr;
}

// The template's body is in this source file, so the kinds used elsewhere have to be instantiated
// here. A further kind needs its own line, or its callers do not link.
template Graphics::FlashRenderer*
GwChampionshipInterface::FindHudItem<Graphics::FlashRenderer>(const std::string&);
template Graphics::HudPanel* GwChampionshipInterface::FindHudItem<Graphics::HudPanel>(const std::string&);

// Looked up by name on each call and not kept, so a caller has to test the result each time.
Graphics::FlashRenderer* GwChampionshipInterface::GetMenuRenderer()
{
    return FindHudItem<Graphics::FlashRenderer>("Submenu_Championship");
}

// Each preview panel of the menu level shows its picture through the championship mask.
int GwChampionshipInterface::MaskPreviewPanels()
{
    for (int i = 0; i < s_iPreviewPanels; ++i)
    {
        // The material and the mask are loaded before the panel is looked for. A failed load
        // therefore ends the masking with its code even for a panel that is absent, while an
        // absent panel by itself is passed over.
        Graphics::MaterialManager::MaterialHolder pMaterial;
        if (const int iResult =
                Graphics::GetMaterialManager()->Load(Core::VirtualPath(s_szMaskMaterial), pMaterial))
        {
            return iResult;
        }
        Graphics::TextureManager::TextureHolder xMask;
        if (const int iResult = Graphics::GetTextureManager()->Load(xMask, s_szMask))
        {
            return iResult;
        }
        Graphics::MaterialDefinition& oMaterial = pMaterial->GetResource()->GetDefinition();
        oMaterial.SetTexture(Core::StringId("AlphaMap"), xMask);
        if (Graphics::HudPanel* pPanel =
                FindHudItem<Graphics::HudPanel>("ChampionshipPreview_" + std::to_string(i)))
        {
            // The panel's picture is read before SetMaterial replaces the material it is drawn
            // with; it becomes the diffuse map, next to the mask set as the alpha map above.
            oMaterial.SetTexture(Core::StringId("DiffuseMap"), pPanel->GetTexture());
            pPanel->SetMaterial(pMaterial);
        }
    }
    return 0;
}

// Uses find and not the index operator, which would add an empty preview for a race that has none.
const ChampionshipRacePreview* GwChampionshipInterface::GetPreview(int iChampionship, int iRace) const
{
    const auto oFound = m_oPreviews.find({iChampionship, iRace});
    return oFound != m_oPreviews.end() ? &oFound->second : nullptr;
}

int GwChampionshipInterface::Manage(Game::GameContext& oContext)
{
    // Depends on the enumeration's order: a screen that can be left this way must be numbered
    // above Transition. Entering Transition makes the test false, so the exit statement runs once
    // and not again on each frame while the library closes. A move already under way is caught by
    // TransitionDone, which asks the guard again.
    if (m_iState > State::Transition && IsLeavingForced())
    {
        m_iNextState = State::None;
        SetState(State::Transition);
        ExitCurrentLibrary();
    }
    if (m_iState != State::None && m_iState != State::InGame && g_pGwGarage != nullptr)
    {
        // Scales the raw axis so that 32767 turns at 1.0 and -16384 at about -0.5. A stick at rest
        // passes 0.
        const int iAxis = Input::InputManager::GetInstance().GetEventState(s_iTurnAxisEvent, 0);
        g_pGwGarage->RotateTruck(0, static_cast<float>(iAxis) / 32767.0f);
    }
    // Rewards stay queued through Transition and the other screens until one of the two selections
    // is current.
    if (m_iState == State::RaceSelection || m_iState == State::ChampionshipSelection)
    {
        ShowNextReward();
    }
    UpdateRaceInfoBlock(oContext.GetFrameTime());
    return 0;
}

int GwChampionshipInterface::Stop(Game::GameContext&)
{
    // Assigned directly, because SetState would also write to the log and change the prompt line.
    m_iState = State::None;
    // The libraries are released while the Lua globals they refer to still exist; the loop below
    // then removes those.
    ReleaseLibraries();
    ReleasePreviews();
    m_oRaceInfoPopup.Unlink();
    if (Core::LuaScript* pScript = Core::LuaScript::GetInstance())
    {
        // A global set to nil no longer keeps its object from being collected. lua_setglobal pops
        // the pushed nil, so the Lua stack ends as it began.
        for (const char* szGlobal : {"ChampionshipManager", "ChampionshipScreenState"})
        {
            lua_pushnil(pScript->GetState());
            lua_setglobal(pScript->GetState(), szGlobal);
        }
    }
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
    return 0;
}

void GwChampionshipInterface::ReleaseLibraries()
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // The flag is cleared at the end, so a second call returns here instead of giving the
    // references back twice.
    if (pScript == nullptr || !m_bLibrariesLoaded)
    {
        return;
    }
    // The order holds indices into s_aLibraries: its first entry, 2, is ChampionshipGarage. A
    // library inserted into that table, or moved within it, means renumbering the order, or
    // another library is released first.
    for (const int iLibrary : s_aiReleaseOrder)
    {
        pScript->ReleaseLibRef(s_aLibraries[iLibrary].m_szName);
    }
    m_bLibrariesLoaded = false;
}

void GwChampionshipInterface::AppendGuiDump(std::string& sOut) const
{
    sOut += std::string("championship state=") + StateName(m_iState);
    const GwChampionshipManager* pManager = g_pGwChampionshipManager;
    // Without both managers the line ends after the state, as the fields below read from them.
    if (pManager == nullptr || g_pGwRaceManager == nullptr)
    {
        sOut += "\n";
        return;
    }
    const ChampionshipData* pCurrent = pManager->GetCurrentChampionship();
    const ChampionshipRaceData* pRace = pCurrent ? pCurrent->GetCurrentRace() : nullptr;
    int iRun = 0;
    for (int i = 0; pCurrent != nullptr && i < pCurrent->m_iRaceCount; ++i)
    {
        iRun += pCurrent->GetRace(i) && pCurrent->GetRace(i)->IsRun() ? 1 : 0;
    }
    const int iTruck = pManager->m_xPlayerContender.m_iTruck;
    // A missing race or championship is written as -1, which keeps it apart from race Id 0 and
    // from a score of 0.
    sOut += " current=" + std::to_string(pManager->m_iCurrentChampionship) +
            " race=" + std::to_string(pRace ? pRace->m_iId : -1) + " races_run=" + std::to_string(iRun) +
            " points=" + std::to_string(pCurrent ? pCurrent->GetContenderPoints(0) : -1) +
            " credits=" + std::to_string(pManager->m_xPlayerContender.m_iCredits) +
            " truck=" + std::to_string(iTruck);
    // The range is tested before the cast: a truck of -1 would become 4294967295 and index far
    // outside the preset array. With no valid truck the line simply lacks the preset and engine
    // fields.
    if (iTruck >= 0 && iTruck < static_cast<int>(GwRaceManager::s_uModelCount))
    {
        const auto uTruck = static_cast<std::uint32_t>(iTruck);
        const TruckUpgradeData* pEngine =
            g_pGwRaceManager->GetStoredUpgrades(0, uTruck).GetUpgrade(s_iEngineElement);
        sOut += " preset=" + std::to_string(g_pGwRaceManager->m_auChosenColorPreset[uTruck]) +
                " engine_owned=" +
                std::to_string(g_pGwRaceManager->GetOwnedUpgrades(0, uTruck, s_iEngineElement)) +
                " engine=" + (pEngine ? pEngine->m_oKey.GetString() : std::string("none"));
    }
    sOut += "\n";
}

void GwChampionshipInterface::UpdateRaceInfoBlock(float fFrameTime)
{
    // Started at 1.0 s, with frames of 0.4 s, it runs 0.6, 0.2, -0.2 and then stays there. The
    // test includes 0, so the initial 0.0 also falls below zero on the first frame that takes
    // time, and reads as run down.
    if (m_fRaceInfoBlockTimer >= 0.0f)
    {
        m_fRaceInfoBlockTimer -= fFrameTime;
    }
}

void GwChampionshipInterface::ReportRefused(const char* szFunction)
{
    // The insertion tells whether the name is new, so a repeat prints nothing. The set is not
    // emptied, so this holds for the life of the component.
    if (m_oReported.insert(szFunction).second)
    {
        std::fprintf(stderr, "championship: ChampionshipManager:%s: an argument is out of range; ignored\n",
                     szFunction);
    }
}

int GwChampionshipInterface::RunLua(const char* szStatement)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // Lua shows a chunk name that begins with "=" as it stands, so its errors are headed
    // "championship". A missing script gives 0, the same as success.
    return pScript ? pScript->DoString(szStatement, "=championship") : 0;
}

// Callers set the next state and Transition first, so that an exit which finishes at once already
// finds them.
void GwChampionshipInterface::ExitCurrentLibrary()
{
    RunLua(s_szExitStatement);
}

bool GwChampionshipInterface::IsLeavingForced()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (pEngine == nullptr)
    {
        return false;
    }
    const Game::ProfileBase* pProfile = pEngine->GetProfile();
    // An invitation is pending while the profile names an invited user other than s_uNoProfile.
    // Without a profile the network session alone decides, and without an engine nothing forces
    // the screens out.
    return pEngine->IsInNetworkSession() ||
           (pProfile != nullptr && pProfile->GetInvitedUser() != Game::ProfileBase::s_uNoProfile);
}

// Asked when a move is chosen and again when its transition ends, since an invitation may arrive
// between the two.
int GwChampionshipInterface::GuardNextState(int iState) const
{
    return IsLeavingForced() ? static_cast<int>(State::None) : iState;
}

void GwChampionshipInterface::SetState(int iState)
{
    // While Transition lasts, the previous state is the screen being left. Going from Garage to
    // Upgrades gives first Garage and Transition, then Transition and Upgrades, so code that needs
    // the screen that was left must ask during the transition.
    m_iPreviousState = m_iState;
    m_iState = iState;
    if (Core::GuiLog::IsOn())
    {
        Core::GuiLog::GetInstance().Add("championship", StateName(iState));
    }
    ShowPromptLine(iState);
}

void GwChampionshipInterface::ShowPromptLine(int iState)
{
    if (g_pGwMain == nullptr)
    {
        return;
    }
    SelectionPage& oPage = g_pGwMain->GetSelectionPage();
    const int iBack = TextId("GUI_BACK");
    switch (iState)
    {
    case State::None:
        // None is the one state that also stops the menu's Flash renderer; during Transition and
        // InGame it is left as it is.
        if (Graphics::FlashRenderer* pMenu = GetMenuRenderer())
        {
            pMenu->Stop();
        }
        oPage.SetButtonPrompts(0, 0, -1, -1, -1, -1);
        break;
    case State::Transition:
    case State::InGame:
        oPage.SetButtonPrompts(0, 0, -1, -1, -1, -1);
        break;
    case State::FirstLaunch:
    case State::ChampionshipSelection:
    case State::Garage:
    case State::Upgrades:
    case State::ChangeTruck:
        oPage.SetButtonPrompts(0, 3, TextId("GUI_VALIDATE"), TextId("GUI_PERSONALIZE"),
                               TextId("GUI_PERSONALIZE_RACE"), iBack);
        break;
    case State::RaceSelection:
        oPage.SetButtonPrompts(0, 7, TextId("GUI_PERSONALIZE_RACE"), TextId("GUI_INFORMATIONS"),
                               TextId("GUI_PERSONALIZE_RACE"), iBack);
        break;
    case State::Results:
    case State::Statistics:
        oPage.SetButtonPrompts(0, 2, TextId("GUI_VALIDATE"), TextId("GUI_PERSONALIZE"),
                               TextId("GUI_PERSONALIZE_RACE"), iBack);
        break;
    default: // the paint screens keep the line they had
        break;
    }
}

void GwChampionshipInterface::Move(int iState, int iSubStep, int iSubStepCount, const char* szSubtitle,
                                   const char* szStatement)
{
    // The next state and Transition are set before the statement runs, so a library that calls
    // back from within it finds them in place. When the guard turns the target into None, the
    // title and the statement still go ahead, and TransitionDone then takes the way to the main
    // menu.
    m_iNextState = GuardNextState(iState);
    SetState(State::Transition);
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->SetTitle(Text("MENU_MAIN_SOLO"), Text(szSubtitle));
        TitlePage::SetSubSteps(g_pGwMain->GetTitlePage(), iSubStep, iSubStepCount);
    }
    RunLua(szStatement);
}

void GwChampionshipInterface::ShowFirstTruck()
{
    Move(State::FirstLaunch, 0, 2, "SCREENTITLE_SOLO_FIRSTTRUCK",
         "ScreenManager.SetCurrentLib(SelectFirstTruck)");
}

// The championship, the race and the garage are sub-steps 0, 1 and 2 of 4 in the title. The
// screens reached from the garage pass -1 with a count of 5.
void GwChampionshipInterface::ChooseChampionship()
{
    Move(State::ChampionshipSelection, 0, 4, "SCREENTITLE_SOLO_EVENT",
         "ScreenManager.SetCurrentLib(ChooseChampionship)");
}

void GwChampionshipInterface::ChooseRace()
{
    Move(State::RaceSelection, 1, 4, "MENU_QCKR_SELECT_ROUTE_TITLE",
         "ScreenManager.SetCurrentLib(ChampionshipSelectRace)");
}

void GwChampionshipInterface::ShowGarage()
{
    Move(State::Garage, 2, 4, "MENU_SOLO_GARAGE_TITLE", "ScreenManager.SetCurrentLib(ChampionshipGarage)");
    // Back from the statistics leads here, so the stats screen is closed on the way into the
    // garage, whichever screen was left.
    if (g_pGwRaceManager != nullptr && g_pGwRaceManager->GetStatsScreen() != nullptr)
    {
        g_pGwRaceManager->GetStatsScreen()->Close();
    }
}

void GwChampionshipInterface::UpgradeTruck()
{
    Move(State::Upgrades, -1, 5, "SCREENTITLE_SOLO_UPGRADE", "ScreenManager.SetCurrentLib(UpgradeTruck)");
}

void GwChampionshipInterface::ChooseColor()
{
    Move(State::ColorPreset, -1, 5, "TRUCK_GARAGE_APPEARANCE_TITLE",
         "ScreenManager.SetCurrentLib(ChooseColor)");
}

void GwChampionshipInterface::CustomColor()
{
    Move(State::ColorCustom, -1, 5, "TRUCK_GARAGE_PAINTJOB_TITLE",
         "ScreenManager.SetCurrentLib(CustomColor)");
}

void GwChampionshipInterface::ChangeTruck()
{
    Move(State::ChangeTruck, -1, 5, "SCREENTITLE_SOLO_FIRSTTRUCK",
         "ScreenManager.SetCurrentLib(SelectTruck)");
}

void GwChampionshipInterface::ShowResults()
{
    Move(State::Results, -1, 5, "MENU_SOLO_GARAGE_RESULTS",
         "ScreenManager.SetCurrentLib(ChampionshipResults)");
}

void GwChampionshipInterface::ShowStatistics()
{
    Move(State::Statistics, -1, 5, "MENU_SOLO_GARAGE_STATS", "ScreenManager.SetCurrentLib(ShowStats)");
    if (g_pGwRaceManager != nullptr && g_pGwRaceManager->GetStatsScreen() != nullptr)
    {
        g_pGwRaceManager->GetStatsScreen()->Open(
            Core::StrongPtr<Core::CallbackBase>(new MemberResultCallback<GwChampionshipInterface>(
                this, &GwChampionshipInterface::OnStatisticsClosed)));
    }
}

// Works whether the library has already reported Statistics or Transition is still running, as
// Back sends both to the garage.
int GwChampionshipInterface::OnStatisticsClosed()
{
    Back();
    return 0;
}

void GwChampionshipInterface::ReturnMain()
{
    // Saved while the screens are still up; the main menu itself is reached later, in
    // TransitionDone, once the library has left.
    AutoSave();
    m_iNextState = GuardNextState(State::None);
    SetState(State::Transition);
    ExitCurrentLibrary();
}

void GwChampionshipInterface::GotoRace()
{
    AutoSave();
    // With the screens closed there is no library whose exit could lead to TransitionDone, so the
    // race is launched here and the state stays None.
    if (m_iState == State::None)
    {
        if (g_pGwChampionshipManager != nullptr)
        {
            g_pGwChampionshipManager->LaunchCurrentRace();
        }
        return;
    }
    m_iNextState = GuardNextState(State::InGame);
    SetState(State::Transition);
    ExitCurrentLibrary();
}

void GwChampionshipInterface::TransitionDone()
{
    // Expects a move to be pending. m_iNextState is None between moves, and a call in that
    // condition leaves for the main menu.
    if (m_iState != State::None)
    {
        RunLua("ScreenManager.LibStopped(ScreenManager.GetCurrentLib());");
    }
    m_iNextState = GuardNextState(m_iNextState);
    if (m_iNextState == State::None)
    {
        if (g_pGwMain != nullptr)
        {
            g_pGwMain->ReturnFromChampionship();
        }
        SetState(State::None);
    }
    else if (m_iNextState == State::InGame && g_pGwChampionshipManager != nullptr)
    {
        SetState(State::InGame);
        g_pGwChampionshipManager->LaunchCurrentRace();
    }
    m_iNextState = State::None;
}

void GwChampionshipInterface::Back()
{
    // Repeated from the custom paint screen, Back leads through the paint presets, the upgrades,
    // the garage, the race selection and the championship selection to the main menu. Results,
    // Statistics and a Transition still under way use the default and go to the garage.
    switch (m_iState)
    {
    case State::FirstLaunch:
    case State::ChampionshipSelection:
        ReturnMain();
        break;
    case State::Garage:
        ChooseRace();
        break;
    case State::RaceSelection:
        ChooseChampionship();
        break;
    case State::Upgrades:
    case State::ChangeTruck:
        ChampionshipManagerLua::PreviewPlayerTruck();
        ShowGarage();
        break;
    case State::ColorPreset:
        ChampionshipManagerLua::PreviewPlayerTruck();
        UpgradeTruck();
        break;
    case State::ColorCustom:
        ChampionshipManagerLua::PreviewPlayerTruck();
        ChooseColor();
        break;
    default:
        ShowGarage();
        break;
    }
}

void GwChampionshipInterface::Enter()
{
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance())
    {
        pEngine->SetMode(0);
    }
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->PrepareChampionship();
    }
    m_iPreviousState = State::None;
    GwChampionshipManager* pManager = g_pGwChampionshipManager;
    if (pManager == nullptr)
    {
        return;
    }
    // Without a championship of Id 1 there is no first launch to offer: the selection opens instead.
    const ChampionshipData* pFirst = pManager->GetChampionshipById(1);
    if (pFirst != nullptr && pFirst->m_bLocked)
    {
        ShowFirstTruck();
    }
    else if (ChampionshipData* pCurrent = pManager->GetCurrentChampionship())
    {
        // A race reward opens the race selection without moving to the next race, since
        // OnRewardClosed does that once the queue is empty. Another kind of reward opens nothing
        // here, so the championship selection below takes it.
        if (pCurrent->GetRewardCount() > 0)
        {
            const int iType = pCurrent->PeekReward().m_iType;
            if (iType == E_REWARD_RACE_CREDITS || iType == E_REWARD_RACE_IMPROVEMENT ||
                iType == E_REWARD_BEST_TIME)
            {
                ChooseRace();
            }
        }
        else if (pManager->m_iScreenMarker == 2 && pManager->m_iCurrentChampionship != 0)
        {
            // Marker 2 comes from LaunchCurrentRace, so this is a return from a race with no
            // reward waiting, and the choice moves on at once. The championship at position 0 is
            // left out and returns to the championship selection.
            pManager->SelectNextRace();
            ChooseRace();
        }
    }
    // A move made above has already set Transition, so None means that no screen has been opened
    // yet.
    if (m_iState == State::None)
    {
        ChooseChampionship();
    }
    // Written last, because the test above needs the value that the launch left.
    pManager->m_iScreenMarker = 1;
}

void GwChampionshipInterface::ShowNextReward()
{
    ChampionshipData* pChampionship = GetCurrentChampionship();
    // An open box holds the next announcement back, as Manage calls this on each frame. The count
    // is tested before PeekReward, so the queue has a head to look at.
    if (pChampionship == nullptr || pChampionship->GetRewardCount() == 0 ||
        Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped())
    {
        return;
    }
    // A copy is taken and the reward stays queued. It is paid and removed when the box closes, so
    // one that has not been acknowledged remains pending.
    const ChampionshipRewardEvent oReward = pChampionship->PeekReward();
    Core::StrongPtr<Core::CallbackBase> pClosed(
        new MemberResultCallback<GwChampionshipInterface>(this, &GwChampionshipInterface::OnRewardClosed));
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    if (oReward.m_iType == E_REWARD_NEXT_CHAMPIONSHIP)
    {
        PlaySound("DATA:/SOUNDS/RACE/COUNT_GO.CAF");
        // Both callbacks are the same object, so either way of answering the box ends in
        // OnRewardClosed.
        oBoxes.PopMessageBox("UnlockEvent", 0, pClosed, pClosed);
        return;
    }
    PlaySound(oReward.m_iType == E_REWARD_CHAMPIONSHIP_CREDITS ? "DATA:/SOUNDS/MENU/S_MENU_REWARD_02.CAF"
                                                               : "DATA:/SOUNDS/RACE/GUI_MONEY.CAF");
    if (const std::u16string sText = RewardText(oReward); !sText.empty())
    {
        oBoxes.PopMessageBox("OkIngame", 0, Game::MessageBoxManager::s_iNoText, sText, pClosed, pClosed);
    }
}

int GwChampionshipInterface::OnRewardClosed()
{
    ChampionshipData* pChampionship = GetCurrentChampionship();
    if (pChampionship == nullptr || g_pGwChampionshipManager == nullptr)
    {
        return 0;
    }
    // The type is read before ConsumeReward takes the reward off the queue, because the choice of
    // Lua statement below still needs it.
    const int iType = pChampionship->PeekReward().m_iType;
    pChampionship->ConsumeReward(*g_pGwChampionshipManager);
    // With race credits and then championship credits queued, closing the first box leaves only
    // championship rewards and moves from the race selection to the championship selection. Manage
    // shows the second box once that screen is current. Where no move is needed, the next box
    // comes on a following frame.
    if (pChampionship->GetRewardCount() > 0)
    {
        if (pChampionship->HasOnlyChampionshipRewards() && m_iState != State::ChampionshipSelection)
        {
            ChooseChampionship();
        }
        return 0;
    }
    // The queue is now empty. On the championship selection the last reward decides whether the
    // screen plays the unlocking or just selects the next championship.
    if (m_iState == State::ChampionshipSelection)
    {
        return RunLua(iType == E_REWARD_NEXT_CHAMPIONSHIP ? "ChooseChampionship.UnlockNextChampionship();"
                                                          : "ChooseChampionship.SelectNextChampionship();");
    }
    // The manager's choice changes first, so that the Lua screen can follow it.
    g_pGwChampionshipManager->SelectNextRace();
    return RunLua("ChampionshipSelectRace.SelectNextRace();");
}
