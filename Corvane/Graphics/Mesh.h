#pragma once
// A scene-graph node that is drawn: its levels of detail, each with a list of material slots holding
// counted references to the materials' holders. The model that loaded it or the game fills the slots.
// Headless: recorded state, nothing is drawn. Main thread only.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"

#include <cstdint>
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

    // How the renderer treats the mesh: a word of flags (0 at first), the distance beyond which it is not
    // drawn (m), and for a mesh of several levels of detail the level from which it casts shadows and the
    // factor on the distances at which the levels change.
    std::uint32_t GetRenderFlags() const { return m_uRenderFlags; }
    void SetRenderFlags(std::uint32_t uFlags) { m_uRenderFlags = uFlags; }
    float GetViewDistance() const { return m_fViewDistance; }
    void SetViewDistance(float fDistance) { m_fViewDistance = fDistance; }
    std::uint32_t GetLODShadowLevel() const { return m_uLODShadowLevel; }
    void SetLODShadowLevel(std::uint32_t uLevel) { m_uLODShadowLevel = uLevel; }
    float GetLODDistanceScale() const { return m_fLODDistanceScale; }
    void SetLODDistanceScale(float fScale) { m_fLODDistanceScale = fScale; }

private:
    std::vector<MaterialList> m_vLODs;
    std::uint32_t m_uRenderFlags = 0;
    float m_fViewDistance = 0.0f;
    std::uint32_t m_uLODShadowLevel = 0;
    float m_fLODDistanceScale = 1.0f;
};

} // namespace Corvane::Graphics
