#pragma once
// What the benchmarks share: an engine whose level and frame steps they drive directly, and a data folder
// of their own, with the Lua host, for the level files they write. Process-wide; one of each at a time.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class BenchEngine : public Corvane::QelGameEngine
{
public:
    BenchEngine() { m_bQuiet = true; }
    using Corvane::Game::GameEngine::CreatePhysicsManager;
    using Corvane::Game::GameEngine::LoadLevel;
    using Corvane::Game::GameEngine::RunFrame;
    using Corvane::Game::GameEngine::UnloadLevel;
};

// A temporary data folder with a "Levels" folder, removed with the object; the Lua host runs meanwhile.
class BenchDataFolder
{
public:
    explicit BenchDataFolder(const std::string& sName)
        : m_oFolder(std::filesystem::temp_directory_path() /
                    ("gritway-" + sName + "-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_oFolder / "Levels");
        Corvane::Core::DataCheck::SetLogToStderr(false);
        Corvane::Core::FileSystemController::GetInstance().SetDataFolder(m_oFolder);
        Corvane::Core::LuaScript::CreateInstance();
    }
    ~BenchDataFolder()
    {
        Corvane::Core::LuaScript::DestroyInstance();
        std::filesystem::remove_all(m_oFolder);
    }

    // Writes the file into the "Levels" folder.
    void WriteLevel(const std::string& sFile, const std::string& sText) const
    {
        std::ofstream(m_oFolder / "Levels" / sFile) << sText;
    }

private:
    std::filesystem::path m_oFolder;
};
