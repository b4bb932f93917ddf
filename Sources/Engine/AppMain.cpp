#include "Sources/Engine/AppMain.h"

#include "Corvane/Core/CrashReporter.h"
#include "Platform/Win32/StructuredExceptionGuard.h"
#include "Sources/Engine/GwGameEngine.h"

namespace
{

struct AppMainArguments
{
    int m_iArgc;
    char** m_pArgv;
    Corvane::GenericStartupParameters* m_pParameters;
};

int CallAppMain(void* pContext)
{
    auto* pArguments = static_cast<AppMainArguments*>(pContext);
    return AppMain(pArguments->m_iArgc, pArguments->m_pArgv, *pArguments->m_pParameters);
}

// Every crash is taken: write the report, then let the handler end the process.
int CrashFilter(const EXCEPTION_POINTERS* pPointers)
{
    Corvane::Core::CreateMiniDump(pPointers);
    return 1;
}

} // namespace

int RunGuarded(int iArgc, char** pArgv, Corvane::GenericStartupParameters& oParameters)
{
    AppMainArguments oArguments{iArgc, pArgv, &oParameters};
    return StructuredExceptionGuard::Run(&CallAppMain, &oArguments, &CrashFilter, -1);
}

int AppMain(int iArgc, char** pArgv, Corvane::GenericStartupParameters& oParameters)
{
    Corvane::QelGameEngine::s_sDefaultRuntime = "";
    Corvane::Game::GameEngine::s_sGameName = "Gritway";
    Corvane::QelGameEngine::s_sDefaultLevel = "Levels\\INTROMOVIE.CLM";
    GwGameEngine oEngine;
    const int iResult = oEngine.Run(iArgc, pArgv, oParameters);
    if (iResult == 0 && oEngine.IsQuickRaceRefused())
    {
        return GwGameEngine::s_iUsageError;
    }
    // A race that never ends (a damaged level, a truck that cannot move) must not pass for a normal run.
    return iResult == 0 && oEngine.IsRaceCutShort() ? GwGameEngine::s_iRaceCutShort : iResult;
}
