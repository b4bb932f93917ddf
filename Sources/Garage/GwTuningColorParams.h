#pragma once
// The paint tool: editable paint colours and reflections applied to a linked paint-tool truck, with the
// colour and paint-mask tables of "TUNING:/TRUCKCOLOR.CFG" loaded at Start. Owned by its actor. It paints
// once when its level is set up (from racer 0's paint), on every edit of a colour range or a reflection,
// and from PostUpdate whenever the linked truck has changed model.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Color.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Tuning/TruckColorData.h"
#include "Sources/Tuning/TruckMaskMapData.h"

#include <string>

class GwTunningTruckColor;

class GwTuningColorParams : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTuningColorParams, Corvane::GameServices::Component);

public:
    GwTuningColorParams(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);
    int OnPropertyModified(Corvane::Core::StringId oName) override;
    // Loads the "TruckColors" and "TruckMaskMaps" tables; 0x10000 at the first that fails, reported.
    int Start(Corvane::Game::GameContext& oContext) override;
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;

    // Paints the linked truck's paint materials with the component's colours and reflections; the paint's
    // further values ("ColorParam") stay as the material has them.
    virtual void ApplyToTruck();

    // The paint-tool truck of the linked actor; null without one.
    GwTunningTruckColor* GetTruck() const;
    const QelFactory<TruckColorData>& GetColors() const { return m_xColors; }
    const QelFactory<TruckMaskMapData>& GetMaskMaps() const { return m_xMaskMaps; }

private:
    void TakeRacerPaint();

    Corvane::Core::EntityProperty m_oTruck; // the actor of the truck being painted
    Corvane::Math::Color m_oColor1Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor1End{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor2Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor2End{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor3Start{1.0f, 1.0f, 1.0f, 1.0f};
    Corvane::Math::Color m_oColor3End{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_sColor1; // names of the paint colours and of the mask, kept with the level
    std::string m_sColor2;
    std::string m_sColor3;
    std::string m_sMask;
    float m_fReflection = 0.0f;
    float m_fStickerReflection = 0.0f;
    int m_iLastModel = 0; // the linked truck's TruckType when it was last painted
    QelFactory<TruckColorData> m_xColors;
    QelFactory<TruckMaskMapData> m_xMaskMaps;
};
