#pragma once
// The level's reflection cube map, which the race trucks' paint reflects outside tunnels. Owned by its
// actor; no frame slot. Every cube map is listed in GetCubeMaps while it exists; the race manager, the
// tunnels and the showroom choose from the list.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"

#include <vector>

class RcLevelCubeMap : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcLevelCubeMap, Corvane::GameServices::Component);

public:
    RcLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~RcLevelCubeMap() override;

    // Every cube map that exists, in the order they were made.
    static const std::vector<RcLevelCubeMap*>& GetCubeMaps();

    const Corvane::Graphics::TextureResource& GetCubeMap() const { return m_oCubeMap; }

private:
    Corvane::Graphics::TextureResource m_oCubeMap;
};
