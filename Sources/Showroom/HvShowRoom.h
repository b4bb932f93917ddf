#pragma once
// The showroom screen: tabs, panels and the presented car. One per showroom level, owned by its
// actor; runs in no frame slot; declares no properties. Reached through g_pHvShowRoom while it exists. The
// engine Lua table reads its state and forwards its Flash menus' choices to it, where they do nothing.

#include "Corvane/GameServices/Component.h"

class HvShowRoom : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(HvShowRoom, Corvane::GameServices::Component);

public:
    static constexpr int s_iStateSwitchedByLua = 5; // the one state the Lua menus switch to directly

    // Becomes g_pHvShowRoom.
    HvShowRoom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pHvShowRoom when it names this showroom.
    ~HvShowRoom() override;

    // The state shown and the one whose tab is hovered; the showroom's own confirmation box is open; a held
    // input is being handled.
    int GetState() const { return m_iState; }
    int GetHoveredState() const { return m_iHoveredState; }
    bool IsMessageBoxOpen() const { return m_bMessageBoxOpen; }
    bool IsBusy() const { return m_bBusy; }
    // No engine message box is shown (the showroom's modal pages and its blocking flag join with its
    // screens).
    virtual bool IsInputAllowed() const;

    // The hover moves among the tabs; the state is left for another; a configuration row opens.
    virtual void SetHoveredTab(int /*iState*/) {}
    virtual void SwitchState(int /*iState*/) {}
    virtual void SwitchConfig(int /*iRow*/) {}
    // The choices of its panels: a colour 0..5, a wheel set 0..2, an ambiance 0..1 (one past the last
    // deselects), an information entry, a taskbar button (two), a technical-sheet section (six), a
    // brand-story chapter (three), a button of its confirmation box.
    virtual void SelectColor(int /*iColor*/) {}
    virtual void SelectWheel(int /*iWheel*/) {}
    virtual void SelectAmbiance(int /*iAmbiance*/) {}
    virtual void SelectInfo(int /*iEntry*/) {}
    virtual void SelectMenu(int /*iButton*/) {}
    virtual void SelectInfoArray(int /*iSection*/) {}
    virtual void SelectStoryArray(int /*iChapter*/) {}
    virtual void SelectMsgboxButton(int /*iButton*/) {}

    // The two configuration choices the player last made, which a player's test-drive car takes.
    int m_aiRememberedChoices[2] = {};

protected:
    int m_iState = 0;
    int m_iHoveredState = 0;
    bool m_bMessageBoxOpen = false;
    bool m_bBusy = false;
};

extern HvShowRoom* g_pHvShowRoom;
