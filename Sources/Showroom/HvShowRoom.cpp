/*
 * Runs the showroom: two generations of one car, a tour of camera shots with a free orbit view,
 * and a flash interface for paint, wheels, ambiance, information and menu. PostObjectInit builds
 * the screens, Start finds the cars and shots, and the first PostUpdate stops the hidden car,
 * until which Manage does nothing. Manage then takes input or, while something blocks it, runs the
 * first screen's timed steps. Two state machines carry the rest: m_iState for the open tab or
 * sheet, m_iCarSwitch for the change of generation. The visitor's choices are written to
 * HvShowRoomChoices at the end of each active Manage.
 */
#include "Sources/Showroom/HvShowRoom.h"

#include "Common/Racing/Garage/RcAnimationOnButton.h"
#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Graphics/SkinsetManager.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "Sources/Showroom/HvHudFactory.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvShowRoomDump.h"
#include "Sources/Showroom/HvShowRoomInputEvent.h"

#include <cstdint>
#include <cstdio>

using namespace Corvane;

// Set by the constructor. The destructor clears it only while it still points to the instance
// being destroyed, so a newer showroom that has registered itself meanwhile stays reachable.
HvShowRoom* g_pHvShowRoom = nullptr;

namespace
{

// The failure result for something absent that brings no result code of its own, such as the
// cursor panel or the camera shots. Callers test results for non-zero, so it must not be 0.
constexpr int s_iMissing = 0x10000;
// The two car names and the wheels' name are looked up among the level's actors by StartCars, so
// they have to match the actor names in the level data.
constexpr char s_szNewCar[] = "Brisa_K220_50";
constexpr char s_szOldCar[] = "Brisa_K220";
constexpr char s_szWheels[] = "Wheels";
constexpr char s_szTestDrive[] = "DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM";
constexpr char s_szDarkBorder[] = "DATA:/TEXTURES/COMMON_MAP/DARK_BORDER.CTX";
constexpr char s_szCursors[] = "DATA:/GUI_HALVARD/CURSORS.CSK";
constexpr char s_szTaskbar[] = "DATA:/GUI_HALVARD/SHOWROOM/TASKBAR.FLS";
constexpr char s_szConfiguration[] = "DATA:/GUI_HALVARD/SHOWROOM/CONFIGURATION.FLS";
constexpr char s_szFlashback[] = "DATA:/GUI_HALVARD/SHOWROOM/FLASHBACK.FLS";
constexpr char s_szMenu[] = "DATA:/GUI_HALVARD/SHOWROOM/MENU.FLS";
constexpr char s_szCameraButton[] = "DATA:/GUI_HALVARD/SHOWROOM/CAMERA_BUTTON.FLS";
constexpr char16_t s_szMenuCaption[] = u"MENU";
constexpr float s_fCameraButtonSize = 36.0f; // pixels, square
constexpr float s_fDegreesToRadians = 3.14159265f / 180.0f;
constexpr std::uint32_t s_uClassicMaterial = 3; // the room's material of the "classic" ambiance

bool IsEventPressed(int iEvent)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, 0).m_bPressed;
}

bool IsEventDown(int iEvent)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, 0).m_bDown;
}

// Null when the cursor is on no node, a case the callers use to mean "nothing is lit".
Graphics::HudNode* GetFocusedNode()
{
    return QelGuiManager::GetInstance().GetCursor().GetFocusedNode();
}

// The pixel height of the renderer's view 0.
float GetViewHeight()
{
    // Without a view 0 the HUD's own view height stands in, so the hover tests and the tab band
    // still get a height to work with.
    const Game::ViewContext* pView = QelGameContext::GetInstance().GetRenderer()->GetViewContext(0);
    return pView != nullptr ? static_cast<float>(pView->m_iHeight) : Graphics::HudNode::GetViewSize().y;
}

// Plays the label unless the renderer shows it already: the per-frame buttons replay nothing.
void PlayIfOther(Graphics::FlashRenderer* pRenderer, const char* szLabel)
{
    if (pRenderer != nullptr && pRenderer->GetClip() != szLabel)
    {
        pRenderer->PlayThenPause(szLabel, "");
    }
}

// For renderers that may be missing after an incomplete build; unlike PlayIfOther it plays even
// when the label is already showing, so callers must call it on a change only.
void PlayIfBuilt(Graphics::FlashRenderer* pRenderer, const char* szFrom, const char* szTo)
{
    if (pRenderer != nullptr)
    {
        pRenderer->PlayThenPause(szFrom, szTo);
    }
}

} // namespace

// The orbit mode is created here and not in Start because the input code and the GUI dump use it
// without a null test.
HvShowRoom::HvShowRoom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<HvOrbitCamMode>())
{
    g_pHvShowRoom = this;
}

HvShowRoom::~HvShowRoom()
{
    m_oFirstScreen.Destroy();
    m_oConfigPanel.Release();
    m_oInfoPanel.Release();
    m_oFlashbackPanel.Release();
    // The cursor panel hangs under the GUI manager's cursor node and not under m_pRoot, so
    // unlinking the root would leave it behind.
    if (m_pCursorPanel)
    {
        m_pCursorPanel->Unlink();
    }
    if (m_pRoot)
    {
        m_pRoot->Unlink();
    }
    if (g_pHvShowRoom == this)
    {
        g_pHvShowRoom = nullptr;
    }
}

// Succeeds even when the interface fails to build. The first screen and the wheel textures come
// first, so a build that stops half-way does not cost them.
int HvShowRoom::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    m_oFirstScreen.Create();
    m_oWheels.LoadTextures();
    // The first screen and the camera run on without what is missing.
    if (const int iResult = BuildInterface())
    {
        std::fprintf(stderr, "showroom: the screens are incomplete (0x%x)\n", static_cast<unsigned>(iResult));
    }
    return 0;
}

