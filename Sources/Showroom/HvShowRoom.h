#pragma once
// The showroom screen: it turns a level into the car showroom. It covers the room with the first screen
// until the visitor presses start, then runs the screen states (which tab or panel is open), reads the
// pointer and the keys, switches the view between the camera tour and the orbit camera, and leaves for the
// test drive or quits. One per showroom level, owned by its actor; runs in Manage and PostUpdate; declares no
// properties. Reached through g_pHvShowRoom while it exists: the engine Lua table's showroom functions (the
// Flash buttons' focus callbacks) forward their hovers to it.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/Skinset.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Showroom/HvCarSwitch.h"
#include "Sources/Showroom/HvConfigPanel.h"
#include "Sources/Showroom/HvFirstScreen.h"
#include "Sources/Showroom/HvFlashbackPanel.h"
#include "Sources/Showroom/HvInfoArray.h"
#include "Sources/Showroom/HvInfoPanel.h"
#include "Sources/Showroom/HvMenuPanel.h"
#include "Sources/Showroom/HvMessageBox.h"
#include "Sources/Showroom/HvOrbitCamMode.h"
#include "Sources/Showroom/HvShowRoomCar.h"
#include "Sources/Showroom/HvShowRoomState.h"
#include "Sources/Showroom/HvShowRoomWheels.h"
#include "Sources/Showroom/HvStoryArray.h"
#include "Sources/Showroom/HvTabButton.h"

#include <memory>
#include <string>
#include <vector>

class HvCamAnim;
class RcMaterialInterpolator;

class HvShowRoom : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(HvShowRoom, Corvane::GameServices::Component);

