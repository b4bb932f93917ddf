#pragma once
// A timed list of input events read from a Lua data file. The engine loads the one its --input option
// names at start-up and applies it to the input manager at the start of every frame, before anything reads
// input, so that a run is reproducible from its data, options and script. Main thread only.
//
// The file (ours) sets Events to a list of entries:
//
//   Events = {
//     { frame = 3, player = 0, event = 38, state = "pressed" },
//     { frame = 5, player = 0, event = 38, state = "released" },
//     { time = 2.5, player = 1, event = 104, state = "pressed", value = -0.5 },
//   }
//
// - frame: the frame the entry applies in, counted from 1, the engine's first frame. Or time: seconds of
//   engine time; the entry applies in the first frame that starts at or after it (frame n starts after
//   n - 1 frame steps: with steps of 1/60 s, time = 0 is frame 1 and time = 1 is frame 61). Exactly one of
//   the two, frame a whole number from 1 to 10^12, time from 0 to 10^9.
// - player: 0 to 3; event: 0 to 255, whole numbers. state: "pressed" or "released".
// - value: with "pressed" only, -1 to 1, an axis position; 1 when absent. A press of an event that is down
//   already moves its axis without a new press.
// An entry may instead set an entry of the developer menu by its path, as the menu would (see MenuDebug.h):
//
//     { frame = 30, menu = "Gritway/Sounds/Sound Volume", value = 0.5 },
//     { frame = 31, menu = "Gritway/Save/Sauvegarder", value = true },
//
// - menu: the path; with frame or time and an optional value only. value: a finite number, or a boolean
//   (true 1, false 0); 1 when absent. A path that names no entry is reported when the entry comes due.
// An entry may instead ask for a dump of the screens, with frame or time only:
//
//     { time = 0.25, dump = "intro" },
//
// - dump: the name of the dump, 1 to 64 letters, digits, '_', '-' and '.', without "..": the engine writes
//   NAME.txt into the profile folder (Qel/QelGuiDump.h describes it), in the frame the entry comes due,
//   before the frame runs: a dump at time T shows the screens after T seconds.
// An entry may instead answer the message box on top, with frame or time only:
//
//     { time = 9.5, box = "first" },
//
// - box: "first" (yes, validate) or "second" (no, cancel). The engine queues the answer when the entry comes
//   due; the box on top takes it in that frame's step, or the next box to be shown when none is.
// An entry may instead move the GUI's mouse cursor, with frame or time only:
//
//     { time = 3.0, cursor = { 120, 690 } },
//
// - cursor: x and y in pixels of the view (y down from the top edge), inside the view of
//   SetCursorBounds (1280 x 720 unless set), borders included.
// An entry may instead press a keyboard key, with frame or time only:
//
//     { time = 8.0, key = 0x1E },
//
// - key: a DirectInput scan code, 1 to 255. Keys are not input events: the engine hands the key to its key
//   capture (Qel/QelInputManager.h) when the entry comes due.
// Entries that come due in the same frame apply in file order. An entry that breaks a rule or has any
// other field is reported and skipped; the other entries stay.

#include "Corvane/Core/VirtualPath.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Input
{

class InputManager;

class InputScript
{
public:
    // Reads the file, turning times into frames of fFrameStep seconds. 0, also when entries were skipped;
    // CV_E_MISSING when there is no such file, CV_E_FAILED when no Lua host runs, the file does not run or
    // sets no list of Events (all reported). The script is empty after a failure.
    int Load(const Core::VirtualPath& oPath, float fFrameStep);
    // What a dump entry does when it comes due: write the dump of that name. Without one, dump entries do
    // nothing.
    using DumpHandler = std::function<void(const std::string& sName)>;
    void SetDumpHandler(DumpHandler oHandler) { m_oDumpHandler = std::move(oHandler); }
    // What a box entry does when it comes due: answer with the first button (bFirst) or the second. Without
    // one, box entries do nothing.
    using BoxHandler = std::function<void(bool bFirst)>;
    void SetBoxHandler(BoxHandler oHandler) { m_oBoxHandler = std::move(oHandler); }

    // What a cursor entry does when it comes due: move the cursor there. Without one, cursor entries do
    // nothing.
    using CursorHandler = std::function<void(float fX, float fY)>;
    void SetCursorHandler(CursorHandler oHandler) { m_oCursorHandler = std::move(oHandler); }
    // The view's size in pixels that cursor entries must lie in; set before Load.
    void SetCursorBounds(float fWidth, float fHeight);
    // What a key entry does when it comes due: press the key of that scan code. Without one, key entries do
    // nothing.
    using KeyHandler = std::function<void(int iScanCode)>;
    void SetKeyHandler(KeyHandler oHandler) { m_oKeyHandler = std::move(oHandler); }

    // Applies every entry due by frame iFrame that has not been applied yet, in the order they came due.
    void Advance(long long iFrame, InputManager& oInput);
    // A dump entry's name is refused when it could name anything but a file of the profile folder.
    static bool IsDumpName(const std::string& sName);
    // The entries kept, applied or not.
    std::size_t GetEntryCount() const { return m_vEntries.size(); }

    struct Entry
    {
        long long m_iFrame; // the frame it applies in, from 1
        int m_iPlayer;
        int m_iEvent;
        bool m_bPressed;         // false: released
        float m_fValue;          // the axis value of a press, or the value for the developer menu
        std::string m_sMenuPath; // set for an entry of the developer menu, which has no player or event
        std::string m_sDumpName; // set for a dump entry, which has nothing else
        int m_iBoxAnswer;        // for a box entry, which has nothing else: 0 first, 1 second; -1 otherwise
        bool m_bCursor;          // a cursor entry, which has nothing else
        float m_fCursorX;        // its position in pixels
        float m_fCursorY;
        int m_iKey; // for a key entry, which has nothing else: its scan code; 0 otherwise
    };

private:
    std::vector<Entry> m_vEntries; // by frame, in file order within a frame
    std::size_t m_uNext = 0;       // the first entry not applied yet
    DumpHandler m_oDumpHandler;
    BoxHandler m_oBoxHandler;
    CursorHandler m_oCursorHandler;
    KeyHandler m_oKeyHandler;
    float m_fCursorWidth = 1280.0f;
    float m_fCursorHeight = 720.0f;
};

} // namespace Corvane::Input
