#pragma once
// The level's reflection cube map, which the race trucks' paint reflects outside tunnels. Owned by its
// actor; no frame slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"

class RcLevelCubeMap : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcLevelCubeMap, Corvane::GameServices::Component);

public:
    RcLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Graphics::TextureResource m_oCubeMap;
};
