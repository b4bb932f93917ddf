#pragma once
// Loads Flash movies (".FLS") by virtual path into strong holders; one manager serves the process, on the
// main thread. A movie file is our own description in Lua data, run in the engine's Lua host without any
// library that reaches outside:
//
//   Clips = { { Label = "in", Frames = 10 }, { Label = "idle", Frames = 30 }, { Label = "idle_end", Frames =
//   0 } }, Symbols = {
//     { Name = "TXT_Title", Kind = "Text", Text = "Title" },
//     { Name = "Panel", Visible = false,
//       Clips = { { Label = "idle", Frames = 20 } },
//       Symbols = { { Name = "TXT_Value", Kind = "Text" } } },
//   }
//
// - Clips: the timeline's frame labels in order; each clip starts where the one before ends and lasts its
//   Frames (a whole number, 0 or more) at 30 frames a second. A clip of 0 frames marks a point. Labels are
//   unique within one timeline.
// - Symbols: what the movie places, in order. Kind "Movie" (the default) is a movie of its own with its own
//   Clips and Symbols; Kind "Text" is a text label with an optional UTF-8 Text, an optional Font (the path of
//   a font file; one that does not load leaves the engine's font) and FontSize (a positive number, 1 by
//   default). Visible defaults to true. Rect = { x, y, width, height } places the symbol by pixels: its top
//   left corner that far from the renderer's own top left corner (y down), that large; without it the symbol
//   takes the engine's defaults.
// - Name, Label and Frames are required; every other field is optional, and a field not named here is
//   refused, as are symbols nested deeper than 16 and more than 10000 symbols in a file. A refused file
//   loads nothing.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/LoadFailures.h"

namespace Corvane::Graphics
{

class FlashResourceManager
{
public:
    static FlashResourceManager& GetInstance();

    // 0 and the movie in pOut; CV_E_MISSING when there is no such file, CV_E_FAILED when its description is
    // refused (reported) or no Lua host runs. On failure pOut is left as it was. Each load reads the file
    // anew.
    int Load(const Core::VirtualPath& oPath, Core::StrongPtr<FlashResource>& pOut);

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    FlashResourceManager() = default;

    LoadFailures m_oFailures;
};

FlashResourceManager* GetFlashResourceManager();

} // namespace Corvane::Graphics
