#pragma once
// Blends the parameters of one material towards one of a list of materials (a showroom colour
// choice, a scene ambiance). Owned by its actor; runs in no frame slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/vector.h"

class RcMaterialInterpolator : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMaterialInterpolator, Corvane::GameServices::Component);

public:
    RcMaterialInterpolator(Corvane::GameServices::Actor& oOwner,
                           const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::vector<Corvane::Graphics::MaterialResource> m_vMaterials; // the targets, chosen by index
    Corvane::Graphics::MaterialResource m_oMaterialToChange; // the material whose parameters are blended
    float m_fTransitionTime = 2.0f;                          // seconds: time constant of the blend
    bool m_bUseButton = true;                                // the button steps to the next target
};
