#pragma once
// A deferred Lua statement: a message box or a timed event that should run script when its moment comes
// holds one (the statement runs in the global environment of the engine's Lua host). Held by StrongPtr
// like every callback.

#include "Corvane/Core/CallbackBase.h"

#include <string>

namespace Corvane
{

class ScriptCallback : public Core::CallbackBase
{
public:
    explicit ScriptCallback(std::string sStatement) : m_sStatement(std::move(sStatement)) {}

    // 0, or CV_E_FAILED when there is no Lua host or the statement fails (its error on stderr).
    int Call() override;
    const std::string& GetStatement() const { return m_sStatement; }

private:
    std::string m_sStatement;
};

} // namespace Corvane
