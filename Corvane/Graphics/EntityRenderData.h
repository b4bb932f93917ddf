#pragma once
// What a render entity draws in one render: its kind (which shader setter its entries take) and its render-
// instance list, rebuilt by the fill the entity's preparation runs. Owned by its entity; main thread only.

#include "Corvane/Graphics/RenderInstance.h"

#include <cstdint>
#include <vector>

namespace Corvane::Graphics
{

class RenderEntity;
struct RenderContext;

class EntityRenderData
{
public:
    virtual ~EntityRenderData() = default;
    EntityRenderData(const EntityRenderData&) = delete;
    EntityRenderData& operator=(const EntityRenderData&) = delete;

    // A new entry at the end of the list, every field at its default; the list keeps its room between fills.
    RenderInstance& Alloc() { return m_vInstances.emplace_back(); }
    // Rebuilds the list for the render of view uView; with bReuse set the list may stay as it was.
    virtual void Fill(const RenderContext& oContext, RenderEntity& oEntity, bool bReuse,
                      std::uint32_t uView) = 0;

    std::uint32_t GetKind() const { return m_uKind; }
    const std::vector<RenderInstance>& GetInstances() const { return m_vInstances; }
    void ClearInstances() { m_vInstances.clear(); }

protected:
    explicit EntityRenderData(std::uint32_t uKind) : m_uKind(uKind) {}
    // For a fill that points its entries at their records once the records stopped moving.
    RenderInstance& GetInstance(std::size_t i) { return m_vInstances[i]; }

private:
    std::uint32_t m_uKind;
    std::vector<RenderInstance> m_vInstances;
};

} // namespace Corvane::Graphics
