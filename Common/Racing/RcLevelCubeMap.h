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
public:
    RcLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcLevelCubeMap); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    using TextureResource = Corvane::Core::ComponentResourceWrapper<
        Corvane::Core::StrongPtr<Corvane::Core::ResourcePtrHolder<Corvane::Graphics::BaseTexture>>>;

    TextureResource m_oCubeMap;
};
