#pragma once
// An editor truck of the paint tool: one truck model in a chosen cab variant with paint materials
// of its own. Owned by its actor; runs in no frame slot. Choosing a model or a variant rebuilds it.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Sources/Garage/PaintMeshType.h"
#include "Sources/Truck/TruckType.h"

class GwTunningTruckColor : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningTruckColor, Corvane::GameServices::Component);

public:
    GwTunningTruckColor(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    Corvane::Core::GenericStringEnum GetTruckType() const { return m_oTruckType; }
    void SetTruckType(const Corvane::Core::GenericStringEnum& oTruckType);
    Corvane::Core::GenericStringEnum GetMeshType() const { return m_oMeshType; }
    void SetMeshType(const Corvane::Core::GenericStringEnum& oMeshType);

    // Shows the painted cab and parts of the chosen model and variant; 0 or the failing part's code.
    virtual int Rebuild();

private:
    Corvane::Core::GenericStringEnum m_oTruckType = TruckType(TruckType::COE_1);
    Corvane::Core::GenericStringEnum m_oMeshType = PaintMeshType(PaintMeshType::TYPE_A);
};
