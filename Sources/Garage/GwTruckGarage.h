#pragma once
// One truck model shown in the menu garage, built from its model's body-part meshes: the garage and the
// truck screens switch it on and off, switch its cab variant, fit its bodywork and paint it with a racer's
// paint on its own copies of the paint materials. Owned by its actor under a garage slot holder; built at
// Start, runs in no frame slot.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Sources/Garage/TruckDisplay.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "Sources/Tuning/TruckPaint.h"

#include <list>

class TruckUpgradeConfig;

namespace Corvane::Graphics
{
class Material;
}

class GwTruckGarage : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTruckGarage, Corvane::GameServices::Component);

public:
    GwTruckGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Finds the model's body parts and cabs in the actor's mesh, copies its paint materials, shows the clean
    // body in cab variant A and takes racer 0's paint. Nothing in the editor. Fails without a mesh or a model
    // root, or at the first part whose nodes are missing (later parts stay unbuilt, the truck unpainted).
    int Start(Corvane::Game::GameContext& oContext) override;

    // The truck takes a racer's paint on its own materials; a paint without mask, without its three colours
    // or of no preset changes nothing.
    virtual void ApplyPaint(const TruckPaint* pPaint);
    // The truck's model and its children's, when they have one, its parts and its cab shown or hidden.
    virtual void SetVisible(bool bVisible);
    virtual bool IsCabSwitchable() const { return true; }
    // The body code of the first part; 0 without parts.
    virtual int GetCabCode() const;
    // Whether iCode is the cab variant (17 or 33) not shown now.
    virtual bool IsOtherCabCode(int iCode) const;
    // Every part and the cab switched to cab variant iCode.
    virtual void SetCabCode(int iCode);
    // Each part a bodywork upgrade of the set-up names takes the variant of its rank (0: A, 1: B); the cab
    // stays.
    virtual void ApplyBodywork(const TruckUpgradeConfig& oSetup);

    // The TruckType value of the model shown.
    int GetTruckType() const { return m_oTruckType; }
    bool IsVisible() const { return m_bVisible; }
    // The paint last taken; of no preset before the first.
    const TruckPaint& GetPaint() const { return m_oPaint; }
    int GetPartCount() const { return m_oDisplay.GetPartCount(); }
    const TruckPartMeshes& GetPart(int iPart) const { return m_oDisplay.GetPart(iPart); }
    TruckPartMeshes& EditPart(int iPart) { return m_oDisplay.EditPart(iPart); }
    const std::list<Corvane::Graphics::Material*>& GetPaintMaterials() const { return m_lPaintMaterials; }

private:
    Corvane::Core::GenericStringEnum m_oTruckType = TruckTypeEnum(TruckTypeEnum::COE_1); // the model shown
    bool m_bVisible = true;
    TruckPaint m_oPaint;
    std::list<Corvane::Graphics::Material*> m_lPaintMaterials; // this truck's own copies, owned by its meshes
    TruckDisplay m_oDisplay;                                   // the parts and cab
};
