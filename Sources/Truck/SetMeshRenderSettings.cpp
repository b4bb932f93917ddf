/*
 * Walks a node's meshes and applies the flags, view distance and level-of-detail settings to those
 * that match the name.
 */
#include "Sources/Truck/SetMeshRenderSettings.h"

#include "Common/Racing/Helpers/GraphNodeMeshIterator.h"

void SetMeshRenderSettings(Corvane::Graphics::GraphNode* pNode, Corvane::Core::StringId oName,
                           float fViewDistance, float fLODDistanceScale, std::uint32_t uLODShadow,
                           bool bFlagsOn)
{
    for (GraphNodeMeshIterator it(pNode); it.GetCurrent(); it.Next())
    {
        Corvane::Graphics::Mesh& oMesh = *it.GetCurrent();
        if (!oName.IsEmpty() && oMesh.GetName() != oName)
        {
            continue;
        }
        const std::uint32_t uFlags = oMesh.GetRenderFlags();
        // Other flags are kept: 1 becomes 13 when switched on, and 13 becomes 1 when switched off.
        oMesh.SetRenderFlags(bFlagsOn ? uFlags | TRUCK_MESH_RENDER_FLAGS : uFlags & ~TRUCK_MESH_RENDER_FLAGS);
        oMesh.SetViewDistance(fViewDistance);
        if (oMesh.GetLODCount() > 1)
        {
            oMesh.SetLODShadowLevel(uLODShadow);
            oMesh.SetLODDistanceScale(fLODDistanceScale);
        }
        // An empty name means all meshes, so the walk ends early only after a named match.
        if (!oName.IsEmpty())
        {
            return;
        }
    }
}
