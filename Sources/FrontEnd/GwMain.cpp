/*
 * Runs the menus as a state machine: m_iState names the current screen, and Manage turns each
 * pad's input into at most one menu event before running that screen. PostObjectInit builds the
 * HUD nodes and Start then chooses between the title and the menu that fits the last race. The
 * race choice, lobby and credits run in helpers made for a single call over this controller, so
 * whatever must last between frames is kept here. A build that stopped early leaves pieces
 * missing, hence the many null tests.
 */
#include "Sources/FrontEnd/GwMain.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/NetworkManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/HudTextLabel.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelGuiMenu.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/ScriptCallback.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/FrontEndOverlays.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/MenuLuaTable.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/OnlineLobbyScreen.h"
#include "Sources/FrontEnd/RaceChoiceScreens.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>

using namespace Corvane;

// Set by the constructor and cleared by the destructor of the controller it still points to; null
// while there is no front end.
GwMain* g_pGwMain = nullptr;

namespace
{

// These are declared to the package log by CreateMenus; the page loaded and shown is
// s_szHowToPlay.
constexpr const char* const s_aszPadLayoutFiles[] = {
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3.FLS",
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3/SubMenu_Options_Pad_PS3.CTX",
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3/SubMenu_Options_Pad_PS3.CSK",
};
constexpr const char* s_szHowToPlay = "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_XBox360.FLS";
constexpr const char* s_szFont = "DATA:/FONTS/PILSEN_PLAKAT.FNT";
constexpr const char* s_szPopup = "DATA:/GUI/FLASH/MENUS/SIMPLEPOPUP.FLS";
constexpr const char* s_szTitlePage = "DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS";
constexpr const char* s_szSelectionPage = "DATA:/GUI/FLASH/MENUS/SUBMENUS.FLS";
constexpr const char* s_szAutosaveNotice = "DATA:/GUI/FLASH/MENUS/POPUP_AUTOSAVENOTICE.FLS";
constexpr const char* s_szCredits = "DATA:/TUNING/METALABEL/CREDITS.CFG";
constexpr const char* s_szMenuMusic = "DATA:/SOUNDS/MBC_25_TRAINING7.CAF";
constexpr const char* s_szTitlesCamera = "Camera_Titles";
constexpr int s_iPopupDepth = 0;
constexpr int s_iTitlePageDepth = 2;
constexpr int s_iSelectionPageDepth = 3;
constexpr int s_iRootDepth = -10;
constexpr int s_iAutosaveNoticeDepth = -1000;
constexpr int s_iCreditsDepth = 4;
constexpr int s_iCreditsPivot = 8;
constexpr int s_iCreditsParentPivot = 4;
constexpr float s_fMusicVolume = 0.8f;
constexpr float s_fMusicMinDistance = 50.0f;  // m
constexpr float s_fMusicMaxDistance = 500.0f; // m
// Set when a direction is pressed, and counted down in ReadPadInput before the held event is let
// through.
constexpr float s_fRepeatDelay = 0.2f;        // s before a held direction repeats
constexpr int s_iLobbyNameCount = 4;
// Counts the local players too, so the opponents are at most 9 for one player and 8 for two.
constexpr int s_iMaxRacers = 10;
constexpr int s_iEliminationMode = 4;
constexpr int s_iLobbyRaceMode = 1; // the lobby's races: race mode 1 of the quick-race table
constexpr std::uint8_t s_uInputLocked = 1;
// The title and the second player's join use separate callback ids, so either one can be
// registered or removed without touching the other.
constexpr int s_iStartCallbackTitle = 0;
constexpr int s_iStartCallbackJoin = 1;
// The race-mode screen's prompts: Validate, Cancel, the leaderboards (Secondary) and the information (Info).
constexpr int s_iModeScreenPrompts = SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel |
                                     SelectionPage::s_iPromptSecondary | SelectionPage::s_iPromptInfo;
constexpr int s_iActivePad = 0; // the pad whose B leaves the how-to-play page

// The menu events of the buttons, in the order they are looked at: the first active one wins.
struct ButtonEvent
{
    int iEvent;
    int iSecondEvent; // -1 for none
    MenuEvent eMenuEvent;
};
// A row with two events fires on either of them: 13 or 41 both give the information event. Because
// the first active row wins, Validate beats Cancel when both are down in the same frame.
constexpr ButtonEvent s_aButtonEvents[] = {
    {38, -1, E_MENU_EVENT_VALIDATE}, {39, -1, E_MENU_EVENT_CANCEL},      {40, -1, E_MENU_EVENT_SECONDARY},
    {13, 41, E_MENU_EVENT_INFO},     {37, -1, E_MENU_EVENT_PLAYER_CARD}, {16, 45, E_MENU_EVENT_16},
    {17, 44, E_MENU_EVENT_17},       {19, 43, E_MENU_EVENT_19},          {18, 42, E_MENU_EVENT_18},
};

// The directions: pressed, then held once the repeat timer ran out.
struct DirectionEvent
{
    int iPressed;
    int iHeld;
    MenuEvent eMenuEvent;
};
// Looked at after the buttons and in this order, so with left and up pressed together the slot
// gets left.
constexpr DirectionEvent s_aDirectionEvents[] = {
    {24, 28, E_MENU_EVENT_LEFT},
    {25, 29, E_MENU_EVENT_RIGHT},
    {22, 26, E_MENU_EVENT_UP},
    {23, 27, E_MENU_EVENT_DOWN},
};

bool IsActive(int iEvent, int iPad)
{
    // A negative event counts as inactive, which lets callers pass a row's -1 second event without
    // testing it.
    return iEvent >= 0 && Input::InputManager::GetInstance().GetEventState(iEvent, iPad) != 0;
}

void RunLua(const char* szText)
{
    if (Core::LuaScript* pScript = Core::LuaScript::GetInstance())
    {
        pScript->DoString(szText);
    }
}

bool IsTitlePassed()
{
    // The flag lives on the engine and not in this controller, so Start can tell a return to the
    // menus from a first arrival at the title.
    return g_pGwGameEngine != nullptr && g_pGwGameEngine->m_bTitlePassed;
}

void SetEngineMode(int iMode)
{
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance())
    {
        pEngine->SetMode(iMode);
    }
}

void PrepareQuickRace()
{
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->PrepareQuickRace();
    }
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// The game's session manager while a network session runs; null otherwise.
GwNetworkManager* GetSessionManager()
{
    // The cast turns both cases into null: no session at all, and a session that is not of the
    // game's own class.
    return dynamic_cast<GwNetworkManager*>(RakNetNetworkManager::GetSession());
}

void AutoPlay(Graphics::FlashRenderer* pRenderer, const char* szLabel)
{
    if (pRenderer)
    {
        pRenderer->AutoPlay(szLabel);
    }
}

void SetVisible(Graphics::HudNode* pNode, bool bVisible)
{
    if (pNode)
    {
        pNode->SetVisible(bVisible);
    }
}

void Unlink(Graphics::HudNode* pNode)
{
    if (pNode)
    {
        pNode->Unlink();
    }
}

void SetSymbolText(const Graphics::FlashRenderer& oRenderer, const char* szSymbol,
                   const std::u16string& sText)
{
    // A symbol that is missing, or is no text label, is passed over: the text is then not set and
    // the caller goes on.
    if (auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(oRenderer.GetSymbol(szSymbol)))
    {
        pLabel->SetText(sText);
    }
}

// A plain node of the menus' tree: filling its parent, at its corner.
Graphics::HudNodeDesc MakeMenuNodeDesc()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("GwMain dummy");
    oDesc.m_iPositionSpace = 0;
    oDesc.m_iSizeSpace = 0;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::V_VECTOR2_1 * 2.0f;
    oDesc.m_iDepth = s_iRootDepth;
    return oDesc;
}

// The step of the menus that stopped at a failure, on stderr: the front end runs on with what was built.
int ReportMenus(int iResult, const char* szStep)
{
    if (iResult != 0)
    {
        std::fprintf(stderr, "front end: the menus stopped at %s (0x%X); what was built stays\n", szStep,
                     static_cast<unsigned>(iResult));
    }
    // Handed back unchanged, so a caller can report a step and test its result in one expression.
    return iResult;
}

