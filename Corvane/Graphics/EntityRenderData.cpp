/*
 * Holds back an entity's fill until it is asked for, remembering only the latest request.
 */
#include "Corvane/Graphics/EntityRenderData.h"

namespace Corvane::Graphics
{

void EntityRenderData::RequestFill(const RenderContext& oContext, RenderEntity& oEntity, bool bReuse,
                                   std::uint32_t uView)
{
    // Worked out before the new entity is stored, since it asks whether a request was waiting
    // already. A request without reuse followed by one with it still gives false.
    m_bPendingReuse = bReuse && (!m_pPendingEntity || m_bPendingReuse);
    m_oPendingContext = oContext;
    m_pPendingEntity = &oEntity;
    m_uPendingView = uView;
}

void EntityRenderData::RunPendingFill()
{
    RenderEntity* pEntity = m_pPendingEntity;
    if (!pEntity)
    {
        return;
    }
    // Cleared first: a fill empties its list through ClearInstances.
    m_pPendingEntity = nullptr;
    Fill(m_oPendingContext, *pEntity, m_bPendingReuse, m_uPendingView);
}

void EntityRenderData::ClearInstances()
{
    m_vInstances.clear();
    m_pPendingEntity = nullptr;
}

} // namespace Corvane::Graphics