// Builds from the root outwards and stops at the first failure with that step's result; what was
// built before stays in place. The order matters: the tabs take their symbols from the taskbar
// renderer, and each panel is given a renderer that BuildRenderers has made. Because a stop leaves
// later members empty, code that runs per frame tests the renderers it touches for null.
int HvShowRoom::BuildInterface()
{
    Graphics::HudNodeDesc oRoot = HvHudFactory::Describe("ROOT", 0, 0, 0, Math::Vector2(0.0f, 0.0f));
    oRoot.m_vSize = Math::V_VECTOR2_2;
    oRoot.m_iDepth = -2;
    if (const int iResult = HvHudFactory::Create(oRoot, nullptr, m_pRoot))
    {
        return iResult;
    }
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pRoot);
    Graphics::HudNodeDesc oBorder = HvHudFactory::Describe("DARK_BORDER", 0, 0, 0, Math::Vector2(0.0f, 0.0f));
    oBorder.m_vSize = Math::V_VECTOR2_2;
    oBorder.m_iBlendMode = 5;
    oBorder.m_xTexture = Graphics::GetTextureManager()->Load(Core::VirtualPath(s_szDarkBorder));
    if (const int iResult = HvHudFactory::Create(oBorder, m_pRoot.Get(), m_pDarkBorder))
    {
        return iResult;
    }
    if (const int iResult = BuildCursor())
    {
        return iResult;
    }
    // The test-drive car's controls stay idle while the showroom is up.
    Game::GameEngine::GetInstance()->SetPauseCounter(1);
    if (const int iResult = BuildRenderers())
    {
        return iResult;
    }
    if (const int iResult = BuildTabs())
    {
        return iResult;
    }
    if (const int iResult = m_oConfigPanel.Init(m_pConfigRenderer.Get(), m_pRoot.Get()))
    {
        return iResult;
    }
    if (const int iResult = m_oInfoPanel.Init(m_pInfoRenderer.Get(), m_pRoot.Get()))
    {
        return iResult;
    }
    if (const int iResult = m_oFlashbackPanel.Init(m_pFlashbackRenderer.Get(), m_pRoot.Get()))
    {
        return iResult;
    }
    if (const int iResult = m_oMenuPanel.Init(m_pMenuRenderer.Get(), m_pRoot.Get()))
    {
        return iResult;
    }
    if (const int iResult = m_oInfoArray.Init(m_pRoot.Get()))
    {
        return iResult;
    }
    if (const int iResult = m_oStoryArray.Init(m_pRoot.Get()))
    {
        return iResult;
    }
    return m_oMessageBox.Init(m_pRoot.Get());
}

int HvShowRoom::BuildCursor()
{
    // The skinset is kept beside the panel because SetCursorSkin looks up each skin's rectangle
    // and texture in it later.
    if (const int iResult =
            Graphics::GetSkinsetManager()->Load(Core::VirtualPath(s_szCursors), m_pCursorSkinset))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oCursor = HvHudFactory::Describe("cursor", 1, 0, 5, Math::Vector2(0.0f, 0.0f));
    oCursor.m_vSize = Math::Vector2(32.0f, 32.0f);
    QelGuiManager& oGui = QelGuiManager::GetInstance();
    m_pCursorPanel =
        oGui.CreateHudPanel(oGui.GetCursorNode(), "cursor", oCursor, Core::VirtualPath(s_szCursors));
    // Records the skin the panel was created with, so the first SetCursorSkin("cursor") finds
    // nothing to change.
    m_sCursorSkin = "cursor";
    return m_pCursorPanel ? 0 : s_iMissing;
}

// The movies are held by the renderers made from them; those of a build that stops go with the locals.
int HvShowRoom::BuildRenderers()
{
    Core::StrongPtr<Graphics::FlashResource> apMovies[5];
    const char* const aszMovies[5] = {s_szTaskbar, s_szConfiguration, s_szFlashback, s_szMenu,
                                      s_szCameraButton};
    // All five movies are loaded before any renderer is made, so a missing movie ends the build
    // with no renderer created.
    for (int i = 0; i < 5; ++i)
    {
        if (const int iResult = HvHudFactory::LoadMovie(aszMovies[i], apMovies[i]))
        {
            return iResult;
        }
    }
    struct RendererDesc
    {
        // An index into apMovies, and so into aszMovies, whose order the table below relies on.
        int m_iMovie;
        int m_iPivot;
        int m_iParentPivot;
        Math::Vector2 m_vPosition;
        Core::StrongPtr<Graphics::FlashRenderer>* m_pOut;
    };
    // Seven renderers share five movies: movie 1 serves both the configuration and the information
    // panel, movie 4 both camera buttons. A change to the order of aszMovies has to be repeated in
    // the first column here.
    const RendererDesc aRenderers[] = {
        {0, 9, 9, Math::Vector2(0.0f, 0.0f), &m_pTaskbar},
        {1, 9, 8, Math::Vector2(0.0f, 0.0f), &m_pConfigRenderer},
        {1, 9, 8, Math::Vector2(0.0f, 0.0f), &m_pInfoRenderer},
        {2, 1, 1, Math::Vector2(0.0f, 0.0f), &m_pFlashbackRenderer},
        {3, 9, 8, Math::Vector2(0.0f, 0.0f), &m_pMenuRenderer},
        {4, 10, 10, Math::Vector2(-50.0f, -25.0f), &m_pTourButton},
        {4, 10, 10, Math::Vector2(-90.0f, -25.0f), &m_pOrbitButton},
    };
    for (const RendererDesc& oRenderer : aRenderers)
    {
        Graphics::HudNodeDesc oDesc = HvHudFactory::Describe("FLASH", 1, oRenderer.m_iPivot,
                                                             oRenderer.m_iParentPivot, oRenderer.m_vPosition);
        oDesc.m_pFlashResource = apMovies[oRenderer.m_iMovie];
        if (const int iResult = HvHudFactory::Create(oDesc, m_pRoot.Get(), *oRenderer.m_pOut))
        {
            return iResult;
        }
    }
    // The camera buttons are the movie's own clickable area: the cursor finds them by their square.
    for (Graphics::FlashRenderer* pButton : {m_pTourButton.Get(), m_pOrbitButton.Get()})
    {
        pButton->SetSize(Math::Vector2(s_fCameraButtonSize, s_fCameraButtonSize));
        pButton->SetPickable(true);
        pButton->SetPlayStateAnim(false);
    }
    // The showroom opens on the tour, since Start plays shot 0, so the tour button begins as the
    // selected one.
    m_pTourButton->PlayThenPause("selected", "");
    return 0;
}

// m_aTabs is indexed by the state a tab opens, which lets SetHoveredTab and SwitchState go from a
// state straight to its tab. Only states accepted by IsTabState may be used as an index.
int HvShowRoom::BuildTabs()
{
    if (const int iResult =
            m_aTabs[SR_SELECT_MENU].InitCaption(m_pTaskbar->GetSymbol("Tab_Menu"), s_szMenuCaption))
    {
        return iResult;
    }
    if (const int iResult = m_aTabs[SR_SELECT_INFOS].InitWithClip(m_pTaskbar->GetSymbol("Tab_Infos"),
                                                                  SR_SELECT_INFOS, "infos"))
    {
        return iResult;
    }
    if (const int iResult = m_aTabs[SR_SELECT_CONFIG].InitWithClip(m_pTaskbar->GetSymbol("Tab_Configure"),
                                                                   SR_SELECT_CONFIG, "configure"))
    {
        return iResult;
    }
    // SwitchConfig passes its row number unchanged to SelectSubIcon, so the numbers given here and
    // the configuration panel's rows have to agree.
    m_aTabs[SR_SELECT_CONFIG].AddSubIcon(1, "ambiant");
    m_aTabs[SR_SELECT_CONFIG].AddSubIcon(2, "wheel");
    m_aTabs[SR_SELECT_CONFIG].AddSubIcon(3, "color");
    return 0;
}