// The scripts' preset outside the model's presets, -1 among them, stands for the player's own livery, the
// last one.
void PaintChampionshipTruck(GwRaceManager& oManager, GwTruckGarage* pShown, std::uint32_t uModel, int iPreset)
{
    const int iPresets = oManager.GetColorPresetCount(static_cast<int>(uModel));
    // Without presets there is no last one to fall back on, and the racer's paint stays as it was.
    if (iPresets <= 0)
    {
        return;
    }
    // With six presets, 2 stays 2, while -1 and 6 both become 5.
    const int iChosen = iPreset >= 0 && iPreset < iPresets ? iPreset : iPresets - 1;
    // A reference into the race manager: the assignment changes racer 0's own paint, and the truck
    // on show is then painted from that same record.
    TruckPaint& oPaint = oManager.EditRacerPaint(0);
    oPaint = oManager.GetColorPreset(0, uModel, static_cast<std::uint32_t>(iChosen));
    if (pShown != nullptr)
    {
        pShown->ApplyPaint(&oPaint);
    }
}

} // namespace

GwMain::GwMain(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    const int iPresets = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetColorPresetCount(0) : 0;
    // The last preset of model 0 is the starting paint of every slot: with six presets that is
    // index 5. Without a race manager, or without presets, it is 0, so the subtraction cannot
    // wrap.
    const std::uint32_t uOwnLivery = iPresets > 0 ? static_cast<std::uint32_t>(iPresets - 1) : 0;
    for (int iSlot = 0; iSlot < s_iPlayerSlotCount; ++iSlot)
    {
        m_aPlayerSlots[static_cast<std::size_t>(iSlot)] =
            MenuPlayerSlot(static_cast<std::uint8_t>(iSlot), uOwnLivery);
    }
    g_pGwMain = this;
    for (int iMode = 0; iMode < QuickRaceModes::s_iModeCount; ++iMode)
    {
        // The result of Find is used without a test, so every index below s_iModeCount has to be a
        // known mode.
        const QuickRaceMode& oMode = *QuickRaceModes::Find(iMode);
        m_aiLapCounts[static_cast<std::size_t>(iMode)] = oMode.m_iLapsDefault;
        // The table counts racers and the menus count opponents: a default of ten racers gives
        // nine opponents here.
        m_aiOpponentCounts[static_cast<std::size_t>(iMode)] = oMode.m_iRacersDefault - 1;
    }
}

// The start buttons' callbacks name this controller: they go with it.
GwMain::~GwMain()
{
    if (g_pLeaderboardScreen != nullptr)
    {
        g_pLeaderboardScreen->Close();
    }
    // Unlinked by itself because it hangs directly in the HUD list and not under the menus' root
    // node.
    Unlink(m_pHowToPlay.Get());
    // A handle of 0 means that no music was started, as when there was no audio driver.
    if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance(); pDriver && m_hMenuMusic != 0)
    {
        pDriver->SetStreamState(m_hMenuMusic, Audio::AudioDriver::s_iStreamStop);
    }
    // If another controller has already taken the global, it is left pointing to that one.
    if (g_pGwMain == this)
    {
        g_pGwMain = nullptr;
    }
    QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackTitle);
    QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
    QelInputManager::GetInstance().ClearButtonCallbacks();
    m_oPopupPage.Unlink();
    m_oTitlePage.Unlink();
    m_oSelectionPage.Unlink();
    // The credits label and the menu node come before m_pRootNode, their parent. The autosave
    // notice is in the list because it may have been hung in the HUD by code outside this class.
    for (Graphics::HudNode* pNode :
         {static_cast<Graphics::HudNode*>(m_pCreditsLabel.Get()), m_pMenuNode.Get(), m_pRootNode.Get(),
          static_cast<Graphics::HudNode*>(m_pAutosaveNotice.Get())})
    {
        Unlink(pNode);
    }
}

int GwMain::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    // Asks the engine for the per-frame call that arrives in Manage.
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    MenuLuaTable::Register(*this);
    // The result is dropped on purpose: a movie that fails to load is reported on stderr, and the
    // object still initialises with the pages it has.
    CreateMenus();
    QelGuiManager::GetInstance().SetBlockInGameMenu(true);
    return 0;
}

int GwMain::CreateMenus()
{
    for (const char* szFile : s_aszPadLayoutFiles)
    {
        Core::FileSystemController::GetInstance().DeclareOpenFileForPacLog(szFile);
    }
    // The steps run in a fixed order and the first failure ends the build, so a failing
    // how-to-play page means that no later page, notice or credits label exists either.
    if (const int iResult = ReportMenus(CreateHowToPlay(), "the how-to-play page"))
    {
        return iResult;
    }
    // Has to come before CreatePages, which hangs its pages under m_pMenuNode.
    CreateRootNodes();
    // The font is not kept after this method; its load decides whether the build goes on.
    Core::StrongPtr<Graphics::Font> pFont;
    if (const int iResult = ReportMenus(Graphics::GetFontManager()->Load(s_szFont, pFont), "the menus' font"))
    {
        return iResult;
    }
    // Not wrapped in ReportMenus, because CreatePages reports each of its pages itself under the
    // movie's path.
    if (const int iResult = CreatePages())
    {
        return iResult;
    }
    if (const int iResult = ReportMenus(CreateAutosaveNotice(), "the autosave notice"))
    {
        return iResult;
    }
    return ReportMenus(CreateCreditsLabel(), "the credits label");
}

// Stopped: the page stays out of sight until the how-to-play screen plays it.
int GwMain::CreateHowToPlay()
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult = Graphics::GetFlashResourceManager()->Load(s_szHowToPlay, oDesc.m_pFlashResource))
    {
        return iResult;
    }
    oDesc.m_oName = Core::StringId("HowToPlay");
    Core::StrongPtr<Graphics::FlashRenderer> pPage(new Graphics::FlashRenderer());
    if (const int iResult = pPage->Create(oDesc))
    {
        return iResult;
    }
    // Assigned once the creation has succeeded, so the member is either a usable page or null.
    m_pHowToPlay = pPage;
    // Goes straight into the HUD list and not under m_pRootNode, so showing or hiding the menus'
    // tree does not affect it.
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pHowToPlay);
    m_pHowToPlay->Stop();
    return 0;
}

int GwMain::CreateRootNodes()
{
    // Both nodes share one description. The pages go under m_pMenuNode and the credits under
    // m_pRootNode, so the pages can be handled as a group without the credits.
    const Graphics::HudNodeDesc oDesc = MakeMenuNodeDesc();
    m_pRootNode.Reset(new Graphics::HudNode());
    m_pRootNode->Create(oDesc);
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pRootNode);
    m_pMenuNode.Reset(new Graphics::HudNode());
    m_pMenuNode->Create(oDesc);
    m_pRootNode->AddNode(m_pMenuNode);
    return 0;
}

// The popup, the title page with its logo, then the selection page.
int GwMain::CreatePages()
{
    if (const int iResult =
            ReportMenus(m_oPopupPage.Create(m_pMenuNode.Get(), s_szPopup, s_iPopupDepth), s_szPopup))
    {
        return iResult;
    }
    // Comes after Create because the root renderer does not exist before it.
    m_oPopupPage.GetRoot()->SetSize(Math::V_VECTOR2_0);
    if (const int iResult = ReportMenus(
            m_oTitlePage.Create(m_pMenuNode.Get(), s_szTitlePage, s_iTitlePageDepth), s_szTitlePage))
    {
        return iResult;
    }
    if (const int iResult =
            ReportMenus(m_oSelectionPage.Create(m_pMenuNode.Get(), s_szSelectionPage, s_iSelectionPageDepth),
                        s_szSelectionPage))
    {
        return iResult;
    }
    // The logo is a child of the title page's movie. If it is missing, or is no Flash renderer,
    // m_pLogo is null and the menus run without it.
    m_pLogo = Graphics::HudNodeCast<Graphics::FlashRenderer>(m_oTitlePage.GetRoot()->GetChild("Logo", false));
    return 0;
}

