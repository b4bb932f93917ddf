#pragma once
// What the process entry hands the engine besides argc and argv.

#include <cstdint>

namespace Corvane
{

struct GenericStartupParameters
{
    std::uint32_t m_uInstance = 0;
    std::int32_t m_iShowCommand = 0;
};

} // namespace Corvane
