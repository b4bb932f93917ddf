#pragma once
// The handles of named shader parameters: the same name always gives the same handle, handles counted from
// 1 in the order names were first asked for. Owned by the render layer; main thread only.

#include "Corvane/Core/StringId.h"

#include <cstdint>
#include <vector>

namespace Corvane::Graphics
{

class ShaderParamHandleFactory
{
public:
    std::uint32_t GetParamHandle(Core::StringId oName);
    // The name of a handle; the empty name for one never given.
    Core::StringId GetName(std::uint32_t uHandle) const;

private:
    std::vector<Core::StringId> m_vNames; // handle - 1
};

} // namespace Corvane::Graphics
