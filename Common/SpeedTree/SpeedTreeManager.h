#pragma once
// The game's tree manager: the engine renderer draws every forest of a level through it. The engine
// class makes it while the renderer is configured and hands it over; the renderer owns it and destroys it
// at shut-down. It keeps the number of forests it was created for; it loads and draws no trees.

#include "Corvane/Graphics/TreeManager.h"

#include <cstdint>

class SpeedTreeManager : public Corvane::Graphics::TreeManager
{
public:
    // Prepares the forests: 0.
    int Create(std::uint32_t uForestCount) override;
    // Lets go of every forest.
    void Destroy() override;

    std::uint32_t GetForestCount() const { return m_uForestCount; }

private:
    std::uint32_t m_uForestCount = 0;
};
