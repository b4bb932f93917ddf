#pragma once
// The engine's GUI menus, described in the game's menu file, and the four sounds the menus play. Menus open
// on a stack: the one on top is the current menu (also while the game hides it behind a screen of its own)
// and takes the menu input of the local players each frame (UpdateMenuInput): Up and Down (input events 22
// and 23, pressed) move its item, Validate (38) runs the item's Lua action, Cancel (39) closes it and goes
// back to the menu below; the last menu open stays, as nothing lies behind it. No menu takes input while the
// menus are hidden, a message box is shown or a screen holds the GUI's input. Headless: the state is recorded
// for tests and input scripts. One manager per process, main thread; the engine loads the menu file at
// start-up and closes the menus and drops the sounds at shut-down.
//
// The menu file is our own Lua data: each global table is a menu named after it, a list of items:
//
//   PauseMenu = {
//       { Text = "GUI_RESUME", Action = "GwGameEngine.Resume();" },
//       { Text = "GUI_MAIN_MENU" },
//   }
//
// Text (a localisation key) is required, Action (Lua text) optional; no other field is allowed.

#include "Corvane/Audio/Sound.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/HudCursor.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Graphics
{
class HudNode;
class HudPanel;
struct HudNodeDesc;
} // namespace Corvane::Graphics

namespace Corvane
{

class QelGuiInputHandler;

struct QelMenuItem
{
    std::string m_sText;   // localisation key
    std::string m_sAction; // Lua text; empty for an item that does nothing
};

class QelGuiManager
{
public:
    static constexpr int s_iSoundCount = 4;

    static QelGuiManager& GetInstance();

    // Reads the menus of a file, replacing those known before: 0, CV_E_MISSING when there is no such file,
    // CV_E_FAILED when it is refused (reported; the menus known before stay).
    int LoadMenus(const Core::VirtualPath& oPath);
    // The items of a menu; null for a name the file lacks.
    const std::vector<QelMenuItem>* FindMenu(const std::string& sName) const;

    // One menu of the stack.
    struct OpenMenuEntry
    {
        std::string m_sName;
        int m_iItem = 0; // the item selected
    };

    // Opens the menu on top of the open ones, with its first item selected: 0. The menu already on top stays
    // as it is (0); an unknown menu gives CV_E_FAILED (reported) and the stack stays.
    int OpenMenu(const std::string& sName);
    // Closes every open menu.
    void CloseMenu();
    // Closes the menu on top; the one below becomes current again. Nothing without a menu.
    void CloseTopMenu();
    bool HasCurrentMenu() const { return !m_vOpenMenus.empty(); }
    int GetOpenMenuCount() const { return static_cast<int>(m_vOpenMenus.size()); }
    // The open menus, the first opened first: the current one is the last.
    const std::vector<OpenMenuEntry>& GetOpenMenus() const { return m_vOpenMenus; }
    // The current menu's name; empty without a menu.
    const std::string& GetCurrentMenu() const;
    // Selects an item of the current menu; an index outside it is ignored.
    void SelectItem(int iItem);
    // 0 without a menu.
    int GetCurrentItem() const { return m_vOpenMenus.empty() ? 0 : m_vOpenMenus.back().m_iItem; }
    // The Lua action of the current item; empty without a menu or for an item without an action.
    const std::string& GetCurrentItemAction() const;
    // The frame step of the menus: the current menu takes the frame's menu input, as the header says. A
    // move plays the move sound, a validation the validate sound, a step back the back sound.
    void UpdateMenuInput();

    // The current menu stays current while hidden.
    void HideMenu() { m_bMenuHidden = true; }
    void ShowMenu() { m_bMenuHidden = false; }
    bool IsMenuHidden() const { return m_bMenuHidden; }

    // While blocked, the in-game menu does not open (the game blocks it in the menu level).
    void SetBlockInGameMenu(bool bBlock) { m_bInGameMenuBlocked = bBlock; }
    bool IsInGameMenuBlocked() const { return m_bInGameMenuBlocked; }

    // Slots 0 to 3 (validate, move, information, back); other slots read null and are ignored.
    static constexpr int s_iValidateSound = 0;
    static constexpr int s_iMoveSound = 1;
    static constexpr int s_iBackSound = 3;
    void SetSound(int iSlot, const Core::StrongPtr<Audio::Sound>& pSound);
    Audio::Sound* GetSound(int iSlot) const;
    // Plays the slot's sound, when it has one.
    void PlaySound(int iSlot);
    void PlayValidateSound() { PlaySound(s_iValidateSound); }
    void PlayBackSound() { PlaySound(s_iBackSound); }

    // The screen that takes the GUI's input (none: null); the frame hands it its input through
    // UpdateInputHandler, first thing in the frame.
    void SetInputHandler(QelGuiInputHandler* pHandler) { m_pInputHandler = pHandler; }
    QelGuiInputHandler* GetInputHandler() const { return m_pInputHandler; }
    void UpdateInputHandler();
    // The GUI's validate input came this frame: a local player pressed Validate (input event 38).
    static bool IsValidateInput();

    // A new textured panel under pParent: the description's node, drawing the skin of that name from the
    // skin set at that path (its texture and its rectangle). Null, nothing added, for a null parent, a skin
    // set that does not load or a skin it lacks (both reported).
    Core::StrongPtr<Graphics::HudPanel> CreateHudPanel(Graphics::HudNode* pParent, std::string_view sSkin,
                                                       const Graphics::HudNodeDesc& oDesc,
                                                       const Core::VirtualPath& oSkinset) const;

    // The mouse cursor, its position in pixels of the view (x, y down; z unused) and the node under it.
    HudCursor& GetCursor() { return m_oCursor; }
    Math::Vector3 GetCursorPos() const;
    // Moves the cursor; the flag is kept as the engine's callers give it and changes nothing headless.
    void SetCursorPos(const Math::Vector3& vPosition, bool bFlag);
    // The node the cursor's images hang under, in the HUD list of all views, in front of every screen;
    // made the first time it is asked for in a list that lacks it.
    Graphics::HudNode* GetCursorNode();
    // The frame step of the cursor: its focus (HudCursor::UpdateFocus), once a screen has used the cursor
    // (moved it or asked for its node): screens without a cursor pay nothing for it.
    void UpdateCursor()
    {
        if (m_bCursorUsed)
        {
            m_oCursor.UpdateFocus();
        }
    }

    // Closes the menu, shows it again, unblocks the in-game menu, forgets the input handler, drops the
    // sounds, puts the cursor back in the view's centre, unused, and takes its node out; the menus stay
    // known.
    void Reset();

private:
    QelGuiManager() = default;

    std::map<std::string, std::vector<QelMenuItem>> m_oMenus;
    std::vector<OpenMenuEntry> m_vOpenMenus;
    bool m_bMenuHidden = false;
    bool m_bInGameMenuBlocked = false;
    std::array<Core::StrongPtr<Audio::Sound>, s_iSoundCount> m_aSounds;
    QelGuiInputHandler* m_pInputHandler = nullptr;
    HudCursor m_oCursor;
    bool m_bCursorUsed = false;
};

} // namespace Corvane
