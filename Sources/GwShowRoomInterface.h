#pragma once
// What the engine Lua table asks of the showroom screen: its state and hover, whether it takes input, and
// the choices its Flash menus forward (tabs, configuration rows, colours, wheels, ambiances, information
// entries, taskbar, technical sheet, brand story, confirmation box). The showroom implements it and
// registers itself while the showroom level is loaded; otherwise those Lua functions do nothing.

class GwShowRoomInterface
{
public:
    static constexpr int s_iStateSwitchedByLua = 5; // the one state the Lua menus switch to directly

    GwShowRoomInterface() = default;
    GwShowRoomInterface(const GwShowRoomInterface&) = delete;
    GwShowRoomInterface& operator=(const GwShowRoomInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwShowRoomInterface();

    static GwShowRoomInterface* GetInstance();
    static void SetInstance(GwShowRoomInterface* pInstance);

    virtual int GetState() const = 0;
    virtual int GetHoveredState() const = 0;
    virtual bool IsMessageBoxOpen() const = 0;
    // Set while a held input is being handled.
    virtual bool IsBusy() const = 0;
    // No modal page, no engine message box and the showroom's blocking flag clear.
    virtual bool IsInputAllowed() const = 0;

    virtual void SetHoveredTab(int iState) = 0;
    virtual void SwitchState(int iState) = 0;
    virtual void SwitchConfig(int iRow) = 0;
    // The configuration panel: colour 0..5, wheel set 0..2, ambiance 0..1; one past the last deselects.
    virtual void SelectColor(int iColor) = 0;
    virtual void SelectWheel(int iWheel) = 0;
    virtual void SelectAmbiance(int iAmbiance) = 0;
    virtual void SelectInfo(int iEntry) = 0;
    // The taskbar (two buttons), the technical sheet (six sections), the brand story (three chapters).
    virtual void SelectMenu(int iButton) = 0;
    virtual void SelectInfoArray(int iSection) = 0;
    virtual void SelectStoryArray(int iChapter) = 0;
    virtual void SelectMsgboxButton(int iButton) = 0;
};
