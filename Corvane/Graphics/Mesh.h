#pragma once
// A scene-graph node that is drawn: its levels of detail, each with a list of material slots holding
// counted references to the materials' holders. The model that loaded it or the game fills the slots.
// Headless: recorded state, nothing is drawn. Main thread only.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"

#include <vector>

namespace Corvane::Graphics
{

class Mesh : public GraphNode
{
    CV_CLASS_RECORD(Mesh, GraphNode);

public:
    using MaterialHolder = Core::ResourcePtrHolder<Material>;
    using MaterialList = std::vector<Core::StrongPtr<MaterialHolder>>;

    int GetLODCount() const { return static_cast<int>(m_vLODs.size()); }
    // The material slots of one level of detail; an empty list outside 0 .. GetLODCount() - 1.
    const MaterialList& GetMaterials(int iLOD) const;
    // Puts the holder into one slot; a level or slot that does not exist is refused.
    void SetMaterial(int iLOD, int iSlot, Core::StrongPtr<MaterialHolder> pHolder);
    // Appends a level of detail with its material slots.
    void AddLOD(MaterialList vMaterials);

private:
    std::vector<MaterialList> m_vLODs;
};

} // namespace Corvane::Graphics
