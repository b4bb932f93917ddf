#pragma once
// The engine's start-up reading of the user's settings file ("UserSettings.cfg" in the user settings
// folder, a QelLuaArray text): the display (Engine.Device: Width, Height, Fullscreen, RefreshRate) and the
// renderer's passes (Engine.Renderer: ActivateSSAO, ShadowQuality) go to the renderer before the first
// level. The game's options write the shadow choice 1 to 3, which stands for the deferred pass's quality
// 1, 3 and 6. Main thread, once, after the renderer is made.

#include <filesystem>

namespace Corvane
{
namespace Game
{
class Renderer;
}

class QelUserSettings
{
public:
    static constexpr const char* s_szFileName = "UserSettings.cfg";

    // The file in the user settings folder.
    static std::filesystem::path GetPath();
    // Applies what the file holds to the renderer: true. A missing file leaves the renderer as it is
    // (true); a file that cannot be read or is no table text leaves it too, reported (false). Entries
    // missing or of another kind keep the renderer's values; a mode only shows when width, height and
    // refresh rate are all given.
    static bool ReadIntoRenderer(Game::Renderer& oRenderer);
    // The deferred pass's quality for the stored shadow choice 1 to 3; 0 for any other number.
    static int ShadowQualityOfChoice(double dChoice);
};

} // namespace Corvane
