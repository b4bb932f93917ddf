#pragma once
// What the game may set before the renderer starts: the post-process description to read and the tree
// manager to draw vegetation with (the renderer takes it over). The engine fills a default description,
// hands it to the game's renderer configuration hook and then starts the renderer from it.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/TreeManager.h"

#include <string>

namespace Corvane::Graphics
{

struct RendererDesc
{
    std::string m_sPostProcessFile;              // empty: no post processes
    Core::StrongPtr<TreeManager> m_pTreeManager; // null: no vegetation
};

} // namespace Corvane::Graphics
