#pragma once
// The paint tool: editable paint colours, mask and reflections applied to a linked paint-tool truck.
// Owned by its actor; runs in no frame slot. Writing a colour range, the mask or a reflection
// paints the truck again.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Color.h"

#include <string>

class GwTuningColorParams : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTuningColorParams, Corvane::GameServices::Component);

public:
    GwTuningColorParams(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);
    int OnPropertyModified(Corvane::Core::StringId oName) override;

    // Paints the linked truck with the component's colours, mask and reflections.
    virtual void ApplyToTruck();

private:
    Corvane::Core::EntityProperty m_oTruck; // the actor of the truck being painted
    Corvane::Math::Color m_oColor1Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor1End{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor2Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor2End{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor3Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor3End{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_sColor1; // names of the paint colours and of the mask
    std::string m_sColor2;
    std::string m_sColor3;
    std::string m_sMask;
    float m_fReflection = 0.0f;
    float m_fStickerReflection = 0.0f;
};