// No parent: the profile's save indicator shows it when a save runs.
int GwMain::CreateAutosaveNotice()
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult =
            Graphics::GetFlashResourceManager()->Load(s_szAutosaveNotice, oDesc.m_pFlashResource))
    {
        return iResult;
    }
    oDesc.m_oName = Core::StringId("Save Disclaimer");
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_iDepth = s_iAutosaveNoticeDepth;
    Core::StrongPtr<Graphics::FlashRenderer> pNotice(new Graphics::FlashRenderer());
    if (const int iResult = pNotice->Create(oDesc))
    {
        return iResult;
    }
    // Kept in the member only when loading and creation both succeeded; the texts below are set on
    // it afterwards.
    m_pAutosaveNotice = pNotice;
    m_pAutosaveNotice->Stop();
    SetSymbolText(*m_pAutosaveNotice, "TXT_Message", MenuText("AUTOSAVE_NOTICE_PC"));
    // Built once and given to both validate symbols, so the two read the same.
    const std::u16string sValidate = u"%%Validate%% " + MenuText("GUI_CONTINUE");
    SetSymbolText(*m_pAutosaveNotice, "TXT_Validate", sValidate);
    SetSymbolText(*m_pAutosaveNotice, "TXT_Validate_S", sValidate);
    // The saving caption sits in a nested movie, so its symbols are searched there and not in the
    // notice. Without that movie the captions are skipped and the notice still counts as created.
    if (auto* pLoading =
            Graphics::HudNodeCast<Graphics::FlashRenderer>(m_pAutosaveNotice->GetChild("Loading", false)))
    {
        SetSymbolText(*pLoading, "TXT_Loading", MenuText("SAVING_PC"));
        SetSymbolText(*pLoading, "TXT_Loading_S", MenuText("SAVING_PC"));
    }
    return 0;
}

// Made here, hung under the root node by Start.
int GwMain::CreateCreditsLabel()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("CreditsMetaLabel");
    oDesc.m_vSize = Math::V_VECTOR2_1;
    oDesc.m_iPivot = s_iCreditsPivot;
    oDesc.m_iParentPivot = s_iCreditsParentPivot;
    oDesc.m_iDepth = s_iCreditsDepth;
    oDesc.m_oMetaLabelFile = s_szCredits;
    oDesc.m_bMetaLabelFlag = true;
    Core::StrongPtr<Graphics::HudMetaLabel> pLabel(new Graphics::HudMetaLabel());
    if (const int iResult = pLabel->Create(oDesc))
    {
        return iResult;
    }
    m_pCreditsLabel = pLabel;
    return 0;
}

int GwMain::Start(Game::GameContext& oContext)
{
    // Before the menus open, because OpenMainMenu blanks the text of the labels bound here.
    BindLobbyNameLabels();
    StartMenuMusic();
    // A starting value: the branch below may open another screen, which sets its own state.
    m_iState = IsTitlePassed() ? E_FRONT_END_MAIN_MENU : E_FRONT_END_TITLE;
    if (IsTitlePassed())
    {
        ReturnToMenuAfterRace();
    }
    else
    {
        ShowTitleScreen(oContext.IsEditorMode());
    }
    // Either pointer may be null after a build that stopped early; the credits then run without a
    // visible label.
    if (m_pRootNode && m_pCreditsLabel)
    {
        m_pRootNode->AddNode(m_pCreditsLabel);
    }
    return 0;
}

void GwMain::BindLobbyNameLabels()
{
    // The actors count from 1 and the slots from 0: Lobby_Name_1 goes to slot 0 and Lobby_Name_4
    // to slot 3. A missing actor or component leaves that slot's label null, so a level without
    // these actors is accepted.
    for (int iName = 1; iName <= s_iLobbyNameCount; ++iName)
    {
        const GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName(
            Core::StringId("Lobby_Name_" + std::to_string(iName)));
        const auto* pLabel = pActor ? pActor->GetComponent<GameServices::HudTextLabel>() : nullptr;
        m_aPlayerSlots[static_cast<std::size_t>(iName - 1)].m_pLobbyNameLabel =
            pLabel ? pLabel->GetTextLabel() : nullptr;
    }
}

// Without an audio driver there is no music, and the handle stays empty.
void GwMain::StartMenuMusic()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (pDriver == nullptr)
    {
        return;
    }
    m_hMenuMusic =
        pDriver->CreateStream(s_szMenuMusic, s_fMusicVolume, s_fMusicMinDistance, s_fMusicMaxDistance);
    // The handle from CreateStream is kept in the member because the destructor needs it to stop
    // the music.
    pDriver->SetStreamState(m_hMenuMusic, Audio::AudioDriver::s_iStreamStart);
}

// The start button works in the editor too; only the splash and its camera are left out there.
void GwMain::ShowTitleScreen(bool bEditor)
{
    if (!bEditor)
    {
        AutoPlay(m_oTitlePage.GetRoot(), "splashscreen");
        m_oTitlePage.GetPressStart().SetVisible(true);
        if (QelCameraFixed* pCamera = FindTitlesCamera())
        {
            pCamera->Activate(false);
        }
    }
    // The callback holds a plain pointer to this controller, so the destructor has to unregister
    // it.
    QelInputManager::GetInstance().SetStartButtonCallback(
        Core::StrongPtr<Core::CallbackBase>(new MemberResultCallback<GwMain>(this, &GwMain::OnStartPressed)),
        s_iStartCallbackTitle);
}

QelCameraFixed* GwMain::FindTitlesCamera()
{
    const GameServices::Actor* pActor =
        GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szTitlesCamera));
    return pActor ? pActor->GetComponent<QelCameraFixed>() : nullptr;
}

int GwMain::OnStartPressed()
{
    SetEngineMode(s_iModeMainMenu);
    Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    Game::ProfileBase* pProfile = pEngine ? pEngine->GetProfile() : nullptr;
    // The first press may come before player 0 is bound. It then starts the profile and the load
    // of its autosave and ends here, with the title still up; a later press, with the player
    // bound, goes on to the menus.
    if (pProfile == nullptr || !pProfile->IsPlayerBound(0))
    {
        if (pProfile)
        {
            pProfile->InitGame();
            pProfile->LoadAutoSave(0);
        }
        return CV_E_FAILED;
    }
    if (g_pGwGameEngine != nullptr)
    {
        // From now on ReadPadInput delivers menu events instead of the title's start event, and a
        // later Start skips the title.
        g_pGwGameEngine->m_bTitlePassed = true;
    }
    AutoPlay(m_oTitlePage.GetRoot(), "idle");
    AutoPlay(m_oSelectionPage.GetRoot(), "championship");
    SetEngineMode(s_iModeMainMenu);
    OpenMainMenu();
    // In the scripts Menu.Pop brings a menu up and Menu.Depop takes it away. OpenMainMenu prepares
    // the scene and the pages but does not open the GUI menu, so this call has to follow it.
    RunLua("Menu.Pop( 'Main' );");
    return 0;
}

void GwMain::OpenMainMenu()
{
    SetSceneRunning(true);
    m_iState = E_FRONT_END_MAIN_MENU;
    // The next Manage reads no pad and runs no screen, so the press that led here is not taken a
    // second time by the menu.
    m_bSkipInput = true;
    if (m_pLogo)
    {
        m_pLogo->SetVisible(true);
        m_pLogo->PlayThenPause("idle_start", "idle_end");
    }
    RunLua("FlashLibs.MAINMENU.Open();");
    m_oTitlePage.GetTitle().SetText(MenuText("GUI_MAIN_MENU"));
    m_oTitlePage.GetSubtitle().SetText(u"");
    if (Graphics::FlashRenderer* pTitleRoot = m_oTitlePage.GetRoot())
    {
        pTitleRoot->SetVisible(true);
        // The root may be null after a failed build, unlike the title and subtitle labels, which
        // are reached through references.
        pTitleRoot->PlayThenLoop("idle_loop", "idle_loop", "idle_end");
    }
    AutoPlay(m_oSelectionPage.GetRoot(), "championship");
    TitlePage::SetSubSteps(m_oTitlePage, -1, TitlePage::s_iStepCount);
    if (QelCameraFixed* pCamera = FindTitlesCamera())
    {
        pCamera->Activate(false);
    }
    // Names left by a lobby would otherwise still stand in the scene behind the main menu.
    for (MenuPlayerSlot& oSlot : m_aPlayerSlots)
    {
        if (oSlot.m_pLobbyNameLabel)
        {
            oSlot.m_pLobbyNameLabel->SetText(u"");
        }
    }
}

void GwMain::CloseMainMenu()
{
    // Undoes OpenMainMenu: camera, logo, script side, GUI menu and scene. m_iState is left alone,
    // so the caller has to set the state of the screen that follows.
    if (QelCameraFixed* pCamera = FindTitlesCamera())
    {
        pCamera->Release(false);
    }
    SetVisible(m_pLogo.Get(), false);
    RunLua("FlashLibs.MAINMENU.Close();");
    QelGuiMenu::Depop(true);
    SetSceneRunning(false);
}

