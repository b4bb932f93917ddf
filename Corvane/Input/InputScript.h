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
// Entries that come due in the same frame apply in file order. An entry that breaks a rule or has any
// other field is reported and skipped; the other entries stay.

#include "Corvane/Core/VirtualPath.h"

#include <cstddef>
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
    // Applies every entry due by frame iFrame that has not been applied yet, in the order they came due.
    void Advance(long long iFrame, InputManager& oInput);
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
    };

private:
    std::vector<Entry> m_vEntries; // by frame, in file order within a frame
    std::size_t m_uNext = 0;       // the first entry not applied yet
};

} // namespace Corvane::Input
