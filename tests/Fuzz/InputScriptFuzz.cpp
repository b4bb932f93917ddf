// Fuzz target of the input-script reader: the input is an input script, loaded as the engine loads the one
// its --input option names, then applied to the input manager over a few frames as the frame loop does.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputScript.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <climits>
#include <cstddef>
#include <cstdint>

using namespace Corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static const FuzzFolders s_oFolders;
    s_oFolders.WriteData("Input/Fuzz.lua", pData, uSize);
    Input::InputScript oScript;
    if (oScript.Load("DATA:/INPUT/FUZZ.LUA", 1.0f / 60.0f) == 0)
    {
        Input::InputManager& oInput = Input::InputManager::GetInstance();
        for (const long long iFrame : {1LL, 61LL, LLONG_MAX})
        {
            oInput.BeginFrame();
            oScript.Advance(iFrame, oInput);
        }
    }
    Core::DataCheck::ClearReports();
    return 0;
}
