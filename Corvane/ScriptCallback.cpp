/*
 * Runs the stored Lua statement through the shared script host and reports a missing host or a
 * failed run as the same result code.
 */
#include "Corvane/ScriptCallback.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"

#include <cstdio>

namespace Corvane
{

int ScriptCallback::Call()
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return CV_E_FAILED;
    }
    // Lua shows a chunk name that starts with "=" without that sign in its messages.
    if (pScript->DoString(m_sStatement.c_str(), "=ScriptCallback") != 0)
    {
        std::fprintf(stderr, "script callback: %s\n", pScript->GetLastError().c_str());
        return CV_E_FAILED;
    }
    return 0;
}

} // namespace Corvane