// Order matters here: StartCars fills the cars and the room's interpolators, which SetAmbiance at
// the end needs. A failure returns early, before the orbit mode has been lent to the camera. In
// the editor only the first screen is hidden and nothing is started.
int HvShowRoom::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        if (m_oFirstScreen.GetRoot() != nullptr)
        {
            m_oFirstScreen.GetRoot()->SetVisible(false);
        }
        return 0;
    }
    if (const Game::GameEngine* pEngine = Game::GameEngine::GetInstance())
    {
        HvShowRoomChoices::GetInstance().m_sShowroomLevel = pEngine->GetCurrentLevelPath();
    }
    // Keeps IsInputAllowed false until ManageBlocked sees the start event.
    m_bFirstScreenActive = true;
    if (const int iResult = StartCars())
    {
        return iResult;
    }
    // Emptied first so that a second Start does not list the same shots twice. The tour plays the
    // shots in the order of the actor list.
    m_vCamAnims.clear();
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (HvCamAnim* pCamAnim = pActor->GetComponent<HvCamAnim>())
        {
            m_vCamAnims.push_back(pCamAnim);
        }
    }
    // A level with no shot at all fails to start, which is why index 0 can be used without a test
    // further down.
    if (!CV_TEST(!m_vCamAnims.empty()))
    {
        return s_iMissing;
    }
    m_uCurrentCamAnim = 0;
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        // The camera receives a plain pointer while m_pOrbitMode keeps the ownership; Stop has to
        // take the mode out again.
        pCamera->AddMode(m_pOrbitMode.get());
        // The orbit turns around the new car's actor whichever generation is shown; the target is
        // not changed when the generations swap.
        m_pOrbitMode->SetTarget(m_oNewCar.GetActor());
    }
    m_vCamAnims[0]->Play();
    BindShowroomInputEvents();
    // Restores the remembered ambiance, with an index read from the shown car, so it must follow
    // the painting done in StartCars.
    SetAmbiance(HvShowRoomChoices::GetInstance().m_bAmbiance);
    return 0;
}

// Puts both cars into the remembered state: generation, paint, and one of them hidden. The hidden
// car is only prepared here; PostUpdate stops its actor and then applies the wheel set, once the
// wheels have been collected below.
int HvShowRoom::StartCars()
{
    if (const int iResult =
            m_oNewCar.Init(GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szNewCar)), true))
    {
        return iResult;
    }
    if (const int iResult =
            m_oOldCar.Init(GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szOldCar)), false))
    {
        return iResult;
    }
    // A generation the run cannot have shown is forgotten.
    HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    if (oChoices.m_iOldGenerationShown > 1)
    {
        oChoices.m_iOldGenerationShown = 0;
    }
    // Only 1 selects the old generation; any other value leads to the new car.
    m_iCarSwitch = oChoices.m_iOldGenerationShown == 1 ? CS_OLD : CS_NEW;
    // Both generations always wear the same paint.
    const auto uColour = static_cast<std::uint32_t>(oChoices.m_iColourIndex);
    m_oNewCar.SetPaintAtOnce(uColour);
    m_oOldCar.SetPaintAtOnce(uColour);
    // The hidden model stands at the end of its leaving animation, dark.
    const HvShowRoomCar& oHidden = m_iCarSwitch == CS_NEW ? m_oOldCar : m_oNewCar;
    oHidden.SetLights(false);
    oHidden.GetButtonAnimation()->StartForward();
    // Holds Manage back until PostUpdate has stopped the hidden car. The frame count starts again
    // with it, because the first screen's steps are timed by that count.
    m_bStartPending = true;
    m_uFrameCount = 0;
    if (const int iResult =
            m_oWheels.Collect(GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szWheels))))
    {
        return iResult;
    }
    // The cars' own interpolators are left out because they carry the paint. What remains belongs
    // to the room and is driven by SetAmbiance; a car's interpolator in this list would be
    // repainted with the "classic" material.
    m_vSceneInterpolators.clear();
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        RcMaterialInterpolator* pInterpolator = pActor->GetComponent<RcMaterialInterpolator>();
        if (pInterpolator != nullptr && !m_oNewCar.IsOwnInterpolator(pInterpolator) &&
            !m_oOldCar.IsOwnInterpolator(pInterpolator))
        {
            m_vSceneInterpolators.push_back(pInterpolator);
        }
    }
    return 0;
}

const HvShowRoomCar& HvShowRoom::GetShownCar() const
{
    return IsOldGeneration(m_iCarSwitch) ? m_oOldCar : m_oNewCar;
}

// Exactly one of the two branches runs per frame, so the press that dismisses the first screen is
// not also handled as a click by ManageInput.
int HvShowRoom::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || m_bStartPending)
    {
        return 0;
    }
    int iResult = 0;
    if (IsInputAllowed())
    {
        iResult = ManageInput();
    }
    else
    {
        ManageBlocked(oContext);
    }
    // Runs after the input, even when that reported a failure, so a choice made in the same frame
    // as a level change is still remembered.
    RememberChoices();
    return iResult;
}

void HvShowRoom::RememberChoices() const
{
    HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    oChoices.m_iOldGenerationShown = IsOldGeneration(m_iCarSwitch) ? 1 : 0;
    // Without an interpolator on the shown car the colour remembered earlier is kept.
    if (const RcMaterialInterpolator* pShown = GetShownCar().GetInterpolator())
    {
        oChoices.m_iColourIndex = static_cast<int>(pShown->GetMaterialIndex());
    }
    oChoices.m_iWheelSet = static_cast<int>(m_uWheelSet);
    oChoices.m_bAmbiance = m_bAmbiance;
}

