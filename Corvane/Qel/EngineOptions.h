#pragma once
// The engine's command-line options. The engine reads them; the game never does.
//   --data DIR  --profile DIR  --frames N  --level PATH  --input FILE  --realtime  --quiet  --editor
// --editor runs the game in the engine's editor mode: the track tools that build actors run, and what they
// save goes through "Data:" into the data folder, each file written whole or not at all.
// --level and --input take paths in the engine's file system ("DATA:/..."); --input names an input script
// (Input/InputScript.h describes its format).

#include <optional>
#include <string>
#include <vector>

namespace Corvane
{

struct EngineOptions
{
    std::string m_sDataFolder = "Data";
    std::string m_sProfileFolder; // empty: the per-user default
    std::optional<long long> m_oFrameLimit;
    std::string m_sFirstLevel;  // empty: the game's first level
    std::string m_sInputScript; // empty: no input script
    bool m_bRealTime = false;
    bool m_bQuiet = false;
    bool m_bEditor = false;

    // Reads the options it knows; anything else is reported in oErrors and skipped.
    static EngineOptions Parse(int iArgc, char** pArgv, std::vector<std::string>& oErrors);
};

} // namespace Corvane