void GwMain::SetSceneRunning(bool bRunning)
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        // Children already in the wanted state are skipped, so opening the main menu twice does
        // not start them again.
        if (pChild->IsRunning() != bRunning)
        {
            bRunning ? pChild->Start() : pChild->Stop();
        }
    }
}

void GwMain::ReturnToMainMenu()
{
    SetEngineMode(s_iModeMainMenu);
    // The same pair of steps as after the title: scene and pages first, then the GUI's own menu.
    OpenMainMenu();
    RunLua("Menu.Pop( 'Main' );");
}

void GwMain::ReturnToMenuAfterRace()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // A missing engine is treated as main-menu mode, which is why the online case below can use
    // pEngine without a test.
    switch (pEngine ? pEngine->GetMode() : s_iModeMainMenu)
    {
    case s_iModeMainMenu:
        ReturnToMainMenu();
        break;
    case s_iModeChampionship:
        if (g_pGwGameEngine != nullptr && g_pGwGameEngine->m_bSinglePlayerQuickRace != 0)
        {
            PrepareQuickRace();
            // Cleared once it has been used, so the next return in championship mode goes to the
            // championship screens instead of a quick race.
            g_pGwGameEngine->m_bSinglePlayerQuickRace = 0;
        }
        else
        {
            QelGuiMenu::Depop(false);
            RunLua("ChampionshipManager:Enter();");
        }
        break;
    case s_iModeQuickRace:
        PrepareQuickRace();
        break;
    case s_iModeOnline:
        if (IsInNetworkSession())
        {
            // The session outlived the race, so its network menu opens again instead of a new
            // network start.
            QelGuiMenu::Pop("Network", false);
        }
        else if (Game::NetworkManager* pNetwork = pEngine->GetNetworkManager();
                 pNetwork != nullptr && !pNetwork->IsNetworkStarted())
        {
            // Back to the online menus; a network already started (a room being looked for) runs on.
            pNetwork->StartNetwork();
        }
        break;
    default:
        break;
    }
}

int GwMain::Manage(Game::GameContext&)
{
    if (m_bSkipInput)
    {
        // The flag costs one frame: this Manage clears it and the next one reads the pads again,
        // unless something sets it in between.
        m_bSkipInput = false;
    }
    else
    {
        // Just the first two slots have local pads to read; the others stand for remote or
        // computer players.
        ReadPadInput(m_aPlayerSlots[0]);
        ReadPadInput(m_aPlayerSlots[1]);
        // Runs before the screen, so a two-player truck screen opened this frame can still place
        // its stamps afterwards.
        HideStampsOutsideTwoPlayerTruckScreen();
        if (const int iResult = RunScreen())
        {
            // A failing screen ends the frame at once, and the network upkeep and the
            // information-box check below are left for a later frame.
            return iResult;
        }
    }
    if (IsInNetworkSession())
    {
        UpdateNetworkSession();
    }
    // While the box is up the flag is set again at the end of the frame, so the screen under it
    // gets no input. When the sub-state changes, one more frame is still skipped because of the
    // flag set the frame before; the press that closed the box is therefore not read by the
    // screen.
    if (m_iSubState == s_iSubStateInformationBox)
    {
        m_bSkipInput = true;
    }
    return 0;
}

int GwMain::RunScreen()
{
    switch (m_iState)
    {
    case E_FRONT_END_CIRCUIT_SELECTION:
        return UpdateCircuitSelection();
    case E_FRONT_END_TRUCK_SELECTION:
        return UpdateTruckSelection();
    case E_FRONT_END_ONLINE_TRUCK:
        UpdateLobbyList();
        // UpdateLobbyList can move the front end to another screen, so the state is tested again
        // before this screen runs. The lobby and online track cases do the same.
        return m_iState == E_FRONT_END_ONLINE_TRUCK ? UpdateTruckSelection() : 0;
    case E_FRONT_END_LEADERBOARDS:
        UpdateLeaderboards();
        return 0;
    case E_FRONT_END_MODE_SELECTION:
        return UpdateModeSelection();
    case E_FRONT_END_ONLINE_LOBBY:
        UpdateLobbyList();
        return m_iState == E_FRONT_END_ONLINE_LOBBY ? UpdateLobby() : 0;
    case E_FRONT_END_ONLINE_TRACK:
        UpdateLobbyList();
        return m_iState == E_FRONT_END_ONLINE_TRACK ? UpdateOnlineTrackSelection() : 0;
    case E_FRONT_END_CREDITS:
        return UpdateCredits();
    // The other states, such as the title and the main menu, have no per-frame step here.
    default:
        return 0;
    }
}

// While the screen is open it runs; once it has closed itself the front end goes back where it came from.
void GwMain::UpdateLeaderboards()
{
    LeaderboardScreen* pScreen = g_pLeaderboardScreen;
    if (pScreen != nullptr && pScreen->IsOpen())
    {
        pScreen->Update();
        return;
    }
    // A missing screen takes this path as well, so the front end cannot stay in the leaderboard
    // state without one.
    if (pScreen == nullptr || !pScreen->IsOpenedFromModeScreen())
    {
        ReturnToMainMenu();
        return;
    }
    CloseMainMenu();
    // Opened before the saved choice is written back, so the assignments below have the last word
    // over what opening the screen sets.
    OpenModeSelection();
    m_iRaceMode = GwRaceManager::s_iRaceModeTimeAttack;
    SetVisible(m_oTitlePage.GetRoot(), true);
    SetVisible(m_oSelectionPage.GetRoot(), true);
    // Puts back the circuit and track stored by SaveRaceChoice; the truck and its paint come back
    // through RestoreSavedTruck.
    m_uCircuitIndex = static_cast<std::uint32_t>(m_iSavedCircuit);
    m_uTrackIndex = static_cast<std::uint32_t>(m_iSavedTrack);
    RestoreSavedTruck();
    // After the race choice is back: the mode's best time is that of the saved race and track.
    m_oSelectionPage.ChangeMode(m_iRaceMode, 0, false);
    m_oSelectionPage.SetButtonPrompts(0, s_iModeScreenPrompts, MenuTextId("GUI_VALIDATE"),
                                      MenuTextId("MENU_MAIN_LEADERBOARDS_PC"), MenuTextId("GUI_INFORMATIONS"),
                                      MenuTextId("GUI_BACK"));
}

void GwMain::ReadPadInput(MenuPlayerSlot& oSlot)
{
    // Cleared before the early returns, so a locked or covered menu sees no event instead of the
    // one from the last frame.
    oSlot.m_uMenuEvent = E_MENU_EVENT_NONE;
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // Neither the engine's input lock nor an open overlay lets the pads reach the screens. The
    // repeat timer stands still meanwhile, because it is counted down below this return.
    if ((pEngine != nullptr && pEngine->GetInputLock() == s_uInputLocked) ||
        (g_pGwGameEngine != nullptr && g_pGwGameEngine->m_iOpenOverlayCount != 0))
    {
        return;
    }
    // Stops counting once it is below zero, so a pad left alone does not drive the timer further
    // and further down.
    if (oSlot.m_fRepeatTimer >= 0.0f)
    {
        oSlot.m_fRepeatTimer -= QelGameContext::GetInstance().GetUnmodifiedTime();
    }
    const int iPad = oSlot.m_uPad;
    // Before the title is passed, the start event is the single input recognised; menu buttons and
    // directions are not looked at.
    if (!IsTitlePassed())
    {
        if (IsActive(QelInputManager::s_iStartEvent, iPad))
        {
            oSlot.m_uMenuEvent = E_MENU_EVENT_TITLE_START;
        }
        return;
    }
    for (const ButtonEvent& oButton : s_aButtonEvents)
    {
        // The player card has a meaning in the lobby alone. Elsewhere its row is skipped, not
        // returned on, so the rows after it and the directions can still give an event.
        if (oButton.eMenuEvent == E_MENU_EVENT_PLAYER_CARD && m_iState != E_FRONT_END_ONLINE_LOBBY)
        {
            continue;
        }
        if (IsActive(oButton.iEvent, iPad) || IsActive(oButton.iSecondEvent, iPad))
        {
            oSlot.m_uMenuEvent = oButton.eMenuEvent;
            return;
        }
    }
    for (const DirectionEvent& oDirection : s_aDirectionEvents)
    {
        // A fresh press acts at once and arms the timer at 0.2 s. At 60 frames a second the held
        // event is then refused for about 12 frames. After that it passes on every frame it is
        // active, since only a new press arms the timer again.
        if (IsActive(oDirection.iPressed, iPad))
        {
            oSlot.m_uMenuEvent = oDirection.eMenuEvent;
            oSlot.m_fRepeatTimer = s_fRepeatDelay;
            return;
        }
        if (IsActive(oDirection.iHeld, iPad) && oSlot.m_fRepeatTimer <= 0.0f)
        {
            oSlot.m_uMenuEvent = oDirection.eMenuEvent;
            return;
        }
    }
}

