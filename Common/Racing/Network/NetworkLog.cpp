/*
 * Formats one prefixed line to standard output, or nothing when the engine is quiet; without an
 * engine the line is written.
 */
#include "Common/Racing/Network/NetworkLog.h"

#include "Corvane/Game/GameEngine.h"

#include <cstdarg>
#include <cstdio>

void NetworkLog::Write(const char* szFormat, ...)
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    if (pEngine != nullptr && pEngine->IsQuiet())
    {
        return;
    }
    std::va_list oArguments;
    va_start(oArguments, szFormat);
    std::fputs("network: ", stdout);
    std::vfprintf(stdout, szFormat, oArguments);
    std::fputc('\n', stdout);
    // Flushed at each line, so what was logged before a crash is not lost in the buffer.
    std::fflush(stdout);
    va_end(oArguments);
}
