/*
 * Keeps a list of the living render entities and runs the renderer's passes over it. RenderAll
 * prepares the entities for a frame and calls the draw callbacks of the enabled ones, where
 * DrawGeom records into a shared list of draws. RenderView prepares entities for one view and
 * queues their render data in a layer, which draws it later; RunPendingFills can complete that
 * data earlier, matched by the stamps RenderView recorded. The order of the list is the order of
 * preparing and drawing.
 */
#include "Corvane/Graphics/RenderEntity.h"

#include "Corvane/Graphics/EntityRenderData.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/RenderContext.h"
#include "Corvane/Graphics/RenderLayer.h"
#include "Corvane/Graphics/RenderableGeometry.h"

#include <algorithm>
#include <utility>

namespace Corvane::Graphics
{

namespace
{

constexpr std::size_t s_uDrawRoom = 1024; // draws a frame makes without growing the list

} // namespace

RenderEntity::RenderEntity()
{
    // Entities are appended here and erased without reordering, which keeps the list in the order
    // they were made.
    Living().push_back(this);
    SetBoundingSphere(m_vBoundingCentre, m_fBoundingRadius);
}

RenderEntity::~RenderEntity()
{
    std::vector<RenderEntity*>& vLiving = Living();
    vLiving.erase(std::find(vLiving.begin(), vLiving.end(), this));
}

void RenderEntity::EnableRenderData(const RenderableGeometry* pGeometry, const Material* pMaterial,
                                    DrawCallback pfnDraw)
{
    // The three are set or cleared together, so testing the geometry alone tells whether all of
    // them can be used.
    if (!pGeometry || !pMaterial || !pfnDraw)
    {
        DisableRenderData();
        return;
    }
    m_pGeometry = pGeometry;
    m_pMaterial = pMaterial;
    m_pfnDraw = pfnDraw;
}

void RenderEntity::DisableRenderData()
{
    m_pGeometry = nullptr;
    m_pMaterial = nullptr;
    m_pfnDraw = nullptr;
}

void RenderEntity::SetBoundingSphere(const Math::Vector3& vCentre, float fRadius)
{
    m_vBoundingCentre = vCentre;
    m_fBoundingRadius = fRadius;
    m_aoBoxes[0] = Math::OrientedBox::BuildFromSphere(vCentre, fRadius);
    // The world box is a snapshot: moving the entity leaves it as it was until the sphere is set
    // again.
    m_aoBoxes[1] = Math::OrientedBox::BuildFromSphere(vCentre, fRadius, GetWorldMatrix());
}

// Preparing may make or destroy entities: the pass walks a copy of the list as it stood, skipping those
// that went meanwhile.
void RenderEntity::RenderAll(std::uint32_t uFrameStamp)
{
    Draws().clear();
    // Kept from frame to frame, so that the copy reuses its room.
    static std::vector<RenderEntity*> s_vEntities;
    s_vEntities.assign(Living().begin(), Living().end());
    const std::vector<RenderEntity*>& vEntities = s_vEntities;
    // Compares addresses without following the pointer, which may belong to an entity already
    // destroyed.
    const auto bAlive = [](const RenderEntity* pEntity)
    { return std::find(Living().begin(), Living().end(), pEntity) != Living().end(); };
    for (RenderEntity* pEntity : vEntities)
    {
        if (bAlive(pEntity))
        {
            pEntity->PrepareForRender(uFrameStamp);
        }
    }
    for (const RenderEntity* pEntity : vEntities)
    {
        // Tested again, because the preparation of a later entity may have destroyed an earlier
        // one.
        if (bAlive(pEntity) && pEntity->IsRenderDataEnabled() && pEntity->IsVisible())
        {
            pEntity->m_pfnDraw(*pEntity->m_pGeometry, *pEntity->m_pMaterial);
        }
    }
}

void RenderEntity::RenderView(const RenderContext& oContext, std::uint32_t uStamp1, std::uint32_t uStamp2,
                              bool bDepthOffset, std::uint32_t uPassMask, RenderLayer& oLayer,
                              VertexShaderSetter* const (&apSetters)[8])
{
    oLayer.BeginView(oContext.m_uView);
    // This walks the living list itself and not a copy, so a preparation must not make or destroy
    // entities here.
    for (RenderEntity* pEntity : Living())
    {
        // The masks need one bit in common: an entity with mask 1 is prepared for passes 3 but
        // skipped for passes 6.
        if (!pEntity->GetParent() || !pEntity->IsVisible() || !(pEntity->GetPassMask() & uPassMask))
        {
            continue;
        }
        if (!pEntity->PrepareForView(oContext, uStamp1, uStamp2, oContext.m_uView, bDepthOffset))
        {
            continue;
        }
        // Recorded after the preparation, which can thus still compare the new stamps with those
        // of the last render. An entity with nothing to draw keeps its old stamps.
        pEntity->m_uStamp1 = uStamp1;
        pEntity->m_uStamp2 = uStamp2;
        if (EntityRenderData* pData = pEntity->GetRenderData())
        {
            const std::uint32_t uKind = pData->GetKind();
            oLayer.Queue(oContext.m_uView, *pData, uKind < 8 ? apSetters[uKind] : nullptr);
        }
    }
}

void RenderEntity::RunPendingFills(std::uint32_t uView, std::uint32_t uStamp1, std::uint32_t uStamp2)
{
    for (RenderEntity* pEntity : Living())
    {
        EntityRenderData* pData = pEntity->GetRenderData();
        // Both stamps must match: an entity recorded at 5 and 2 waits on when the call gives 5 and
        // 3.
        if (pData && pData->HasPendingFill() && pData->GetPendingView() == uView &&
            pEntity->m_uStamp1 == uStamp1 && pEntity->m_uStamp2 == uStamp2)
        {
            pData->RunPendingFill();
        }
    }
}

void RenderEntity::DrawGeom(const RenderableGeometry& oGeometry, const Material& oMaterial)
{
    Draw oDraw;
    oDraw.m_sBuffer = oGeometry.m_pVertexBuffer ? oGeometry.m_pVertexBuffer->GetName() : std::string();
    oDraw.m_uPrimitives = oGeometry.m_oDrawCommand.m_uCount;
    // The name is copied but the material is kept by address, so it must outlive the recorded
    // draw.
    oDraw.m_pMaterial = &oMaterial;
    Draws().push_back(std::move(oDraw));
}

const Material& RenderEntity::GetDefaultMaterial()
{
    static const Material s_oDefault;
    return s_oDefault;
}

// Never destroyed: an entity held by a static pointer may go after the other statics at exit.
std::vector<RenderEntity*>& RenderEntity::Living()
{
    static auto* s_pLiving = new std::vector<RenderEntity*>();
    return *s_pLiving;
}

// Room made at first use, so that a frame's draws do not grow it.
std::vector<RenderEntity::Draw>& RenderEntity::Draws()
{
    static std::vector<Draw> s_vDraws = []
    {
        std::vector<Draw> vDraws;
        vDraws.reserve(s_uDrawRoom);
        return vDraws;
    }();
    return s_vDraws;
}

} // namespace Corvane::Graphics