// Only the two-player truck screen shows the stamps: it places them itself.
void GwMain::HideStampsOutsideTwoPlayerTruckScreen()
{
    if (m_iState == E_FRONT_END_TRUCK_SELECTION && g_pGwRaceManager != nullptr &&
        g_pGwRaceManager->GetLocalPlayerCount() == 2)
    {
        return;
    }
    // Runs on every other screen in each frame that reads input, so stamps left by the two-player
    // truck screen do not linger.
    for (int iStamp = 0; iStamp < 2; ++iStamp)
    {
        SetVisible(m_oSelectionPage.GetStamp(iStamp), false);
    }
}

int GwMain::EnableSecondPlayer()
{
    MenuPlayerSlot& oSecond = m_aPlayerSlots[1];
    // Reached from the start button of a joining pad, through the callback registered by
    // OfferSecondPlayerJoin. The second slot starts at the truck step and its panel opens.
    oSecond.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
    oSecond.InitTruckStats();
    if (Graphics::FlashRenderer* pPanel = m_oSelectionPage.GetPanel(1))
    {
        pPanel->PlayThenPause("open_start", "open_end");
    }
    if (Graphics::FlashRenderer* pJoin = m_oSelectionPage.GetJoinBox(1))
    {
        pJoin->PlayThenPause("idle_start", "");
    }
    oSecond.ShowTruckName();
    m_oSelectionPage.SetButtonPrompts(1, SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel,
                                      MenuTextId("GUI_VALIDATE"), 0, 0, MenuTextId("GUI_BACK"));
    oSecond.ApplyTruckSetup();
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_uLocalPlayerCount = 2;
    }
    // Two players now share the field of ten: nine opponents would make eleven racers, so they
    // become eight. Modes with eight opponents or fewer keep their number.
    for (int& iOpponents : m_aiOpponentCounts)
    {
        if (iOpponents + 2 > s_iMaxRacers)
        {
            iOpponents = s_iMaxRacers - 2;
        }
    }
    // An elimination runs one lap fewer than it has racers: eight opponents and two players give 8
    // + 2 - 1 = 9 laps. It has to follow the loop, which may have changed the opponents.
    m_aiLapCounts[s_iEliminationMode] = m_aiOpponentCounts[s_iEliminationMode] + 2 - 1;
    // A player who joins on the mode screen has not chosen a truck yet, so both go back to the
    // truck screen and the first player's choice restarts too. On other screens the second slot
    // simply becomes active.
    if (m_iState == E_FRONT_END_MODE_SELECTION)
    {
        m_aPlayerSlots[0].m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
        m_aPlayerSlots[0].InitTruckStats();
        PlayBackSound();
        QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
        m_oSelectionPage.GetCircuitLabel().SetVisible(false);
        m_oPopupPage.SetVisible(false);
        OpenTruckSelection();
    }
    return CV_OK;
}

// A session joined from the title passes it. The lobby's own screens come back with the state set: they
// keep the race choice and the slots.
void GwMain::OpenOnlineLobby()
{
    if (!IsTitlePassed() && g_pGwGameEngine != nullptr)
    {
        g_pGwGameEngine->m_bTitlePassed = true;
        if (Graphics::FlashRenderer* pTitleRoot = m_oTitlePage.GetRoot())
        {
            pTitleRoot->PlayThenLoop("idle_loop", "idle_loop", "idle_end");
        }
        AutoPlay(m_oSelectionPage.GetRoot(), "championship");
    }
    GwNetworkManager* pNetwork = GetSessionManager();
    // Without a session the local player falls back to slot 0.
    const std::uint8_t uLocalSlot = pNetwork != nullptr ? pNetwork->GetLocalPlayerSlot() : 0;
    if (m_iState == E_FRONT_END_MAIN_MENU)
    {
        // Leaving the main menu puts the state at none, which makes the next test treat the entry
        // as one from outside the lobby.
        CloseMainMenu();
        m_iState = E_FRONT_END_NONE;
    }
    if (m_iState == E_FRONT_END_NONE)
    {
        EnterLobbyFromOutside(pNetwork, uLocalSlot);
    }
    if (pNetwork != nullptr)
    {
        // After the entry above, because that may have reset the slot's truck and paint, and these
        // are what gets shared.
        ShareLocalTruck(*pNetwork, uLocalSlot);
    }
    m_bSkipInput = true;
    // Both go back to no line before the refresh, so neither points to a line from an earlier
    // visit.
    m_uLobbyCursor = s_uNoLobbyLine;
    m_uLobbyHighlight = s_uNoLobbyLine;
    m_iState = E_FRONT_END_ONLINE_LOBBY;
    RefreshLobbyHighlight();
    if (Graphics::FlashRenderer* pSelectionRoot = m_oSelectionPage.GetRoot())
    {
        pSelectionRoot->PlayThenPause("online_loby", "");
    }
    m_oTitlePage.GetTitle().SetText(MenuText("MENU_MAIN_ONLINE"));
    m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_LOBBY_TITLE"));
    if (pNetwork != nullptr)
    {
        m_iOccupiedSlotMask = pNetwork->GetOccupiedSlotMask();
        pNetwork->SetLobbyChanged();
    }
}

// The race mode and, on the host, the race choice and the computer drivers; then the slots.
void GwMain::EnterLobbyFromOutside(GwNetworkManager* pNetwork, std::uint8_t uLocalSlot)
{
    // The menus' mode and the race manager's are separate numbers: the lobby's race is 1 in this
    // controller and 0 in the manager, so neither should be copied to the other.
    m_iRaceMode = s_iLobbyRaceMode;
    if (g_pGwRaceManager == nullptr)
    {
        return;
    }
    g_pGwRaceManager->m_iRaceMode = 0;
    const bool bInRoom = pNetwork != nullptr && pNetwork->IsInRoom();
    // Peers that are not the host skip this: the race choice and the computer drivers are set on
    // the host's side.
    if (pNetwork != nullptr && pNetwork->IsHost())
    {
        ChooseLobbyRace(*pNetwork, bInRoom);
        AssignLobbyComputerDrivers(pNetwork->GetOccupiedSlotMask());
    }
    MenuPlayerSlot& oSlot = m_aPlayerSlots[0];
    // Slot 0 of the menus drives the session's local slot, whichever number that has; the
    // remaining menu slots are unbound below.
    oSlot.Bind(uLocalSlot);
    if (bInRoom)
    {
        // In a room the player starts with truck 0 in its last preset. The max keeps the index at
        // 0 when the model has no presets.
        oSlot.m_uTruckIndex = 0;
        oSlot.m_uPaintIndex =
            static_cast<std::uint32_t>(std::max(g_pGwRaceManager->GetColorPresetCount(0) - 1, 0));
        if (oSlot.m_pPaint != nullptr)
        {
            *oSlot.m_pPaint = g_pGwRaceManager->GetColorPreset(oSlot.m_uPad, 0, oSlot.m_uPaintIndex);
        }
    }
    for (std::size_t uSlot = 1; uSlot < m_aPlayerSlots.size(); ++uSlot)
    {
        m_aPlayerSlots[uSlot].Bind(MenuPlayerSlot::s_uUnbound);
    }
}