// The steps build on each other: hover is updated before the click, so that the click acts on what
// the cursor is over now; the camera toggle comes before the drag test, since it may have just
// entered the orbit mode. A failed generation change ends the frame early and leaves the cursor
// and the camera buttons as they were.
int HvShowRoom::ManageInput()
{
    const Math::Vector3 vCursor = QelGuiManager::GetInstance().GetCursorPos();
    const float fHeight = GetViewHeight();
    if (m_iState == SR_SELECT_CONFIG)
    {
        m_oConfigPanel.UpdateHover(m_iOpenConfigRow, vCursor.x, vCursor.y, fHeight);
    }
    else if (m_iState == SR_SELECT_INFOS)
    {
        m_oInfoPanel.UpdateHover(vCursor.x, vCursor.y, fHeight);
    }
    else if (m_iState == SR_SELECT_MENU)
    {
        m_oMenuPanel.UpdateHover(vCursor.x, vCursor.y, fHeight);
    }
    else if (m_iState == SR_SELECT_CAR)
    {
        m_oFlashbackPanel.UpdateHover(*this, vCursor.x, vCursor.y, fHeight);
    }
    Graphics::HudNode* pFocused = GetFocusedNode();
    const int iSelected = m_oMessageBox.GetSelectedButton();
    // A lit Yes or No goes out once the cursor is on neither of them, so a click beside the box's
    // buttons answers nothing.
    if (m_oMessageBox.IsOpen() && (iSelected == HvMessageBox::s_iYes || iSelected == HvMessageBox::s_iNo) &&
        pFocused != m_oMessageBox.GetLine(HvMessageBox::s_iYes).GetSelection() &&
        pFocused != m_oMessageBox.GetLine(HvMessageBox::s_iNo).GetSelection())
    {
        SelectMsgboxButton(HvMessageBox::s_iNone);
    }
    if (IsEventPressed(s_iClickEvent))
    {
        OnClick();
    }
    if (IsEventPressed(s_iToggleEvent))
    {
        ToggleCameraMode();
    }
    UpdateCameraReturn();
    // Taken before m_bOrbitDrag is recomputed; UpdateOrbitDrag compares the two to find the frame
    // in which a drag starts or ends.
    const bool bWasDragging = m_bOrbitDrag;
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    m_bOrbitDrag =
        pCamera != nullptr && pCamera->GetCurrentMode() == m_pOrbitMode.get() && IsEventDown(s_iTurnEvent);
    // Read again because the click and the toggle above may have opened, closed or hidden nodes.
    pFocused = GetFocusedNode();
    // The band is the strip of the view from the left edge to s_fTabBandRight, over the last
    // s_fTabBandHeight of its height.
    UpdateTabBand(vCursor.x <= s_fTabBandRight && vCursor.y >= fHeight - s_fTabBandHeight,
                  pFocused != nullptr);
    if (const int iResult = UpdateGenerationSwitch())
    {
        return iResult;
    }
    // Dragging wins over the other skins; the car state shows "select" even where the cursor is on
    // no node.
    SetCursorSkin(m_bOrbitDrag ? "3D"
                               : (pFocused != nullptr || m_iState == SR_SELECT_CAR ? "select" : "cursor"));
    UpdateOrbitDrag(bWasDragging);
    // The sheets have no band: a cursor on nothing lights nothing.
    if (GetFocusedNode() == nullptr)
    {
        // s_iCount is one past the last entry and stands for none: OnClick toggles a sheet only
        // for a hovered index below it.
        if (m_iState == SR_SELECT_INFO_ARRAY)
        {
            m_oInfoArray.Select(HvInfoArray::s_iCount);
        }
        else if (m_iState == SR_SELECT_STORY_ARRAY)
        {
            m_oStoryArray.Select(HvStoryArray::s_iCount);
        }
    }
    UpdateCameraButtons();
    return 0;
}

// Closes an open tab when the cursor leaves the band, and keeps the hover tidy inside it. For
// example, with no tab open and the menu tab lit, moving to an empty spot of the band sets the
// hover back to SR_NONE and the tab plays "idle".
void HvShowRoom::UpdateTabBand(bool bInside, bool bOnNode)
{
    if (IsTabState(m_iState))
    {
        if (!bInside)
        {
            // The hover is cleared before the state. SetHoveredTab leaves the open tab alone, so
            // its "idle" is played once, by SwitchState; in the reverse order it would be played
            // twice.
            if (m_iHoveredState != SR_NONE)
            {
                SetHoveredTab(SR_NONE);
            }
            SwitchState(SR_NONE);
        }
        else if (!bOnNode && m_iHoveredState != m_iState)
        {
            // Between two tabs the hover falls back to the open one, so a click there does not
            // switch to a tab the cursor has already left.
            SetHoveredTab(m_iState);
        }
    }
    if (IsTabState(m_iHoveredState))
    {
        if (!bInside)
        {
            SetHoveredTab(SR_NONE);
        }
        else if (!bOnNode && m_iHoveredState != m_iState)
        {
            SetHoveredTab(m_iState);
        }
    }
}

// The cursor stays where a drag began: it is hidden meanwhile and put back when the drag ends.
void HvShowRoom::UpdateOrbitDrag(bool bWasDragging)
{
    QelGuiManager& oGui = QelGuiManager::GetInstance();
    // Start and end of a drag are found by comparing this frame with the last, so the position is
    // saved once and not overwritten while the drag goes on.
    if (m_bOrbitDrag && !bWasDragging)
    {
        m_vSavedCursor = oGui.GetCursorPos();
    }
    else if (!m_bOrbitDrag && bWasDragging)
    {
        oGui.SetCursorPos(m_vSavedCursor, false);
    }
    if (m_pCursorPanel)
    {
        m_pCursorPanel->SetVisible(!m_bOrbitDrag);
        // Read after the restore above, so the panel reappears where the drag began. The panel's
        // position counts from the middle of the view: in a view of 1280 by 720, a cursor at (0,
        // 0) gives (-640, -360) and one at (640, 360) gives (0, 0).
        const Math::Vector3 vCursor = oGui.GetCursorPos();
        const Math::Vector2 vView = Graphics::HudNode::GetViewSize();
        m_pCursorPanel->SetPosition(Math::Vector2(vCursor.x - 0.5f * vView.x, vCursor.y - 0.5f * vView.y));
    }
}

// Also runs while a menu or a popped message box blocks input, not just during the first screen.
// PostUpdate raises the frame count by one per frame, which is what lets the steps below wait for
// an exact frame.
void HvShowRoom::ManageBlocked(Game::GameContext& oContext)
{
    m_oFirstScreen.Update(oContext.GetFrameTime());
    if (m_uFrameCount == s_uOrbitFrame)
    {
        // Enters the orbit mode from the playing shot; with no shot playing the call changes
        // nothing.
        ToggleCameraMode();
    }
    if (m_uFrameCount == s_uBlendFrame)
    {
        m_pOrbitMode->SetBlend(HvOrbitCamMode::s_fBlendTime);
    }
    UpdateCameraReturn();
    // The start event is ignored through s_uLastBlockedFrame, so an early press cannot cut off the
    // timed camera steps.
    if (m_uFrameCount > s_uLastBlockedFrame && IsEventPressed(s_iStartEvent))
    {
        // Ends this kind of blocking; from the next Manage on, input is taken unless a menu or
        // message box is up.
        m_bFirstScreenActive = false;
        if (m_oFirstScreen.GetRoot() != nullptr)
        {
            m_oFirstScreen.GetRoot()->SetVisible(false);
        }
    }
}

