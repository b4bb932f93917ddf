// Fuzz target of the level reader: the input is a level file, loaded as the engine loads a level, with the
// engine's and the game's component classes registered and a copy of the sample data as the data folder
// (so that resource properties find their files).

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/Engine/GwGameEngine.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>

using namespace Corvane;

namespace
{

constexpr const char* s_szLevel = "DATA:/LEVELS/FUZZ.CLM";

struct LevelReaderRun
{
    LevelReaderRun()
    {
        m_oFolders.CopySampleData();
        Core::LuaScript::CreateInstance();
        m_oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    }

    FuzzFolders m_oFolders;
    GwGameEngine m_oEngine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static LevelReaderRun s_oRun;
    // The sample data spells the folder in capitals.
    s_oRun.m_oFolders.WriteData("LEVELS/FUZZ.CLM", pData, uSize);
    {
        GameServices::Level oLevel(s_szLevel);
        GameServices::LevelLoader::Load(s_szLevel, oLevel);
    }
    Core::DataCheck::ClearReports();
    return 0;
}
