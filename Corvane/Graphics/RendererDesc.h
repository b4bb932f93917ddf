#pragma once
// What the game may set before the renderer starts; the headless renderer only keeps it.

#include <string>

namespace Corvane::Graphics
{

struct RendererDesc
{
    std::string m_sPostProcessFile;
};

} // namespace Corvane::Graphics
