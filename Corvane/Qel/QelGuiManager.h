#pragma once
// The engine's GUI menus, described in the game's menu file, and the four sounds the menus play. A menu is
// open while it is the current menu (also while the game hides it behind a screen of its own); its current
// item carries the Lua action the menu runs when the item is validated. Headless: the state is recorded for
// tests and input scripts. One manager per process, main thread; the engine loads the menu file at
// start-up and closes the menu and drops the sounds at shut-down.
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

    // Makes the menu current with its first item selected: 0, or CV_E_FAILED for an unknown menu (reported;
    // the current menu stays).
    int OpenMenu(const std::string& sName);
    void CloseMenu();
    bool HasCurrentMenu() const { return !m_sCurrentMenu.empty(); }
    // The menus open, the current one counted while hidden: 0 or 1, as one menu is current at a time.
    int GetOpenMenuCount() const { return HasCurrentMenu() ? 1 : 0; }
    const std::string& GetCurrentMenu() const { return m_sCurrentMenu; }
    // Selects an item of the current menu; an index outside it is ignored.
    void SelectItem(int iItem);
    int GetCurrentItem() const { return m_iCurrentItem; }
    // The Lua action of the current item; empty without a menu or for an item without an action.
    const std::string& GetCurrentItemAction() const;

    // The current menu stays current while hidden.
    void HideMenu() { m_bMenuHidden = true; }
    void ShowMenu() { m_bMenuHidden = false; }
    bool IsMenuHidden() const { return m_bMenuHidden; }

    // While blocked, the in-game menu does not open (the game blocks it in the menu level).
    void SetBlockInGameMenu(bool bBlock) { m_bInGameMenuBlocked = bBlock; }
    bool IsInGameMenuBlocked() const { return m_bInGameMenuBlocked; }

    // Slots 0 to 3 (validate, move, information, back); other slots read null and are ignored.
    static constexpr int s_iValidateSound = 0;
    void SetSound(int iSlot, const Core::StrongPtr<Audio::Sound>& pSound);
    Audio::Sound* GetSound(int iSlot) const;
    // Plays the validate slot's sound, when it has one.
    void PlayValidateSound();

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

    // Closes the menu, shows it again, unblocks the in-game menu, forgets the input handler and drops the
    // sounds; the menus stay known.
    void Reset();

private:
    QelGuiManager() = default;

    std::map<std::string, std::vector<QelMenuItem>> m_oMenus;
    std::string m_sCurrentMenu;
    int m_iCurrentItem = 0;
    bool m_bMenuHidden = false;
    bool m_bInGameMenuBlocked = false;
    std::array<Core::StrongPtr<Audio::Sound>, s_iSoundCount> m_aSounds;
    QelGuiInputHandler* m_pInputHandler = nullptr;
};

} // namespace Corvane
