// Fuzz target of the reading of a session recording: the input is the recording file, read into replay mode
// by a message plugin that no peer holds, then replayed for four seconds in half-second frames (past the
// replay clock's one-second lead) and cleared.

#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Corvane/Core/FileSystemController.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>

namespace
{

constexpr int REPLAY_FRAMES = 8;
constexpr float REPLAY_FRAME_TIME = 0.5f; // s

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static FuzzFolders s_oFolders;
    s_oFolders.WriteProfile(NetworkMessagePlugin::s_szRecordingName, pData, uSize);
    NetworkMessagePlugin oPlugin;
    oPlugin.RegisterHandlers();
    if (oPlugin.ReadRecording(Corvane::Core::FileSystemController::GetInstance().GetProfileFolder() /
                              NetworkMessagePlugin::s_szRecordingName))
    {
        for (int i = 0; i < REPLAY_FRAMES && oPlugin.IsReplaying(); ++i)
        {
            oPlugin.ReplayRecording(REPLAY_FRAME_TIME);
        }
    }
    oPlugin.Clear();
    return 0;
}
