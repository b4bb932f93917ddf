#pragma once
// The entries of the model trees (kind 1): per visible instance of a tree whose model has a mesh, with a
// group-1 level of detail, the mesh turned, scaled and placed as the instance, with the mesh's material by
// view, drawn by DrawMesh. Rebuilt at every fill. TreeRenderData.h says the rest.

#include "Common/SpeedTree/TreeRenderData.h"
#include "Corvane/Math/Matrix34.h"

class MeshRenderData : public TreeRenderData
{
public:
    MeshRenderData() : TreeRenderData(1) {}
    void Fill(const Corvane::Graphics::RenderContext& oContext, Corvane::Graphics::RenderEntity& oEntity,
              bool bReuse, std::uint32_t uView) override;

private:
    std::vector<Corvane::Graphics::MeshEntityData> m_vRecords;
    std::vector<Corvane::Math::Matrix34> m_vWorlds; // one per record
};
