#pragma once
// The renderer's lens flares: it makes flare instances from flare descriptions in the data. Headless: a
// description is found but not read, and an instance only keeps the values the game gives it. Owned by the
// renderer; main thread only.

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/LensFlareInstance.h"

#include <memory>

namespace Corvane::Graphics
{

class LensFlareManager
{
public:
    // A new flare, not visible, from that description; null when there is no such file.
    std::unique_ptr<LensFlareInstance> CreateInstance(const Core::VirtualPath& oDescription) const;
};

} // namespace Corvane::Graphics