// A race and a path at random; mode 1's opponents are the race manager's unless the room is already open.
void GwMain::ChooseLobbyRace(GwNetworkManager& oNetwork, bool bInRoom)
{
    const GwRaceManager& oManager = *g_pGwRaceManager;
    const auto iRaces = static_cast<std::int32_t>(oManager.GetRaces().GetCount());
    // The upper bound is the last index: twelve races give 0 to 11. The max holds it at 0 for an
    // empty list, and a race that is not found counts as having no paths, so its track becomes 0.
    m_uCircuitIndex = static_cast<std::uint32_t>(RandomIntInRange(0, std::max(iRaces - 1, 0)));
    const RaceData* pRace = oManager.GetRace(m_uCircuitIndex);
    const auto iPaths = pRace != nullptr ? static_cast<std::int32_t>(pRace->m_vPaths.size()) : 0;
    m_uTrackIndex = static_cast<std::uint32_t>(RandomIntInRange(0, std::max(iPaths - 1, 0)));
    if (!bInRoom)
    {
        SetOpponentCount(s_iLobbyRaceMode, static_cast<int>(oManager.GetOpponentCount()));
    }
    // Sent once circuit, track, laps and opponents are all settled, so the session receives one
    // consistent choice.
    oNetwork.SetRaceChoice(m_uCircuitIndex, m_uTrackIndex,
                           static_cast<std::uint32_t>(GetLapCount(s_iLobbyRaceMode)),
                           static_cast<std::uint32_t>(GetOpponentCount(s_iLobbyRaceMode)));
}

// Every race slot of no peer gets a computer driver: the slots from the fifth on, and those of the first
// four whose player slot is free. Racer 0 is left alone: the race manager gives racer 0's driver to the
// local slot in a session, which is this host's own truck.
void GwMain::AssignLobbyComputerDrivers(std::uint32_t uOccupiedMask)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    for (std::uint32_t uRacer = 1; uRacer < static_cast<std::uint32_t>(s_iMaxRacers); ++uRacer)
    {
        // With players in slots 0 and 2 the mask is 5: racer 2 is a peer and is left alone, while
        // racers 1, 3 and 4 to 9 get computer drivers. The slot number is compared first, as the
        // mask describes player slots and not the whole field.
        const bool bPeer =
            uRacer < RakNetNetworkManager::s_iSlotCount && (uOccupiedMask & (1u << uRacer)) != 0;
        if (!bPeer)
        {
            oManager.SetAiDifficulty(
                ChampionshipDifficulty(static_cast<int>(oManager.ComputeAiDifficulty(1))));
            oManager.AssignAiDriverTruck(uRacer);
        }
    }
}

// The local peer's truck goes to the session once, then the session's record of it to its racer.
void GwMain::ShareLocalTruck(GwNetworkManager& oNetwork, std::uint8_t uLocalSlot)
{
    const GwNetworkPlayerData* pData = oNetwork.GetPlayerTruck(uLocalSlot);
    // A slot without a session record has nothing to share, and without the race manager the truck
    // cannot be packed.
    if (g_pGwRaceManager == nullptr || pData == nullptr)
    {
        return;
    }
    // A byte count of 0 means that the session holds no truck for this slot yet. On a later visit
    // to the lobby the record is already filled, so the truck is not sent again and the stored one
    // goes to the racer.
    if (pData->m_uByteCount == 0)
    {
        const MenuPlayerSlot& oSlot = m_aPlayerSlots[0];
        std::array<std::uint8_t, GwNetworkPlayerData::s_uSetupLength> auBytes{};
        const std::uint32_t uCount =
            g_pGwRaceManager->PackRacerTruck(auBytes.data(), oSlot.m_uPaintIndex, oSlot.m_uTruckIndex);
        oNetwork.SetPlayerTruck(uLocalSlot, oSlot.m_uTruckIndex, oSlot.m_uPaintIndex, auBytes.data(), uCount);
    }
    g_pGwRaceManager->SetRacerTruck(uLocalSlot, pData->m_uTruck, pData->m_uColor, pData->m_auBytes.data());
}

void GwMain::OpenLeaderboards()
{
    // Set even when there is no leaderboard screen; the next update then finds none and returns to
    // the main menu.
    m_iState = E_FRONT_END_LEADERBOARDS;
    SetVisible(m_pLogo.Get(), false);
    if (g_pLeaderboardScreen != nullptr)
    {
        g_pLeaderboardScreen->Open(0, 0, false);
    }
}

void GwMain::SaveRaceChoice()
{
    // Stores the choice before a screen that may change it; laps and opponents are those of the
    // current race mode alone.
    m_iSavedCircuit = static_cast<std::int32_t>(m_uCircuitIndex);
    m_iSavedTrack = static_cast<std::int32_t>(m_uTrackIndex);
    m_iSavedOpponents = GetOpponentCount(m_iRaceMode);
    m_iSavedLaps = GetLapCount(m_iRaceMode);
}

void GwMain::RestoreSavedTruck()
{
    MenuPlayerSlot& oSlot = m_aPlayerSlots[0];
    // Both indices are in place before the setup is applied, so it does not mix the saved truck
    // with the paint chosen since.
    oSlot.m_uTruckIndex = static_cast<std::uint32_t>(m_iSavedTruckIndex);
    oSlot.m_uPaintIndex = static_cast<std::uint32_t>(m_iSavedPaintIndex);
    oSlot.ApplyTruckSetup();
}

void GwMain::OpenTruckSelection()
{
    RaceChoiceScreens(*this).OpenTruckSelection();
}

void GwMain::CloseTruckSelection()
{
    RaceChoiceScreens(*this).CloseTruckSelection();
}

int GwMain::UpdateTruckSelection()
{
    return RaceChoiceScreens(*this).UpdateTruckSelection();
}

void GwMain::OpenCircuitSelection()
{
    RaceChoiceScreens(*this).OpenCircuitSelection();
}

void GwMain::EnterTrackStep(std::uint32_t uTrack)
{
    RaceChoiceScreens(*this).EnterTrackStep(uTrack);
}

void GwMain::OpenModeSelection()
{
    RaceChoiceScreens(*this).OpenModeSelection();
}

int GwMain::UpdateCircuitSelection()
{
    return RaceChoiceScreens(*this).UpdateCircuitSelection();
}

int GwMain::UpdateModeSelection()
{
    return RaceChoiceScreens(*this).UpdateModeSelection();
}

int GwMain::UpdateOnlineTrackSelection()
{
    return RaceChoiceScreens(*this).UpdateOnlineTrackSelection();
}

void GwMain::StartCredits()
{
    FrontEndOverlays(*this).StartCredits();
}

void GwMain::StopCredits()
{
    FrontEndOverlays(*this).StopCredits();
}

int GwMain::UpdateCredits()
{
    return FrontEndOverlays(*this).UpdateCredits();
}

void GwMain::UpdateNetworkSession()
{
    FrontEndOverlays(*this).UpdateNetworkSession();
}

int GwMain::UpdateLobbyList()
{
    return OnlineLobbyScreen(*this).UpdateLobbyList();
}

int GwMain::UpdateLobby()
{
    return OnlineLobbyScreen(*this).UpdateLobby();
}

void GwMain::RefreshLobbyHighlight()
{
    OnlineLobbyScreen(*this).RefreshLobbyHighlight();
}

int GwMain::OnLeaveLobbyConfirmed()
{
    // A callback kept until the player answers cannot point to the per-call lobby helper, which is
    // gone by then. The controller takes the call and passes it to a new helper.
    return OnlineLobbyScreen(*this).OnLeaveLobbyConfirmed();
}

int GwMain::OnLeaveLobbyDeclined()
{
    return OnlineLobbyScreen(*this).OnLeaveLobbyDeclined();
}

void GwMain::UpdateSecondPlayerBox()
{
    RaceChoiceScreens(*this).UpdateSecondPlayerBox();
}

void GwMain::HideRaceChoiceWidgets()
{
    RaceChoiceScreens(*this).HideRaceChoiceWidgets();
}

const RaceData* GwMain::GetSelectedRaceRecord() const
{
    // Null without a race manager; callers have to expect that.
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRace(m_uCircuitIndex) : nullptr;
}

int GwMain::OnModeInfoClosed()
{
    m_iSubState = 2;
    return 0;
}

void GwMain::OfferSecondPlayerJoin()
{
    // Once the second slot has joined there is nothing to offer, and the join box keeps its
    // current clip.
    if (m_aPlayerSlots[1].m_uStep != MenuPlayerSlot::E_STEP_INACTIVE)
    {
        return;
    }
    if (Graphics::FlashRenderer* pJoin = m_oSelectionPage.GetJoinBox(1))
    {
        pJoin->PlayThenLoop("idle_start", "idle_loop", "idle_end");
    }
    QelInputManager& oInput = QelInputManager::GetInstance();
    // Callers may make the offer again and again; the test keeps the callback already registered
    // instead of making another.
    if (!oInput.IsCallbackRegistered(s_iStartCallbackJoin))
    {
        oInput.SetStartButtonCallback(Core::StrongPtr<Core::CallbackBase>(new MemberResultCallback<GwMain>(
                                          this, &GwMain::EnableSecondPlayer)),
                                      s_iStartCallbackJoin);
    }
}

