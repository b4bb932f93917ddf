#pragma once
// Blends the parameters of one material towards one of a list of materials (a showroom colour
// choice, a scene ambiance). Owned by its actor; runs in no frame slot.

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/vector.h"

class RcMaterialInterpolator : public Corvane::GameServices::Component
{
public:
    using MaterialResource = Corvane::Core::ComponentResourceWrapper<
        Corvane::Core::StrongPtr<Corvane::Core::ResourcePtrHolder<Corvane::Graphics::Material>>>;

    RcMaterialInterpolator(Corvane::GameServices::Actor& oOwner,
                           const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcMaterialInterpolator); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::vector<MaterialResource> m_vMaterials; // the targets, chosen by index
    MaterialResource m_oMaterialToChange;           // the material whose parameters are blended
    float m_fTransitionTime = 2.0f;                 // seconds: time constant of the blend
    bool m_bUseButton = true;                       // the button steps to the next target
};
