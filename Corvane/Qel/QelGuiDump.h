#pragma once
// The GUI record's dump: the whole of what the screens hold at one moment, as text. An input script's dump
// entry (Input/InputScript.h) has it written into the profile folder as NAME.txt; tests compare dumps with
// checked-in goldens. The same data, options and input script give the same dump. Main thread.
//
// The text, in this order, one item a line:
//   dump "NAME" frames=F time=T       frames run so far and the game time in seconds ("%.3f")
//   hud -1, then hud 0 to hud 3       each HUD item list (all views, then each local player's view), each
//                                     followed by its tree (Graphics::HudNode::DumpTree: a line a node)
//   hud3d 0 to hud3d 3                each local player's list of nodes placed in the world, and its tree
//   menu "NAME" item=I hidden=0|1     each GUI menu open, the first opened first and the current one last,
//                                     or "menu none"
//   box I "NAME"                      each message box shown, by box screen, and the tree of its screen
//   game                              then the lines the game adds (Game::GameEngine::AppendGuiDump)

#include <string>

namespace Corvane
{

class QelGuiDump
{
public:
    static std::string Build(const std::string& sName);
    // Writes NAME.txt into the profile folder, whole or not at all: 0, or CV_E_FAILED (reported) for a name
    // that InputScript refuses or a file that cannot be written.
    static int Write(const std::string& sName);
};

} // namespace Corvane