// The modes get their full fields back: ten racers, a time attack alone, an elimination of one lap fewer
// than its racers.
void GwMain::RemoveSecondPlayer()
{
    // Marked inactive first, which lets OfferSecondPlayerJoin make its offer again.
    m_aPlayerSlots[1].m_uStep = MenuPlayerSlot::E_STEP_INACTIVE;
    if (Graphics::FlashRenderer* pPanel = m_oSelectionPage.GetPanel(1))
    {
        pPanel->PlayThenPause("close_start", "close_end");
    }
    if (Graphics::FlashRenderer* pJoin = m_oSelectionPage.GetJoinBox(1))
    {
        pJoin->PlayThenLoop("idle_start", "idle_loop", "idle_end");
    }
    MenuPlayerSlot& oFirst = m_aPlayerSlots[0];
    // As with a join, a change of players on the mode screen leads back to the truck screen. The
    // other branch covers a first player who is past the truck step without having left that
    // screen: the choice goes back one stage, and nothing is reopened.
    if (m_iState == E_FRONT_END_MODE_SELECTION)
    {
        oFirst.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
        oFirst.InitTruckStats();
        PlayBackSound();
        QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
        m_oSelectionPage.GetCircuitLabel().SetVisible(false);
        m_oPopupPage.SetVisible(false);
        OpenTruckSelection();
    }
    else if (oFirst.m_uStep == MenuPlayerSlot::E_STEP_PAINT || oFirst.m_uStep == MenuPlayerSlot::E_STEP_READY)
    {
        oFirst.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
        oFirst.InitTruckStats();
    }
    m_oSelectionPage.SetButtonPrompts(1, 0, 0, 0, 0, 0);
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_uLocalPlayerCount = 1;
    }
    m_oSelectionPage.GetTruckLabel(1).SetVisible(false);
    for (int& iOpponents : m_aiOpponentCounts)
    {
        // Every mode below ten racers is filled up: eight opponents and one player make nine, so
        // the opponents become nine. This also overrides smaller numbers chosen earlier.
        if (iOpponents + 1 < s_iMaxRacers)
        {
            iOpponents = s_iMaxRacers - 1;
        }
    }
    // After the loop, which has just given the time attack nine opponents like the other modes.
    m_aiOpponentCounts[GwRaceManager::s_iRaceModeTimeAttack] = 0;
    // One lap fewer than the racers again, now with one player: 9 + 1 - 1 = 9.
    m_aiLapCounts[s_iEliminationMode] = m_aiOpponentCounts[s_iEliminationMode] + 1 - 1;
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance(); pEngine && pEngine->GetProfile())
    {
        // Index 1 is the second player: its profile and its device bindings both go, so neither
        // stays attached to a player who has left.
        pEngine->GetProfile()->ClearUserProfile(1);
    }
    Input::InputManager::GetInstance().ClearDeviceBindings(1);
}

void GwMain::OpenChampionship()
{
    // Closes the menu before the state changes and before the garage scene is set up, so the
    // titles camera is released ahead of the championship camera's activation.
    CloseMainMenu();
    m_iState = E_FRONT_END_CHAMPIONSHIP;
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->SetupChampionshipScene();
        if (QelCameraFixed* pCamera = g_pGwGarage->GetChampionshipCamera())
        {
            pCamera->Activate(false);
        }
    }
    m_oSelectionPage.GetTruckLabel(0).SetVisible(false);
    AutoPlay(m_oSelectionPage.GetPanel(0), "open");
    AutoPlay(m_oSelectionPage.GetPanel(1), "open");
    AutoPlay(m_oSelectionPage.GetRoot(), "championship");
    TitlePage::SetSubSteps(m_oTitlePage, 0, 4);
    const int iTruck = g_pGwChampionshipManager ? g_pGwChampionshipManager->m_xPlayerContender.m_iTruck : -1;
    // No chosen truck, -1, becomes model 0, so the screen has a truck to show.
    const int iModel = std::max(iTruck, 0);
    // The preset last chosen for this model is used when the model is within the table; otherwise
    // preset 0.
    SelectChampionshipTruck(iModel,
                            g_pGwRaceManager && iModel < static_cast<int>(GwRaceManager::s_uModelCount)
                                ? static_cast<int>(g_pGwRaceManager->m_auChosenColorPreset[iModel])
                                : 0);
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (g_pGwChampionshipManager != nullptr && pEngine != nullptr && pEngine->GetProfile() != nullptr)
    {
        ChampionshipContender& oPlayer = g_pGwChampionshipManager->m_xPlayerContender;
        oPlayer.m_sName = pEngine->GetProfile()->GetPlayerName(0);
        // The short name is the full profile name as well, with no shortening.
        oPlayer.m_sShortName = oPlayer.m_sName;
    }
}

// Without garage trucks there is no truck to hold the choice to, so nothing changes.
void GwMain::SelectChampionshipTruck(int iTruck, int iPreset)
{
    const int iTrucks = g_pGwGarage != nullptr ? g_pGwGarage->GetTruckCount(0) : 0;
    if (iTrucks <= 0 || g_pGwRaceManager == nullptr)
    {
        return;
    }
    // Holds the choice to the garage's trucks: with four of them, 7 becomes 3 and -1 becomes 0.
    const int iModel = std::clamp(iTruck, 0, iTrucks - 1);
    const auto uModel = static_cast<std::uint32_t>(iModel);
    m_uSelectedTruckModel = uModel;
    GwRaceManager& oManager = *g_pGwRaceManager;
    GwTruckGarage* pShown = g_pGwGarage->GetTruck(0, iModel);
    PaintChampionshipTruck(oManager, pShown, uModel, iPreset);
    TruckBodyConfig& oBody = oManager.GetRacerBody(0);
    const TruckUpgradeConfig& oStored = oManager.GetStoredUpgrades(0, uModel);
    // The body starts again from code A before the stored upgrades are applied, so nothing from
    // the previously shown model is left in it.
    oBody.Init(TruckTypeEnum(iModel), TruckBodyConfig::s_iCodeA);
    oBody.ApplyUpgrades(oStored);
    for (int iShown = 0; iShown < iTrucks; ++iShown)
    {
        if (GwTruckGarage* pTruck = g_pGwGarage->GetTruck(0, iShown))
        {
            // Goes through all the trucks, so exactly the chosen model is visible whichever one
            // was before.
            pTruck->SetVisible(iShown == iModel);
        }
    }
    if (pShown != nullptr && oManager.GetRacerUpgrades(0).IsValid())
    {
        // The smaller of the two counts, because the loop indexes both the truck's parts and the
        // body's codes.
        const int iParts = std::min(pShown->GetPartCount(), TruckBodyConfig::s_iCodeCount);
        for (int iPart = 0; iPart < iParts; ++iPart)
        {
            pShown->EditPart(iPart).SetBodyCode(oBody.m_aiCodes[iPart]);
        }
    }
    oManager.EditRacerUpgrades(0).CopyIfValid(oStored);
}

void GwMain::ReturnFromChampionship()
{
    // Released before ReturnToMainMenu, which activates the titles camera.
    if (QelCameraFixed* pCamera = g_pGwGarage != nullptr ? g_pGwGarage->GetChampionshipCamera() : nullptr)
    {
        pCamera->Release(false);
    }
    if (g_pGwChampionshipManager != nullptr)
    {
        g_pGwChampionshipManager->m_iScreenMarker = 0;
    }
    ReturnToMainMenu();
    if (g_pGwGarage != nullptr)
    {
        // The garage is reset last, when the main menu's scene is already running again.
        g_pGwGarage->ResetScene();
    }
}

void GwMain::PlayValidateSound()
{
    QelGuiManager::GetInstance().PlaySound(QelGuiManager::s_iValidateSound);
}

void GwMain::PlayMoveSound()
{
    QelGuiManager::GetInstance().PlaySound(QelGuiManager::s_iMoveSound);
}