// A failed stop of the hidden car is tried again every frame, and reported once: until it succeeds the
// showroom takes no input.
int HvShowRoom::PostUpdate(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // Completes what Start began. Returning on a failed stop leaves m_bStartPending set and the
    // frame count at 0, so the first screen's timing does not begin before the hidden car is gone.
    if (m_bStartPending)
    {
        GameServices::Actor* pHidden = m_iCarSwitch == CS_NEW ? m_oOldCar.GetActor() : m_oNewCar.GetActor();
        if (pHidden != nullptr)
        {
            if (const int iResult = pHidden->Stop())
            {
                if (!m_bStopReported)
                {
                    std::fprintf(stderr, "showroom: the hidden car \"%s\" does not stop (0x%x)\n",
                                 pHidden->GetName().c_str(), static_cast<unsigned>(iResult));
                    m_bStopReported = true;
                }
                return iResult;
            }
        }
        // Wheels can be chosen for the new car only, so the row is shut when the run opens on the
        // old one.
        if (m_iCarSwitch != CS_NEW)
        {
            m_aTabs[SR_SELECT_CONFIG].EnableSubIcon(HvConfigPanel::s_iWheelRow, false);
        }
        SetWheelSet(HvShowRoomChoices::GetInstance().m_iWheelSet);
        m_bStartPending = false;
    }
    // The count stops at the limit instead of wrapping, which would bring the exact-frame steps of
    // ManageBlocked round again. It is raised already in the call that completes the start, so
    // ManageBlocked sees 1 first and not 0.
    if (m_uFrameCount < s_uFrameCountLimit)
    {
        ++m_uFrameCount;
    }
    return 0;
}

int HvShowRoom::Stop(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        // The mode belongs to this object; left in the camera, its pointer would outlive the
        // showroom.
        pCamera->RemoveMode(m_pOrbitMode->GetName());
    }
    return 0;
}

// Only names the next level. The choices travel in HvShowRoomChoices, which Manage writes after
// the click that led here.
int HvShowRoom::LaunchTestDrive()
{
    Game::GameEngine::GetInstance()->SetNextLevel(Core::VirtualPath(s_szTestDrive));
    return 0;
}

bool HvShowRoom::IsInputAllowed() const
{
    return !QelGuiManager::GetInstance().HasCurrentMenu() &&
           !Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped() && !m_bFirstScreenActive;
}

// Changes the highlight but not the open tab, whose clip belongs to SwitchState; hence the
// comparisons with m_iState. States that are not tabs are accepted too: they are recorded and play
// nothing.
void HvShowRoom::SetHoveredTab(int iState)
{
    if (IsTabState(m_iHoveredState) && m_iHoveredState != m_iState && m_aTabs[m_iHoveredState].GetTab())
    {
        m_aTabs[m_iHoveredState].GetTab()->PlayThenPause("idle", "");
    }
    if (IsTabState(iState) && iState != m_iState && m_aTabs[iState].GetTab())
    {
        m_aTabs[iState].GetTab()->PlayThenPause("over", "");
    }
    m_iHoveredState = iState;
}

// The one place where m_iState changes. The old tab and its panel are closed before the new ones
// open, and asking for the current state does nothing, so no clip restarts.
void HvShowRoom::SwitchState(int iState)
{
    if (iState == m_iState)
    {
        return;
    }
    if (IsTabState(m_iState) && m_aTabs[m_iState].GetTab())
    {
        m_aTabs[m_iState].GetTab()->PlayThenPause("idle", "");
        if (m_iState == SR_SELECT_CONFIG && m_pTaskbar)
        {
            m_pTaskbar->PlayThenPause("open", "idle");
        }
    }
    if (IsTabState(iState) && m_aTabs[iState].GetTab())
    {
        m_aTabs[iState].GetTab()->PlayThenPause("open", "");
        if (iState == SR_SELECT_CONFIG && m_pTaskbar)
        {
            m_pTaskbar->PlayThenPause("idle", "open");
        }
    }
    // Closing has to precede opening: both sheets share the blur, and going from one to the other
    // in the reverse order would end with the blur switched off.
    ClosePanel(m_iState);
    m_iState = iState;
    HvTabButton& oConfigure = m_aTabs[SR_SELECT_CONFIG];
    // While the configuration is open its sub-icons take the cursor in place of the tab itself.
    oConfigure.SetTabPickable(iState != SR_SELECT_CONFIG);
    oConfigure.SetSubIconsPickable(iState == SR_SELECT_CONFIG);
    if (iState != SR_SELECT_CONFIG)
    {
        // The configuration has no panel to open at this point; its rows are opened one by one
        // through SwitchConfig.
        OpenPanel(iState);
    }
    else if (m_iCarSwitch != CS_NEW)
    {
        // Follows SetSubIconsPickable, so that the wheel icon stays shut unless the new car is
        // standing.
        oConfigure.EnableSubIcon(HvConfigPanel::s_iWheelRow, false);
    }
}

// Refuses the wheel row for the old car and also during a change of generation, when m_iCarSwitch
// is neither CS_NEW nor CS_OLD. Opening the row that is already open does nothing.
void HvShowRoom::SwitchConfig(int iRow)
{
    if (iRow == m_iOpenConfigRow || (iRow == HvConfigPanel::s_iWheelRow && m_iCarSwitch != CS_NEW))
    {
        return;
    }
    m_aTabs[SR_SELECT_CONFIG].SelectSubIcon(iRow);
    m_iOpenConfigRow = iRow;
    m_oConfigPanel.OpenRow(iRow);
}

// An index outside the sets is ignored and the current set kept. Callers rely on this: a
// remembered choice and a hovered wheel are passed in unchecked.
void HvShowRoom::SetWheelSet(int iWheelSet)
{
    if (iWheelSet >= 0 && iWheelSet < HvShowRoomWheels::s_iSetCount)
    {
        m_oWheels.Show(iWheelSet);
        m_uWheelSet = static_cast<unsigned>(iWheelSet);
    }
}

// The room's interpolators blend to the index over their own time; one whose list is too short keeps its own.
void HvShowRoom::SetAmbiance(bool bAmbiance)
{
    // With the ambiance on, the room follows the shown car's paint: a car at material 2 sends 2 to
    // each interpolator with at least three materials, and one with two keeps what it has. A car
    // without an interpolator counts as 0; with the ambiance off the index is s_uClassicMaterial.
    const RcMaterialInterpolator* pShown = GetShownCar().GetInterpolator();
    const std::uint32_t uIndex =
        !bAmbiance ? s_uClassicMaterial : (pShown != nullptr ? pShown->GetMaterialIndex() : 0u);
    for (RcMaterialInterpolator* pInterpolator : m_vSceneInterpolators)
    {
        if (uIndex < pInterpolator->GetMaterialCount())
        {
            pInterpolator->SetCurrentIndex(uIndex);
        }
    }
    // Kept so that OnConfigClick can apply the same ambiance again after a change of paint.
    m_bAmbiance = bAmbiance;
}

void HvShowRoom::ClosePanel(int iState)
{
    switch (iState)
    {
    case SR_SELECT_CONFIG:
        // Leaving the configuration goes through SwitchConfig, so the sub-icon, the open row and
        // m_iOpenConfigRow change together.
        SwitchConfig(5);
        break;
    case SR_SELECT_INFOS:
        m_oInfoPanel.Show(false);
        break;
    case SR_SELECT_MENU:
        m_oMenuPanel.Show(false);
        break;
    case SR_SELECT_CAR:
        m_oFlashbackPanel.Show(false);
        break;
    case SR_SELECT_INFO_ARRAY:
        m_oInfoArray.Show(false);
        SetFastBlur(false);
        break;
    case SR_SELECT_STORY_ARRAY:
        m_oStoryArray.Show(false);
        SetFastBlur(false);
        break;
    default:
        break;
    }
}

