#pragma once
// An editor preview of one truck model in a chosen cab variant with its lights, to fit the truck
// tables to the meshes. Owned by its actor; runs in no frame slot. Choosing a model or a variant
// rebuilds the shown truck.

#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Garage/TunningTruckPreview.h"

#include <string>

class GwTunningTruck : public TunningTruckPreview
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningTruck, Corvane::GameServices::Component);

public:
    GwTunningTruck(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int Rebuild() override;

private:
    bool m_bVisible = true;
    std::string m_sElement; // name of a body element
    bool m_bBroken = true;
    bool m_bStopLights = false;
    Corvane::Math::Vector3 m_vStopLightsPosition{0.0f, 0.0f, 0.0f}; // right stop light, model space
    bool m_bHeadlights = false;
    float m_fHeadlightsIntensity = 3.0f;
    Corvane::Math::Vector3 m_vHeadlightsPosition{0.0f, 0.0f, 0.0f};  // right headlight, model space
    float m_fHeadlightsInnerAngle = 4.0f;                            // inner cone angle
    float m_fHeadlightsOuterAngle = 8.0f;                            // outer cone angle
    float m_fHeadlightsFarStart = 15.0f;                             // metres: where the light starts to fade
    float m_fHeadlightsFarEnd = 45.0f;                               // metres: where the light ends
    Corvane::Math::Vector3 m_vHeadlightsDirection{0.0f, 0.0f, 0.0f}; // right headlight, model space
    Corvane::Math::Color m_oHeadlightsColor{1.0f, 1.0f, 1.0f, 1.0f};
};
