#pragma once
// An editor truck of the paint tool: one truck model in a chosen cab variant with paint materials of its
// own, which the linked paint tool paints. Owned by its actor; built at Start and again on every choice of
// model or variant; runs in no frame slot.

#include "Sources/Garage/TruckDisplay.h"
#include "Sources/Garage/TunningTruckPreview.h"

#include <list>

namespace Corvane::Graphics
{
class Material;
}

class GwTunningTruckColor : public TunningTruckPreview
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningTruckColor, Corvane::GameServices::Component);

public:
    GwTunningTruckColor(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Rebuilds; a model whose nodes are missing is reported by the rebuild and does not stop the level.
    int Start(Corvane::Game::GameContext& oContext) override;

    // Copies the model's paint materials and shows its parts and cab in the chosen variant, unpainted;
    // without a mesh nothing is built (0); a part that fails returns its code.
    int Rebuild() override;
    virtual void SetVisible(bool bVisible);
    virtual bool IsCabSwitchable() const { return true; }
    virtual int GetCabCode() const;
    virtual bool IsOtherCabCode(int iCode) const;
    virtual void SetCabCode(int iCode);

    const TruckDisplay& GetDisplay() const { return m_oDisplay; }
    // This truck's own copies of the paint materials, owned by its meshes; empty before the first build.
    const std::list<Corvane::Graphics::Material*>& GetPaintMaterials() const { return m_lPaintMaterials; }

private:
    std::list<Corvane::Graphics::Material*> m_lPaintMaterials;
    TruckDisplay m_oDisplay;
};