// The counterpart of ClosePanel: a state that shows something or switches the blur on here needs
// its undoing there.
void HvShowRoom::OpenPanel(int iState)
{
    switch (iState)
    {
    case SR_SELECT_INFOS:
        m_oInfoPanel.Show(true);
        break;
    case SR_SELECT_MENU:
        m_oMenuPanel.Show(true);
        break;
    case SR_SELECT_CAR:
        m_oFlashbackPanel.Show(true);
        break;
    case SR_SELECT_INFO_ARRAY:
        m_oInfoArray.Show(true);
        // The sheet opens with no section lit.
        m_oInfoArray.Select(HvInfoArray::s_iCount);
        m_oInfoArray.Toggle();
        SetFastBlur(true);
        break;
    case SR_SELECT_STORY_ARRAY:
        m_oStoryArray.Show(true);
        m_oStoryArray.Select(HvStoryArray::s_iCount);
        m_oStoryArray.Toggle();
        SetFastBlur(true);
        break;
    default:
        break;
    }
}

// A level without the post process is left unblurred.
void HvShowRoom::SetFastBlur(bool bOn)
{
    Graphics::PostProcessManager* pManager =
        QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    // A missing manager and an unknown post process both end as -1, so one test covers the two.
    const int iIndex = pManager != nullptr ? pManager->GetPostProcessIndex("FastBlur") : -1;
    if (iIndex < 0)
    {
        return;
    }
    if (bOn)
    {
        pManager->Enable(iIndex, 0);
    }
    else
    {
        pManager->Disable(iIndex, 0);
    }
}

// Like the other one-line Select functions below, this hands the index on as it comes; no range is
// checked here.
void HvShowRoom::SelectColor(int iColor)
{
    m_oConfigPanel.SelectColor(iColor);
}

void HvShowRoom::SelectWheel(int iWheel)
{
    m_oConfigPanel.SelectWheel(iWheel);
}

void HvShowRoom::SelectAmbiance(int iAmbiance)
{
    m_oConfigPanel.SelectAmbiance(iAmbiance);
}

void HvShowRoom::SelectInfo(int iEntry)
{
    m_oInfoPanel.Select(iEntry);
}

void HvShowRoom::SelectInfoArray(int iSection)
{
    m_oInfoArray.Select(iSection);
}

void HvShowRoom::SelectStoryArray(int iChapter)
{
    m_oStoryArray.Select(iChapter);
}

void HvShowRoom::SelectMenu(int iButton)
{
    m_oMenuPanel.Select(iButton);
}

// Moves the highlight from one button to another. From Yes to No, Yes plays "over" to "idle" and
// No plays "idle" to "over"; with s_iNone only the old one goes dark. Selecting the same button
// again returns early, so its clip does not restart.
void HvShowRoom::SelectMsgboxButton(int iButton)
{
    const int iSelected = m_oMessageBox.GetSelectedButton();
    if (iButton == iSelected)
    {
        return;
    }
    if (iSelected == HvMessageBox::s_iYes || iSelected == HvMessageBox::s_iNo)
    {
        PlayIfBuilt(m_oMessageBox.GetLine(iSelected).GetSelection(), "over", "idle");
    }
    if (iButton == HvMessageBox::s_iYes || iButton == HvMessageBox::s_iNo)
    {
        PlayIfBuilt(m_oMessageBox.GetLine(iButton).GetSelection(), "idle", "over");
    }
    m_oMessageBox.SetSelectedButton(iButton);
}

// Tests the possible targets in order of priority, and the first that applies takes the click: an
// open message box, a hovered tab, the open state's own content, and last the camera buttons.
void HvShowRoom::OnClick()
{
    if (m_oMessageBox.IsOpen())
    {
        if (m_oMessageBox.GetSelectedButton() == HvMessageBox::s_iYes)
        {
            // The blur was switched on with the box and is taken off before the level is left.
            SetFastBlur(false);
            if (m_oMessageBox.IsQuit())
            {
                Game::GameEngine::GetInstance()->QuitToMain();
            }
            else
            {
                LaunchTestDrive();
            }
        }
        else if (m_oMessageBox.GetSelectedButton() == HvMessageBox::s_iNo)
        {
            m_oMessageBox.Show(m_oMessageBox.IsQuit(), false);
            ShowMessageBoxLayer(false);
        }
        // An open box swallows each click, also one on neither button, so nothing behind it
        // reacts.
        return;
    }
    // A hover that differs from the open state is a request to go there, SR_NONE included, which
    // closes what is open. SR_SELECT_CAR is left out and never entered by this route.
    if (m_iHoveredState != m_iState && m_iHoveredState != SR_SELECT_CAR)
    {
        SwitchState(m_iHoveredState);
        return;
    }
    if (m_iState == SR_SELECT_CONFIG)
    {
        OnConfigClick();
        return;
    }
    if (m_iState == SR_SELECT_INFOS)
    {
        OnInfoClick();
        return;
    }
    if (m_iState == SR_SELECT_CAR)
    {
        // A refused request, for instance while a car is still moving, leaves the state open so
        // the visitor can click again.
        if (RequestGenerationSwitch())
        {
            if (m_iHoveredState != SR_NONE)
            {
                SetHoveredTab(SR_NONE);
            }
            SwitchState(SR_NONE);
        }
        return;
    }
    // With no section hovered the click falls through to the camera buttons at the end.
    if (m_iState == SR_SELECT_INFO_ARRAY && m_oInfoArray.GetHovered() < HvInfoArray::s_iCount)
    {
        m_oInfoArray.Toggle();
        return;
    }
    if (m_iState == SR_SELECT_STORY_ARRAY && m_oStoryArray.GetHovered() < HvStoryArray::s_iCount)
    {
        m_oStoryArray.Toggle();
        return;
    }
    if (m_iState == SR_SELECT_MENU)
    {
        // A box that could not be built could never be answered: the visitor stays in the showroom.
        const int iButton = m_oMenuPanel.GetHoveredButton();
        if (iButton < HvMenuPanel::s_iButtonCount && m_oMessageBox.IsComplete())
        {
            // The first argument marks the box as the quit question: menu button 1 asks about
            // quitting, the others about the test drive. The Yes branch above reads it back
            // through IsQuit.
            m_oMessageBox.Show(iButton == 1, true);
            ShowMessageBoxLayer(true);
        }
        return;
    }
    if (m_iState == SR_NONE || m_iState == SR_SELECT_INFO_ARRAY || m_iState == SR_SELECT_STORY_ARRAY)
    {
        OnCameraButtonClick();
    }
}