public:
    static constexpr int s_iStateSwitchedByLua = SR_SELECT_CAR; // the one state the Lua hovers open directly
    static constexpr unsigned s_uFrameCountLimit = 10;          // PostUpdate counts its frames up to this
    static constexpr unsigned s_uOrbitFrame = 3;                // the view goes to the orbit camera
    static constexpr unsigned s_uBlendFrame = 4;                // the orbit camera's blend is made full
    static constexpr unsigned s_uLastBlockedFrame = 5;          // the start press is taken after it
    static constexpr int s_iClickEvent = 165;                   // the mouse button pressed
    static constexpr int s_iToggleEvent = 171;                  // the space bar pressed
    static constexpr int s_iStartEvent = 38;                    // the start (and pause) press
    static constexpr int s_iTurnEvent = 64;                     // held while the visitor turns the view
    static constexpr float s_fTabBandRight = 600.0f;            // the tab bar's band: x at most this and y
    static constexpr float s_fTabBandHeight = 240.0f;           // at most this far above the bottom
    static constexpr int s_iNoConfigRow = 5;                    // no configuration row open

    // Becomes g_pHvShowRoom; makes the orbit camera mode.
    HvShowRoom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pHvShowRoom when it names this showroom; unlinks the screens it built.
    ~HvShowRoom() override;

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int Start(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;

    // Asks for the test-drive level; 0.
    virtual int LaunchTestDrive();
    // No engine menu is open, no engine message box is shown and the first screen is gone.
    virtual bool IsInputAllowed() const;

    // The open state and the element under the pointer at state level; the confirmation box is open; the
    // visitor is turning the orbit view with the mouse.
    int GetState() const { return m_iState; }
    int GetHoveredState() const { return m_iHoveredState; }
    bool IsMessageBoxOpen() const { return m_oMessageBox.IsOpen(); }
    bool IsBusy() const { return m_bOrbitDrag; }
    bool IsFirstScreenActive() const { return m_bFirstScreenActive; }
    unsigned GetFrameCount() const { return m_uFrameCount; }
    int GetOpenConfigRow() const { return m_iOpenConfigRow; }
    int GetCarSwitch() const { return m_iCarSwitch; }
    unsigned GetWheelSet() const { return m_uWheelSet; }
    bool GetAmbiance() const { return m_bAmbiance; }
    HvOrbitCamMode& GetOrbitMode() { return *m_pOrbitMode; }
    const HvOrbitCamMode& GetOrbitMode() const { return *m_pOrbitMode; }
    // The two generations (the current model, the old one), the wheel sets and the room's interpolators.
    const HvShowRoomCar& GetNewCar() const { return m_oNewCar; }
    const HvShowRoomCar& GetOldCar() const { return m_oOldCar; }
    const HvShowRoomWheels& GetWheels() const { return m_oWheels; }
    const std::vector<RcMaterialInterpolator*>& GetSceneInterpolators() const
    {
        return m_vSceneInterpolators;
    }
    const HvFirstScreen& GetFirstScreen() const { return m_oFirstScreen; }
    const HvTabButton& GetTab(int iState) const { return m_aTabs[iState]; }
    const HvMenuPanel& GetMenuPanel() const { return m_oMenuPanel; }
    const HvConfigPanel& GetConfigPanel() const { return m_oConfigPanel; }
    const HvInfoPanel& GetInfoPanel() const { return m_oInfoPanel; }
    const HvFlashbackPanel& GetFlashbackPanel() const { return m_oFlashbackPanel; }
    const HvInfoArray& GetInfoArray() const { return m_oInfoArray; }
    const HvStoryArray& GetStoryArray() const { return m_oStoryArray; }
    const HvMessageBox& GetMessageBox() const { return m_oMessageBox; }
    Corvane::Graphics::FlashRenderer* GetTaskbar() const { return m_pTaskbar.Get(); }
    Corvane::Graphics::FlashRenderer* GetConfigRenderer() const { return m_pConfigRenderer.Get(); }
    Corvane::Graphics::FlashRenderer* GetTourButton() const { return m_pTourButton.Get(); }
    Corvane::Graphics::FlashRenderer* GetOrbitButton() const { return m_pOrbitButton.Get(); }
    Corvane::Graphics::HudPanel* GetCursorPanel() const { return m_pCursorPanel.Get(); }

    // The hover moves among the tabs (4: none); the state is left for another; a configuration row opens
    // (1 ambiances, 2 wheel sets, 3 colours, any other none), the wheel sets not while the old generation
    // is shown or a switch runs.
    virtual void SetHoveredTab(int iState);
    virtual void SwitchState(int iState);
    virtual void SwitchConfig(int iRow);
    // The wheel set shown (0 to 2; any other is ignored); the room's ambiance: "sport" (true) colours the
    // room like the car shown, "classic" gives it its fourth material.
    void SetWheelSet(int iWheelSet);
    void SetAmbiance(bool bAmbiance);
    // The hovers of the panels: a colour 0..5, a wheel set 0..2, an ambiance 0..1 (one past the last
    // deselects), an information entry, a menu button, a technical-sheet section, a brand-story chapter, a
    // line of the confirmation box.
    virtual void SelectColor(int iColor);
    virtual void SelectWheel(int iWheel);
    virtual void SelectAmbiance(int iAmbiance);
    virtual void SelectInfo(int iEntry);
    virtual void SelectMenu(int iButton);
    virtual void SelectInfoArray(int iSection);
    virtual void SelectStoryArray(int iChapter);
    virtual void SelectMsgboxButton(int iButton);

    // A click: on the box's lines, a hovered tab, the open panel's element, or else the camera buttons.
    void OnClick();
    // From the tour's shot to the orbit camera, or the orbit's free flag turned over.
    void ToggleCameraMode();
    // The same, when the cursor is on the button of the other view.
    void OnCameraButtonClick();
    // Back to the tour once the orbit camera has blended out.
    void UpdateCameraReturn();
    // The tour's next shot plays, after the last the first.
    void PlayNextCamAnim();
    unsigned GetCurrentCamAnimIndex() const { return m_uCurrentCamAnim; }
    // The camera animation of the tour now, or null.
    HvCamAnim* GetCurrentCamAnim() const;
    // The camera buttons show which view is on and which the cursor is on.
    void UpdateCameraButtons();
    // The confirmation box's layer: the state closed, the tab bar, flashback and camera buttons hidden and
    // the screen blurred, or all back.
    void ShowMessageBoxLayer(bool bShow);
    // The cursor's picture: "cursor", "select" or "3D" of the cursor skin set.
    void SetCursorSkin(const char* szName);

    // The GUI dump's lines of the showroom.
    void AppendGuiDump(std::string& sOut) const;

protected:
    // The part of Manage that runs while the first screen (or an engine menu or box) is in front.
    void ManageBlocked(Corvane::Game::GameContext& oContext);
    // The part of Manage that takes the visitor's input: 0, or the generation switch's failure.
    int ManageInput();
    // Builds the screens; 0 or the first failure (what was built stays).
    int BuildInterface();
    int BuildCursor();
    int BuildRenderers();
    int BuildTabs();
    // The choices kept for the run take what the visitor has now.
    void RememberChoices() const;
    // Start's part for the cars: both generations, the paint and generation kept for the run, the wheels
    // and the room's interpolators; 0 or 0x10000.
    int StartCars();
    // The car of the generation shown (the current one while it is shown or arriving).
    const HvShowRoomCar& GetShownCar() const;

    // The tab bar's band and the other per-frame checks of the cursor.
    void UpdateTabBand(bool bInside, bool bOnNode);
    void UpdateOrbitDrag(bool bWasDragging);
    // A click in the configure state: the open row's lit entry applied.
    void OnConfigClick();
    // A click in the infos state: the lit entry's sheet opened.
    void OnInfoClick();
    // A click in the flashback state: the shown generation, its animation over, starts leaving; false when
    // a switch runs or the shown car's animation still plays.
    bool RequestGenerationSwitch();
    // The running switch's next step: the leaving car, its animation over, stops and the other starts and
    // plays its arrival backwards; once that is over the arrived car is lit. 0, or the failure of the
    // engine's actor stop or start (the step is tried again in the next frame).
    int UpdateGenerationSwitch();
    // The state's panel closes or opens.
    void ClosePanel(int iState);
    void OpenPanel(int iState);
    static void SetFastBlur(bool bOn);

    int m_iState = SR_NONE;
    int m_iHoveredState = SR_NONE;
    bool m_bOrbitDrag = false;
    HvMessageBox m_oMessageBox;

private:
    bool m_bStartPending = true;
    unsigned m_uFrameCount = 0;
    bool m_bStopReported = false; // a failed stop of the hidden car was reported
    bool m_bAmbiance = false;
    unsigned m_uWheelSet = 0;
    int m_iOpenConfigRow = s_iNoConfigRow;
    int m_iCarSwitch = CS_NEW;
    std::unique_ptr<HvOrbitCamMode> m_pOrbitMode;
    std::vector<HvCamAnim*> m_vCamAnims;
    unsigned m_uCurrentCamAnim = 0;
    HvShowRoomCar m_oNewCar;
    HvShowRoomCar m_oOldCar;
    HvShowRoomWheels m_oWheels;
    std::vector<RcMaterialInterpolator*> m_vSceneInterpolators; // every other interpolator, in actor order
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_pRoot;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pDarkBorder;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pTaskbar;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pConfigRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pInfoRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pFlashbackRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pMenuRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pTourButton;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pOrbitButton;
    HvTabButton m_aTabs[SR_COUNT];
    HvConfigPanel m_oConfigPanel;
    HvInfoPanel m_oInfoPanel;
    HvFlashbackPanel m_oFlashbackPanel;
    HvInfoArray m_oInfoArray;
    HvStoryArray m_oStoryArray;
    HvMenuPanel m_oMenuPanel;
    Corvane::Core::StrongPtr<Corvane::Graphics::Skinset> m_pCursorSkinset;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pCursorPanel;
    std::string m_sCursorSkin;
    Corvane::Math::Vector3 m_vSavedCursor;
    bool m_bFirstScreenActive = true;
    HvFirstScreen m_oFirstScreen;
};

extern HvShowRoom* g_pHvShowRoom;
