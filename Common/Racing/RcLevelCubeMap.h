#pragma once
// The level's reflection cube map, which the race trucks' paint reflects outside tunnels. Owned by its
// actor; no frame slot.

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/BaseTexture.h"

class RcLevelCubeMap : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcLevelCubeMap, Corvane::GameServices::Component);

public:
    RcLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    using TextureResource = Corvane::Core::ComponentResourceWrapper<
        Corvane::Core::StrongPtr<Corvane::Core::ResourcePtrHolder<Corvane::Graphics::BaseTexture>>>;

    TextureResource m_oCubeMap;
};
