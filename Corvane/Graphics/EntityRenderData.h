#pragma once
// What a render entity draws in one render: its kind (which shader setter its entries take) and its render-
// instance list, rebuilt by the fill the entity's preparation asks for. The fill waits until the layer
// draws the list or the renderer runs it, so that a render whose draws nobody reads costs no fill. Owned by
// its entity; main thread only.

#include "Corvane/Graphics/RenderContext.h"
#include "Corvane/Graphics/RenderInstance.h"

#include <cstdint>
#include <vector>

namespace Corvane::Graphics
{

class RenderEntity;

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

    // Keeps what the fill of that render needs, to run it later (RunPendingFill). A request made while
    // another waits replaces it, and may keep the list only if both allowed it: the list still holds what
    // the last fill that ran made.
    void RequestFill(const RenderContext& oContext, RenderEntity& oEntity, bool bReuse, std::uint32_t uView);
    // Runs the waiting fill, if there is one, with the forest and materials as they are now.
    void RunPendingFill();
    bool HasPendingFill() const { return m_pPendingEntity != nullptr; }
    std::uint32_t GetPendingView() const { return m_uPendingView; }

    std::uint32_t GetKind() const { return m_uKind; }
    const std::vector<RenderInstance>& GetInstances() const { return m_vInstances; }
    // Empties the list and drops a waiting fill.
    void ClearInstances();

protected:
    explicit EntityRenderData(std::uint32_t uKind) : m_uKind(uKind) {}
    // For a fill that points its entries at their records once the records stopped moving.
    RenderInstance& GetInstance(std::size_t i) { return m_vInstances[i]; }

private:
    std::uint32_t m_uKind;
    std::vector<RenderInstance> m_vInstances;
    // The waiting fill's render; no entity when none waits.
    RenderContext m_oPendingContext;
    RenderEntity* m_pPendingEntity = nullptr;
    bool m_bPendingReuse = false;
    std::uint32_t m_uPendingView = 0;
};

} // namespace Corvane::Graphics