void GwMain::SetMainMenu()
{
    // Does nothing in the main menu, so a repeated call does not restart its animation or skip
    // another frame of input. Unlike ReturnToMainMenu it changes no engine mode and opens no GUI
    // menu.
    if (m_iState != E_FRONT_END_MAIN_MENU)
    {
        CloseTruckSelection();
        HideRaceChoiceWidgets();
        OpenMainMenu();
    }
}

void GwMain::ShowStatistics()
{
    // The GUI menu is hidden and not closed, so OnStatisticsClosed can show the same menu again.
    QelGuiManager::GetInstance().HideMenu();
    if (StatsScreen* pScreen = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetStatsScreen() : nullptr)
    {
        pScreen->Open(
            StatsScreen::Callback(new MemberResultCallback<GwMain>(this, &GwMain::OnStatisticsClosed)));
    }
    ShowMenuPrompts(SelectionPage::s_iPromptCancel);
    if (m_pLogo)
    {
        m_pLogo->SetVisible(false);
    }
}

int GwMain::OnStatisticsClosed()
{
    // Undoes ShowStatistics piece by piece: the menu, both prompts and the logo return, with the
    // extras title above them.
    SetTitle(MenuText("MENU_MAIN_OPTIONS_EXTRA"), u"");
    QelGuiManager::GetInstance().ShowMenu();
    ShowMenuPrompts(SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel);
    if (m_pLogo)
    {
        m_pLogo->SetVisible(true);
    }
    return 0;
}

bool GwMain::GetInput(const char* szName)
{
    struct NamedInput
    {
        const char* m_szName;
        int m_iEvent;
    };
    // The same event numbers as the first three rows of s_aButtonEvents; a new number has to be
    // changed in both places.
    static constexpr NamedInput s_aInputs[] = {{"Validate", 38}, {"Cancel", 39}, {"Secondary", 40}};
    for (const NamedInput& oInput : s_aInputs)
    {
        // The null test comes before strcmp, which may not be given null. A null or unknown name
        // matches no row and reads as not pressed.
        if (szName != nullptr && std::strcmp(szName, oInput.m_szName) == 0)
        {
            return Input::InputManager::GetInstance().GetEventState(oInput.m_iEvent, 0) != 0;
        }
    }
    return false;
}

void GwMain::SetEnableToChangeController(bool bEnable)
{
    if (g_pGwGameEngine != nullptr)
    {
        g_pGwGameEngine->m_bEnableToChangeController = bEnable;
    }
}

bool GwMain::IsSplitScreen()
{
    // Two local players are not enough by themselves: in the menus there is no current race, so
    // the answer is false. A network session is ruled out as well.
    return g_pGwRaceManager != nullptr && g_pGwRaceManager->GetCurrentRace() != nullptr &&
           g_pGwRaceManager->GetLocalPlayerCount() > 1 && !IsInNetworkSession();
}

void GwMain::ShowHowToPlay()
{
    QelGuiMenu::Depop(false);
    // The GUI menu has just been closed and cannot handle a button itself, so B on pad 0 is tied
    // to the script that leaves the page.
    QelInputManager::GetInstance().RegisterButtonScript("B", "Menu.HideHowToPlay();", s_iActivePad);
    if (m_pHowToPlay)
    {
        // Placed again on each showing, since the page was created without a position of its own.
        m_pHowToPlay->SetPosition(Math::Vector2(0.0f, 0.0f));
        m_pHowToPlay->SetPivots(0, 0);
        m_pHowToPlay->AutoPlay("idle");
        m_pHowToPlay->SetVisible(true);
    }
    ShowMenuPrompts(SelectionPage::s_iPromptCancel);
    if (m_pLogo)
    {
        m_pLogo->SetVisible(false);
    }
}

void GwMain::HideHowToPlay()
{
    SetTitle(MenuText("MENU_MAIN_OPTIONS_EXTRA"), u"");
    // Removes the B script before the exit clip starts, so another press during the clip does not
    // begin the exit again.
    QelInputManager::GetInstance().ClearButtonCallbacks();
    PlayBackSound();
    // The scripts' commands menu comes back once the page has left.
    if (m_pHowToPlay)
    {
        m_pHowToPlay->PlayThenStop(
            "exit_start", "exit_end",
            Graphics::FlashRenderer::Callback(new ScriptCallback("Menu.Pop('Commands')")));
    }
    // Prompts and logo return at once, while the commands menu waits for the end of the exit clip.
    ShowMenuPrompts(SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel);
    if (m_pLogo)
    {
        m_pLogo->SetVisible(true);
    }
}

void GwMain::ShowMenuPrompts(int iMask)
{
    // Both texts are passed whatever the mask holds; the middle two prompts have no text, so a
    // mask with Secondary or Info needs SetButtonPrompts itself.
    m_oSelectionPage.SetButtonPrompts(0, iMask, MenuTextId("GUI_VALIDATE"), 0, 0, MenuTextId("GUI_BACK"));
}

void GwMain::SetTitle(const std::u16string& sTitle, const std::u16string& sSubtitle)
{
    m_oTitlePage.GetTitle().SetText(sTitle);
    m_oTitlePage.GetSubtitle().SetText(sSubtitle);
}

void GwMain::PlayBackSound()
{
    QelGuiManager::GetInstance().PlaySound(QelGuiManager::s_iBackSound);
}

int GwMain::GetLapCount(int iMode) const
{
    // Find is the range check for the array: an unknown mode gives 0 laps and is not used as an
    // index.
    return QuickRaceModes::Find(iMode) ? m_aiLapCounts[static_cast<std::size_t>(iMode)] : 0;
}

int GwMain::GetOpponentCount(int iMode) const
{
    return QuickRaceModes::Find(iMode) ? m_aiOpponentCounts[static_cast<std::size_t>(iMode)] : 0;
}

void GwMain::SetLapCount(int iMode, int iLaps)
{
    // An unknown mode is ignored. The lap number itself is stored as given, so its limits are the
    // caller's concern.
    if (QuickRaceModes::Find(iMode))
    {
        m_aiLapCounts[static_cast<std::size_t>(iMode)] = iLaps;
    }
}

void GwMain::SetOpponentCount(int iMode, int iOpponents)
{
    if (QuickRaceModes::Find(iMode))
    {
        // Stored as given, without the local players; EnableSecondPlayer and RemoveSecondPlayer
        // adjust it when their number changes.
        m_aiOpponentCounts[static_cast<std::size_t>(iMode)] = iOpponents;
    }
}

void GwMain::AppendGuiDump(std::string& sOut) const
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    sOut += "front state=" + std::to_string(m_iState) + " substate=" + std::to_string(m_iSubState) +
            " skip_input=" + std::to_string(m_bSkipInput ? 1 : 0) +
            " title_passed=" + std::to_string(IsTitlePassed() ? 1 : 0) +
            " mode=" + std::to_string(pEngine ? pEngine->GetMode() : s_iModeMainMenu) + "\n";
    const Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    const Audio::AudioDriver::Stream* pMusic = pDriver ? pDriver->GetStream(m_hMenuMusic) : nullptr;
    // The line is written even without a stream and then holds just these two words, so a reader
    // of the dump finds it in either case.
    sOut += "front music";
    if (pMusic)
    {
        sOut += " ";
        Core::GuiLog::AppendQuoted(sOut, pMusic->m_sPath);
        char szGain[32];
        // With %g the gain has no trailing zeros: 0.8 is written as "gain=0.8".
        std::snprintf(szGain, sizeof(szGain), " gain=%g", pMusic->m_fGain);
        sOut += " playing=" + std::to_string(pDriver->IsStreamPlaying(m_hMenuMusic) ? 1 : 0) + szGain;
    }
    sOut += "\n";
    const QelCameraFixed* pCamera = FindTitlesCamera();
    sOut += pCamera ? "front camera \"Camera_Titles\" active=" + std::to_string(pCamera->IsActive() ? 1 : 0) +
                          "\n"
                    : "front camera none\n";
    const Game::ProfileBase* pProfile = pEngine ? pEngine->GetProfile() : nullptr;
    // Unlike the music and camera lines, this one is left out altogether when there is no profile.
    if (pProfile)
    {
        sOut += "front profile player0_bound=" + std::to_string(pProfile->IsPlayerBound(0) ? 1 : 0) +
                " loads=" + std::to_string(pProfile->GetLoadCount()) + "\n";
    }
    // The option pages add their own lines last; the key-binding page stays silent until it has
    // been used.
    m_oVideoOptions.AppendGuiDump(sOut);
    m_oKeyBindings.AppendGuiDump(sOut);
}
