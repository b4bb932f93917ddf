#pragma once
// An editor preview of one truck model in a chosen cab variant with its lights, to fit the truck
// tables to the meshes: the stop lights drawn as markers, the headlights as two spot lights with their
// cones. Owned by its actor; its PostUpdate places and draws the lights every frame. Choosing a model or a
// variant rebuilds the shown truck and resets the light values to the model's table entries.

#include "Corvane/Graphics/Light.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Garage/TruckDisplay.h"
#include "Sources/Garage/TunningTruckPreview.h"

#include <array>
#include <memory>
#include <string>

struct TruckBodyPartJointDef;

class GwTunningTruck : public TunningTruckPreview
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningTruck, Corvane::GameServices::Component);

public:
    static constexpr int s_iLightCount = 2; // right, left

    GwTunningTruck(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;

    // The model's parts and cab in the chosen variant, when the actor has a mesh, then the light values
    // from the model's tables; a part that fails returns its code and leaves the light values as they were.
    int Rebuild() override;
    virtual void SetVisible(bool bVisible);
    virtual bool IsCabSwitchable() const { return true; }
    virtual int GetCabCode() const;
    virtual bool IsOtherCabCode(int iCode) const;
    virtual void SetCabCode(int iCode);

    // The part the tuning boxes work on: the built part named by "Element"; the first when no part is.
    int GetCurrentPart() const;
    // The current part's joint in the chosen cab variant: its "A_" joint in variant A, and in variant B its
    // "B_" joint for a part of both variants, its only joint for a part of one; null without a part, for a
    // part of variant A alone in variant B, or for a choice that is no model.
    const TruckBodyPartJointDef* GetCurrentJoint() const;
    const TruckDisplay& GetDisplay() const { return m_oDisplay; }
    // Light 0 is the right headlight, 1 the left; null before PostObjectInit.
    const Corvane::Graphics::Light* GetHeadlight(int iLight) const { return m_apHeadlights[iLight].get(); }

private:
    void DrawStopLights() const;
    void PlaceHeadlight(int iLight);
    void DrawHeadlightCones(int iLight) const;

    bool m_bVisible = true; // kept with the level
    std::string m_sElement; // name of the body part the tuning boxes work on
    bool m_bBroken = true;  // kept with the level
    bool m_bStopLights = false;
    Corvane::Math::Vector3 m_vStopLightsPosition{0.0f, 0.0f, 0.0f}; // right stop light, model space
    bool m_bHeadlights = false;
    float m_fHeadlightsIntensity = 3.0f;
    Corvane::Math::Vector3 m_vHeadlightsPosition{0.0f, 0.0f, 0.0f};  // right headlight, model space
    float m_fHeadlightsInnerAngle = 4.0f;                            // degrees: the full cone
    float m_fHeadlightsOuterAngle = 8.0f;                            // degrees: the fading cone
    float m_fHeadlightsFarStart = 15.0f;                             // metres: where the light starts to fade
    float m_fHeadlightsFarEnd = 45.0f;                               // metres: where the light ends
    Corvane::Math::Vector3 m_vHeadlightsDirection{0.0f, 0.0f, 0.0f}; // right headlight, model space
    Corvane::Math::Color m_oHeadlightsColor{1.0f, 1.0f, 1.0f, 1.0f};
    TruckDisplay m_oDisplay{true};
    std::array<std::unique_ptr<Corvane::Graphics::Light>, s_iLightCount> m_apHeadlights;
};
