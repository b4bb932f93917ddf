#pragma once
// The engine's in-game menu as the game closes it: the GUI manager's current menu (QelGuiManager holds it).
// Main thread.

namespace Corvane
{

class QelGuiMenu
{
public:
    // A menu is open: the GUI manager has a current menu, shown or hidden behind a screen.
    static bool IsOpen();
    // Closes the open menu; headless the closing transition (bAnimated) ends at once. Nothing without one.
    static void Depop(bool bAnimated);
};

} // namespace Corvane
