#pragma once
// One truck model shown in the menu garage; the garage and the truck screens switch it on and off and paint
// it with a racer's paint. Owned by its actor under a garage slot holder; runs in no frame slot.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Sources/Truck/TruckType.h"
#include "Sources/Tuning/TruckPaint.h"

class GwTruckGarage : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTruckGarage, Corvane::GameServices::Component);

public:
    GwTruckGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The truck's model and its children's, when they have one, shown or hidden.
    virtual void SetVisible(bool bVisible);
    // The truck takes a racer's paint; a paint without mask, without its three colours or of no preset
    // changes nothing.
    virtual void ApplyPaint(const TruckPaint* pPaint);

    // The TruckType value of the model shown.
    int GetTruckType() const { return m_oTruckType; }
    bool IsVisible() const { return m_bVisible; }
    // The paint last taken; of no preset before the first.
    const TruckPaint& GetPaint() const { return m_oPaint; }

private:
    Corvane::Core::GenericStringEnum m_oTruckType = TruckType(TruckType::COE_1); // the model shown
    bool m_bVisible = true;
    TruckPaint m_oPaint;
};
