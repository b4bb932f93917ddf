#pragma once
// The newer Brisa's model: the base model animation with a second paint (details and showroom wheels,
// from an interpolator on one of its parts) and its two wheel sets, the showroom wheels and the race
// wheels with their two finishes. Owned by the driven car, as its base.

#include "Sources/Showroom/HvCarModelAnim.h"

class HvNewModelAnim : public HvCarModelAnim
{
public:
    using HvCarModelAnim::HvCarModelAnim;

    // Its own lists emptied, the base's, then a part must have given the second paint list: 0x10000 without.
    int Init() override;
    // The base's, then the body and second paint meshes of the one model node.
    int LoadModel(Corvane::GameServices::Actor& oActor) override;
    // The base's, then the wheel nodes and second paint meshes under the part's node.
    int AddPart(Corvane::GameServices::Actor& oActor) override;
    // 0 shows the showroom wheels, 1 and 2 the race wheels with that finish.
    void SetWheelSet(int iSet) override;
    // The base's, then the second paint from the same entry of the second list.
    void SetColour(int iIndex) override;
    // The base's, then on show only the wheels of the set.
    void SetVisible(bool bVisible) override;
    // Keeps the first interpolator given.
    void SetSecondaryInterpolator(RcMaterialInterpolator* pInterpolator) override;

    const std::list<Corvane::Graphics::Material*>& GetMetallicWheelMaterials() const
    {
        return m_lMetallicWheelMaterials;
    }
    const std::vector<Corvane::Graphics::GraphNode*>& GetShowroomWheelNodes() const
    {
        return m_vShowroomWheelNodes;
    }
    const std::vector<Corvane::Graphics::GraphNode*>& GetRaceWheelNodes() const { return m_vRaceWheelNodes; }
    const std::list<Corvane::Graphics::Material*>& GetSecondaryPaintMaterials() const
    {
        return m_lSecondaryPaintMaterials;
    }
    int GetWheelSet() const { return m_iWheelSet; }

private:
    std::list<Corvane::Graphics::Material*> m_lMetallicWheelMaterials; // own copies, owned by the meshes
    std::vector<Corvane::Graphics::GraphNode*> m_vShowroomWheelNodes;
    std::vector<Corvane::Graphics::GraphNode*> m_vRaceWheelNodes;
    std::list<Corvane::Graphics::Material*> m_lSecondaryPaintMaterials;
    RcMaterialInterpolator* m_pSecondaryInterpolator = nullptr; // the second paint list
    int m_iWheelSet = 0;                                        // 0-2
};