// The paint reaches both generations through their interpolators; the room's ambiance follows it.
void HvShowRoom::OnConfigClick()
{
    // The open row decides what the click means, and the hovered index is read from the panel. An
    // index at or past a row's count stands for nothing hovered.
    switch (m_iOpenConfigRow)
    {
    case HvConfigPanel::s_iColourRow:
        if (m_oConfigPanel.GetHoveredColour() < HvConfigPanel::s_iColourCount)
        {
            // Both cars are painted, though one is hidden, so that a later change of generation
            // brings the same colour.
            const auto uColour = static_cast<std::uint32_t>(m_oConfigPanel.GetHoveredColour());
            m_oNewCar.BlendPaintTo(uColour);
            m_oOldCar.BlendPaintTo(uColour);
        }
        // Comes after the paint because the ambiance index is read from the shown car.
        SetAmbiance(m_bAmbiance);
        break;
    case HvConfigPanel::s_iWheelRow:
        // May be out of range when no wheel is hovered; SetWheelSet then ignores it.
        SetWheelSet(m_oConfigPanel.GetHoveredWheel());
        break;
    case HvConfigPanel::s_iAmbianceRow:
        if (m_oConfigPanel.GetHoveredAmbiance() < HvConfigPanel::s_iAmbianceCount)
        {
            SetAmbiance(m_oConfigPanel.GetHoveredAmbiance() == 1);
        }
        break;
    default:
        break;
    }
}

// The lit entry opens its sheet.
void HvShowRoom::OnInfoClick()
{
    const int iEntry = m_oInfoPanel.GetHoveredEntry();
    if (iEntry >= HvInfoPanel::s_iEntryCount)
    {
        return;
    }
    // Entry 0 leads to the information sheet, the remaining entries to the story sheet.
    const int iSheet = iEntry == 0 ? SR_SELECT_INFO_ARRAY : SR_SELECT_STORY_ARRAY;
    // The hover has to move to the sheet as well: if it stayed on the information tab, the next
    // click would find it different from the state and leave the sheet again.
    if (m_iHoveredState != iSheet)
    {
        SetHoveredTab(iSheet);
    }
    SwitchState(iSheet);
}

// A car whose animation has run to its end (or that has none) is idle: a fresh car's clock stands at 0 of 0,
// and it must be able to leave at once.
bool HvShowRoom::RequestGenerationSwitch()
{
    // Accepted only from a standing generation, so a second request during a change is refused. A
    // true result means the change has begun; UpdateGenerationSwitch carries it through over the
    // following frames.
    if (m_iCarSwitch != CS_NEW && m_iCarSwitch != CS_OLD)
    {
        return false;
    }
    // Chosen before m_iCarSwitch changes; the same test made afterwards would pick the wrong car.
    const HvShowRoomCar& oLeaving = m_iCarSwitch == CS_NEW ? m_oNewCar : m_oOldCar;
    if (!oLeaving.GetButtonAnimation()->IsIdle())
    {
        return false;
    }
    m_iCarSwitch = m_iCarSwitch == CS_NEW ? CS_TO_OLD : CS_TO_NEW;
    oLeaving.GetButtonAnimation()->Play(false);
    // Hidden for the length of the change and shown again when the arriving car has come to rest.
    if (m_oFlashbackPanel.GetHitBox() != nullptr)
    {
        m_oFlashbackPanel.GetHitBox()->SetVisible(false);
    }
    oLeaving.SetLights(false);
    // Shut in both directions; only an arrival of the new car opens it again.
    m_aTabs[SR_SELECT_CONFIG].EnableSubIcon(HvConfigPanel::s_iWheelRow, false);
    return true;
}

// Advances the change by looking at the actors instead of counting steps. From new to old: wait
// for the new car's leaving animation, stop it, start the old car in the same frame, wait for its
// arrival, then settle on CS_OLD. A failed stop or start is returned with m_iCarSwitch unchanged,
// so the next call tries again. As ManageInput is the caller, the change stands still while input
// is blocked.
int HvShowRoom::UpdateGenerationSwitch()
{
    if (m_iCarSwitch != CS_TO_OLD && m_iCarSwitch != CS_TO_NEW)
    {
        return 0;
    }
    const bool bToOld = m_iCarSwitch == CS_TO_OLD;
    const HvShowRoomCar& oLeaving = bToOld ? m_oNewCar : m_oOldCar;
    const HvShowRoomCar& oArriving = bToOld ? m_oOldCar : m_oNewCar;
    // Once the leaving actor is stopped this block is skipped, and later frames deal with the
    // arrival alone.
    if (oLeaving.GetActor()->IsRunning())
    {
        if (!oLeaving.GetButtonAnimation()->IsIdle())
        {
            return 0;
        }
        if (const int iResult = oLeaving.GetActor()->Stop())
        {
            return iResult;
        }
    }
    if (!oArriving.GetActor()->IsRunning())
    {
        if (const int iResult = oArriving.GetActor()->Start())
        {
            return iResult;
        }
        // The car drives in dark; its lights come on when the arrival is complete.
        oArriving.SetLights(false);
        oArriving.GetButtonAnimation()->Play(true);
        if (!bToOld)
        {
            // Wheel set and paint are put on after the actor has started. The wheels belong to the
            // new car, so an arriving old one gets the paint only.
            SetWheelSet(static_cast<int>(m_uWheelSet));
        }
        oArriving.ReapplyPaint();
        return 0;
    }
    if (!oArriving.GetButtonAnimation()->IsIdle())
    {
        return 0;
    }
    // Reached once, in the frame that finds the arrival finished; from then on the first test
    // returns at once and a new request is possible.
    m_iCarSwitch = bToOld ? CS_OLD : CS_NEW;
    m_oFlashbackPanel.SetGeneration(bToOld ? 1 : 0);
    if (m_oFlashbackPanel.GetHitBox() != nullptr)
    {
        m_oFlashbackPanel.GetHitBox()->SetVisible(true);
    }
    oArriving.SetLights(true);
    if (!bToOld)
    {
        m_aTabs[SR_SELECT_CONFIG].EnableSubIcon(HvConfigPanel::s_iWheelRow, true);
    }
    return 0;
}

// Used for opening and for closing the box: it closes whatever tab or sheet is open, then hides or
// shows the controls behind the box.
void HvShowRoom::ShowMessageBoxLayer(bool bShow)
{
    if (m_iHoveredState != SR_NONE)
    {
        SetHoveredTab(SR_NONE);
    }
    SwitchState(SR_NONE);
    for (Graphics::FlashRenderer* pRenderer :
         {m_pTaskbar.Get(), m_pFlashbackRenderer.Get(), m_pTourButton.Get(), m_pOrbitButton.Get()})
    {
        if (pRenderer != nullptr)
        {
            pRenderer->SetVisible(!bShow);
        }
    }
    // Must stay last: SwitchState may close a sheet, which switches the blur off, and the box
    // needs it on.
    SetFastBlur(bShow);
}

