#pragma once
// The renderer's vegetation interface: a game that draws trees hands the renderer an implementation
// through the renderer description, and the renderer then owns it (a counted object) and destroys it
// when it shuts down. Headless: the renderer draws nothing, so it only creates and destroys it.

#include "Corvane/Core/Intrusive.h"

#include <cstdint>

namespace Corvane::Graphics
{

class TreeManager : public Core::Intrusive
{
public:
    // Prepares uForestCount forests; 0, or the implementation's failure code.
    virtual int Create(std::uint32_t uForestCount) = 0;
    // Lets go of every forest and tree; the renderer calls it once, before it drops the manager.
    virtual void Destroy() = 0;
};

} // namespace Corvane::Graphics
