#pragma once
// The GUI record's call log: one line for each thing done to the screens that a player would notice, in
// the order it happened, so that a test or a scripted run can follow a path through the screens. Off
// unless asked: a test captures it in memory, the engine option --gui-log has it written to a file, whole,
// at shut-down. The same data, options and input script give the same log. Main thread only; callers test
// IsOn() first, so a run without the log pays one flag test per call.
//
// A line is "<frame> <kind> <fields>", one space between fields:
// - frame: the engine frame the call came in, counted from 1; 0 before the first frame;
// - kind, then its fields (texts in double quotes, '"' and '\' escaped with '\', a line break as "\n"):
//     play "<node>" "<from>" ["<to>"]    a Flash clip played to its end or from a label to a label, then
//                                        paused (AutoPlay, PlayThenPause)
//     playstop "<node>" "<from>" "<to>"  the same, then stopped (PlayThenStop)
//     playloop "<node>" "<from>" "<loop>" "<to>"  played, then looped (PlayThenLoop)
//     smoothstop "<node>" "<label>"      moved smoothly to a label and stopped
//     smoothgoto "<node>" "<label>"      moved smoothly to a label ("#n" for frame n) and paused
//     stop "<node>"                      stopped where it was (a renderer stopped already is not logged)
//     text "<node>" "<text>"             a text label's text changed (a text set again unchanged is not
//                                        logged); glyph placeholders as given
//     pop "<box>" <player>               a message box shown for a player
//     answer "<box>" first|second        a message box answered
//     lua "<statement>"                  Lua text run by the engine's Lua host
//     level "<path>"                     a level asked for (loaded at the end of the frame)
//     focus "<node>"                     the GUI cursor came to a pickable node (Qel/HudCursor.h)
//     sound "<file>"                     a sound played without a place in the world: the interface's
// - a node is named by its path: the names from its topmost ancestor down (the HUD item list's root
//   first), "/" between them; a name that an earlier sibling also has gets "[n]", n counting from 2.
// Clip positions set by SetClock, visibility and layout are not logged: the tree dump shows them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Core
{

class File;

class GuiLog
{
public:
    static GuiLog& GetInstance();
    // True while lines are captured or a file is open.
    static bool IsOn() { return s_bOn; }

    // Keeps the lines in memory from now on, the ones kept before dropped.
    void StartCapture();
    void StopCapture();
    const std::vector<std::string>& GetLines() const { return m_vLines; }

    // Collects the log for the file at that path, written whole by CloseFile; a file open before is closed
    // first.
    void OpenFile(const std::filesystem::path& oPath);
    // Writes the file (atomically: a crash leaves the old file or none): 0, or CV_E_FAILED when it cannot be
    // written (reported). 0 when no file is open.
    int CloseFile();

    // The frame the next lines belong to; the engine sets it as each frame begins.
    void SetFrame(long long iFrame) { m_iFrame = iFrame; }
    // Adds "<frame> <kind> <sFields>"; nothing while the log is off.
    void Add(std::string_view sKind, std::string_view sFields);

    // Appends the text in double quotes, escaped as the lines and the tree dump write texts.
    static void AppendQuoted(std::string& sOut, std::string_view sText);
    static std::string Quoted(std::string_view sText);

private:
    GuiLog();
    ~GuiLog();
    void UpdateOn() { s_bOn = m_bCapturing || m_pFile != nullptr; }

    static bool s_bOn;
    bool m_bCapturing = false;
    std::vector<std::string> m_vLines;
    std::unique_ptr<File> m_pFile;
    long long m_iFrame = 0;
};

} // namespace Corvane::Core