void HvShowRoom::SetCursorSkin(const char* szName)
{
    // An unknown skin name, a missing skinset or the skin already in use leaves the cursor as it
    // is, so this can be called each frame.
    const Math::Vector4* pRect = m_pCursorSkinset ? m_pCursorSkinset->GetSkin(szName) : nullptr;
    if (pRect == nullptr || !m_pCursorPanel || m_sCursorSkin == szName)
    {
        return;
    }
    m_pCursorPanel->SetTexture(m_pCursorSkinset->GetTexture());
    m_pCursorPanel->SetTextureRect(*pRect);
    m_sCursorSkin = szName;
}

void HvShowRoom::UpdateCameraButtons()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (m_oMessageBox.IsOpen() || pCamera == nullptr)
    {
        return;
    }
    // The orbit counts as selected only while it is free. During the blend back it is still the
    // camera's mode, but the tour button already shows as selected.
    const bool bOrbit = pCamera->GetCurrentMode() == m_pOrbitMode.get() && m_pOrbitMode->IsFree();
    Graphics::FlashRenderer* pSelected = bOrbit ? m_pOrbitButton.Get() : m_pTourButton.Get();
    Graphics::FlashRenderer* pOther = bOrbit ? m_pTourButton.Get() : m_pOrbitButton.Get();
    PlayIfOther(pSelected, "selected");
    PlayIfOther(pOther, GetFocusedNode() == pOther ? "over" : "idle");
}

void HvShowRoom::OnCameraButtonClick()
{
    Graphics::HudNode* pFocused = GetFocusedNode();
    // Only the button of the view not in use reacts. The null test is needed because an empty
    // focus would otherwise equal a button that was never built.
    if (pFocused != nullptr &&
        pFocused == (m_pOrbitMode->IsFree() ? m_pTourButton.Get() : m_pOrbitButton.Get()))
    {
        ToggleCameraMode();
    }
}

HvCamAnim* HvShowRoom::GetCurrentCamAnim() const
{
    // Null as long as no shots have been collected, so callers must test it.
    return m_uCurrentCamAnim < m_vCamAnims.size() ? m_vCamAnims[m_uCurrentCamAnim] : nullptr;
}

// The tour's playing shot stands as the camera's mode: with no shot playing and the orbit not current, the
// camera shows its own base view and nothing toggles.
void HvShowRoom::ToggleCameraMode()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    HvCamAnim* pCamAnim = GetCurrentCamAnim();
    if (pCamera == nullptr || pCamAnim == nullptr)
    {
        return;
    }
    if (pCamera->GetCurrentMode() == m_pOrbitMode.get())
    {
        // Leaving the orbit is only announced here: once it is no longer free, UpdateCameraReturn
        // waits for the blend to run out and then goes back to the shot. A second toggle before
        // that sets it free again.
        m_pOrbitMode->SetFree(!m_pOrbitMode->IsFree());
        return;
    }
    // Another camera mode being current, or no shot playing, leaves the camera alone.
    if (pCamera->GetCurrentMode() != nullptr || !pCamAnim->IsPlaying())
    {
        return;
    }
    // The shot's frame and view are taken before StopAnim: the saved frame is for the later
    // Resume, and the start view lets the orbit begin where the shot stood. The shot's field of
    // view is in degrees and the orbit takes radians, so 45 becomes about 0.785.
    pCamAnim->SaveFramePosition();
    m_pOrbitMode->SetStartView(pCamAnim->GetOwner().GetWorldMatrix(),
                               pCamAnim->GetFov() * s_fDegreesToRadians);
    pCamAnim->StopAnim();
    pCamera->EnterMode(m_pOrbitMode.get());
}

// Finishes the way back to the tour. It acts only when the orbit is current, no longer free and
// its blend has reached 0; the mode is left before the shot resumes, as the shot shows only with
// no mode in front of it.
void HvShowRoom::UpdateCameraReturn()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    HvCamAnim* pCamAnim = GetCurrentCamAnim();
    if (pCamera == nullptr || pCamAnim == nullptr || pCamera->GetCurrentMode() != m_pOrbitMode.get() ||
        m_pOrbitMode->IsFree() || m_pOrbitMode->GetBlend() > 0.0f)
    {
        return;
    }
    pCamera->ExitMode(m_pOrbitMode.get());
    pCamAnim->Resume();
}

void HvShowRoom::PlayNextCamAnim()
{
    // Also keeps the modulo below from dividing by zero.
    if (m_vCamAnims.empty())
    {
        return;
    }
    // Wraps round at the end: with three shots, 2 is followed by (2 + 1) % 3 = 0. A single shot
    // follows itself.
    m_uCurrentCamAnim = (m_uCurrentCamAnim + 1) % static_cast<unsigned>(m_vCamAnims.size());
    m_vCamAnims[m_uCurrentCamAnim]->Play();
}

// Appends to sOut without clearing it and changes nothing in the showroom. The camera reads "none"
// while the tour plays, because a shot is not a camera mode.
void HvShowRoom::AppendGuiDump(std::string& sOut) const
{
    const QelCamera* pCamera = QelGameEngine::GetCamera(0);
    const QelCameraMode* pMode = pCamera != nullptr ? pCamera->GetCurrentMode() : nullptr;
    char szLine[256];
    // Bounded by the buffer: a line longer than 255 characters would be cut, its line break
    // included, so new fields need room in szLine.
    std::snprintf(szLine, sizeof(szLine),
                  "showroom state=%d hover=%d row=%d box=%d box_open=%d quit=%d menu=%d first_screen=%d "
                  "frames=%u camera=%s free=%d blend=%g drag=%d\n",
                  m_iState, m_iHoveredState, m_iOpenConfigRow, m_oMessageBox.GetSelectedButton(),
                  m_oMessageBox.IsOpen() ? 1 : 0, m_oMessageBox.IsQuit() ? 1 : 0,
                  m_oMenuPanel.GetHoveredButton(), m_bFirstScreenActive ? 1 : 0, m_uFrameCount,
                  pMode != nullptr ? pMode->GetName().c_str() : "none", m_pOrbitMode->IsFree() ? 1 : 0,
                  static_cast<double>(m_pOrbitMode->GetBlend()), m_bOrbitDrag ? 1 : 0);
    sOut += szLine;
    HvShowRoomDump::AppendCars(*this, sOut);
    HvShowRoomDump::AppendCamera(*this, sOut);
    Graphics::PostProcessManager* pManager =
        QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    const int iBlur = pManager != nullptr ? pManager->GetPostProcessIndex("FastBlur") : -1;
    // Without the post process its line is left out altogether, which differs from a line saying
    // 0.
    if (iBlur >= 0)
    {
        sOut += std::string("postprocess \"FastBlur\" view0=") + (pManager->IsEnabled(iBlur, 0) ? "1" : "0") +
                "\n";
    }
}
